#pragma once

#include <type_traits>

template <class Signature>
class FunctionRef;

/// A parameter that is called before the function returns and never kept: a visitor, a predicate.
template <class Result, class... Args>
class FunctionRef<Result(Args...)> {
public:
    template <class Function>
    requires std::is_invocable_r_v<Result, const Function&, Args...> FunctionRef(const Function& function)
        : function_(&function), invoke_([](const void* held, Args... arguments) -> Result {
              return (*static_cast<const Function*>(held))(static_cast<Args&&>(arguments)...);
          }) {}

    Result operator()(Args... arguments) const { return invoke_(function_, static_cast<Args&&>(arguments)...); }

private:
    const void* function_;
    Result (*invoke_)(const void*, Args...);
};
