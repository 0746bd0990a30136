#pragma once

#include <functional>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Format.h"

/// A failure that ends the current callback; it remembers where it was thrown.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);
    const std::string& trace() const { return trace_; }

private:
    std::string trace_;
};

/// Throws an `Error` with the formatted text.
template <class... Args>
[[noreturn]] void fail(std::string_view pattern, const Args&... values) {
    throw Error(formatText(pattern, values...));
}

/// The callers' offsets in the executable on one line, as `addr2line -Cfpe` takes them.
std::string stackTrace();

/// The name of a type as it is written in the source.
std::string typeName(const std::type_info& type);

/// Hears of every trapped error after it has been logged; returns the previous handler.
using ErrorHandler = std::function<void(const std::string& message, const std::string& trace)>;
ErrorHandler setErrorHandler(ErrorHandler handler);

/// Logs the exception being handled and passes it to the error handler. Call it from a `catch` block.
void trapCurrentException() noexcept;

/// Runs `work` under the error trap; false when it threw.
template <class Work>
bool trap(Work&& work) noexcept {
    try {
        work();
        return true;
    } catch (...) {
        trapCurrentException();
        return false;
    }
}
