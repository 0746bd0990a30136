#pragma once

#include <type_traits>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace detail {

/// The shared, signature-free part of a callback.
struct CallbackBody {
    explicit CallbackBody(LifeToken* ownerToken);
    CallbackBody(const CallbackBody&) = delete;
    virtual ~CallbackBody();

    LifeToken* owner;
    int holders = 1;
};

class CallbackHandle {
public:
    CallbackHandle() = default;
    explicit CallbackHandle(CallbackBody* body) : body_(body) {}
    CallbackHandle(const CallbackHandle& other);
    CallbackHandle& operator=(const CallbackHandle& other);
    ~CallbackHandle();

    /// Set, and its owner is still there.
    explicit operator bool() const { return body_ && body_->owner->exists && !body_->owner->retired; }
    /// Unset, or its owner is gone for good: it will never run again.
    bool isExpired() const { return !body_ || !body_->owner->exists; }
    LifeToken* ownerToken() const { return body_ ? body_->owner : nullptr; }

protected:
    CallbackBody* body_ = nullptr;
};

/// Calls `function` with as many of the leading arguments as it takes.
template <class Function>
decltype(auto) callWithLeading(Function& function) {
    return function();
}

template <class Function, class First, class... Rest>
decltype(auto) callWithLeading(Function& function, First&& first, Rest&&... rest) {
    if constexpr (requires { function(static_cast<First&&>(first), static_cast<Rest&&>(rest)...); }) {
        return function(static_cast<First&&>(first), static_cast<Rest&&>(rest)...);
    } else if constexpr (requires { function(static_cast<First&&>(first)); }) {
        return function(static_cast<First&&>(first));
    } else {
        return function();
    }
}

template <class Function, class First, class Second, class Third>
decltype(auto) callWithLeading(Function& function, First&& first, Second&& second, Third&& third) {
    if constexpr (std::is_invocable_v<Function&, First, Second, Third>) {
        return function(static_cast<First&&>(first), static_cast<Second&&>(second), static_cast<Third&&>(third));
    } else {
        return callWithLeading(function, static_cast<First&&>(first), static_cast<Second&&>(second));
    }
}

}  // namespace detail

template <class Signature>
class Callback;

/// A call that is kept for later. It is made from an owner and a callable, `{this, [this] { ... }}` or
/// `{this, &MailBox::refresh}`, and does nothing when it is unset or the owner is gone. It runs under the error trap,
/// and may be replaced or dropped while it runs. The callable may leave trailing arguments out.
template <class Result, class... Args>
class Callback<Result(Args...)> : public detail::CallbackHandle {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Function>
    requires std::is_class_v<Function> Callback(const Owner* owner, Function function)
        : CallbackHandle(new Holder<Function>(owner->lifeToken(), static_cast<Function&&>(function))) {}

    template <class Self, class Class, class Returned, class... Taken>
    Callback(Self* owner, Returned (Class::*method)(Taken...))
        : Callback(owner,
                   [owner, method](Taken... taken) { return (owner->*method)(static_cast<Taken&&>(taken)...); }) {}

    /// Adopts a callback that takes fewer arguments, with its owner.
    template <class... Fewer>
    requires(sizeof...(Fewer) < sizeof...(Args)) Callback(const Callback<Result(Fewer...)>& other)
        : CallbackHandle(other.ownerToken() ? new Holder<Callback<Result(Fewer...)>>(other.ownerToken(), other)
                                            : nullptr) {}

    /// Gives `Result()` when nothing ran or the callable threw.
    Result operator()(Args... arguments) const {
        if (*this) {
            const CallbackHandle keptWhileRunning(*this);
            try {
                return static_cast<Body*>(body_)->invoke(static_cast<Args&&>(arguments)...);
            } catch (...) {
                trapCurrentException();
            }
        }
        return Result();
    }

    /// Empties this callback and returns what it held: `done_.take()()` runs it at most once.
    Callback take() {
        Callback taken = *this;
        *this = nullptr;
        return taken;
    }

private:
    struct Body : detail::CallbackBody {
        using CallbackBody::CallbackBody;
        virtual Result invoke(Args... arguments) = 0;
    };

    template <class Function>
    struct Holder final : Body {
        Holder(LifeToken* token, Function held) : Body(token), function(static_cast<Function&&>(held)) {}
        Result invoke(Args... arguments) override {
            return static_cast<Result>(detail::callWithLeading(function, static_cast<Args&&>(arguments)...));
        }
        Function function;
    };
};

/// Something to do later.
using Task = Callback<void()>;
/// Hears how a request ended: 0, or the server's result code.
using Done = Callback<void(int code)>;
/// Hears the seconds since it was last called.
using Tick = Callback<void(double dt)>;

/// A lambda that still needs an owner; for operations that supply `this` as the owner.
template <class F>
concept BareCallable = (std::is_class_v<F> && !std::is_base_of_v<detail::CallbackHandle, F>);

extern template class Callback<void()>;
extern template class Callback<void(int)>;
extern template class Callback<void(double)>;
