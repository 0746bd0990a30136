#pragma once

#include <concepts>
#include <cstddef>
#include <typeinfo>
#include <utility>

/// What weak handles and deferred calls know of their target; it outlives the target.
struct LifeToken {
    int holders = 1;
    bool exists = true;
    /// Set on a node from its clean-up until it is added to a parent again.
    bool retired = false;

    static void hold(LifeToken* token) {
        if (token) ++token->holders;
    }
    static void drop(LifeToken* token);
};

/// Base of whatever weak handles point to and deferred calls belong to: nodes, modules, services.
class Owner {
public:
    Owner();
    Owner(const Owner&) : Owner() {}
    Owner& operator=(const Owner&) { return *this; }
    virtual ~Owner();

    LifeToken* lifeToken() const { return token_; }

private:
    LifeToken* token_;
};

/// An object shared through `Ref`. When the last `Ref` goes, weak handles empty at once, but the object itself stays
/// until the end of the frame, so code that is still running in it is safe. Main thread only.
class RefCounted : public Owner {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) : Owner() {}
    RefCounted& operator=(const RefCounted&) { return *this; }

    int referenceCount() const { return references_; }
    void retain() const;
    void release() const;

    /// Destroys what has been released; the director calls it at the end of each frame.
    static void destroyReleased();

private:
    mutable int references_ = 1;
    mutable bool queued_ = false;
};

[[noreturn]] void failEmptyHandle(const std::type_info& type);

/// An owning handle; `->` and `*` throw when it is empty. `T` may be incomplete where the handle is only stored.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), counted_(object) { retain(); }
    Ref(T& object) : Ref(&object) {}
    Ref(const Ref& other) : object_(other.object_), counted_(other.counted_) { retain(); }
    Ref(Ref&& other) noexcept : object_(other.object_), counted_(other.counted_) {
        other.object_ = nullptr;
        other.counted_ = nullptr;
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() {
        if (counted_) counted_->release();
    }
    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        std::swap(counted_, other.counted_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!object_) failEmptyHandle(typeid(T*));
        return *object_;
    }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const Ref& other) const { return object_ == other.object_; }
    void reset() { *this = nullptr; }

private:
    void retain() {
        if (counted_) counted_->retain();
    }

    T* object_ = nullptr;
    const RefCounted* counted_ = nullptr;
};

/// The only way to create a `RefCounted` object.
template <class T, class... Args>
Ref<T> make(Args&&... arguments) {
    Ref<T> object = new T(std::forward<Args>(arguments)...);
    // Through the base, so that a class with a `release` of its own (a map actor's pool count) is not asked.
    static_cast<const RefCounted&>(*object).release();
    return object;
}

/// A handle that empties when its target goes; `->` and `*` then throw.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : object_(object), token_(object ? object->lifeToken() : nullptr) { LifeToken::hold(token_); }
    Weak(T& object) : Weak(&object) {}
    Weak(const Weak& other) : object_(other.object_), token_(other.token_) { LifeToken::hold(token_); }
    template <class U>
    requires std::convertible_to<U*, T*> Weak(const Ref<U>& other) : Weak(other.get()) {}
    template <class U>
    requires std::convertible_to<U*, T*> Weak(const Weak<U>& other) : Weak(other.get()) {}
    ~Weak() { LifeToken::drop(token_); }
    Weak& operator=(Weak other) noexcept {
        std::swap(object_, other.object_);
        std::swap(token_, other.token_);
        return *this;
    }

    T* get() const { return token_ && token_->exists ? object_ : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!get()) failEmptyHandle(typeid(T*));
        return *object_;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& other) const { return get() == other.get(); }
    void reset() { *this = nullptr; }

private:
    T* object_ = nullptr;
    LifeToken* token_ = nullptr;
};
