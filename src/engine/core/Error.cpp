/*
 * Records errors with a stack trace, logs them and passes them to the handler that was set. An
 * Error takes its trace when it is constructed; for other exceptions it is taken only where they
 * are trapped.
 */
#include "engine/core/Error.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>

#include "engine/core/Log.h"

extern "C" char __executable_start, etext;

namespace {

ErrorHandler currentHandler;
bool handling = false;

void report(const std::string& message, const std::string& trace) {
    printRelease("[ERR]%s\n%s", message, trace);
    // An error inside the handler is only logged, or showing it could fail for ever.
    if (!currentHandler || handling) return;
    handling = true;
    trap([&] { currentHandler(message, trace); });
    handling = false;
}

}  // namespace

Error::Error(const std::string& message) : std::runtime_error(message), trace_(stackTrace()) {}

std::string stackTrace() {
    void* frames[24];
    const int count = backtrace(frames, std::size(frames));
    const auto start = uintptr_t(&__executable_start), end = uintptr_t(&etext);
    std::string trace = "stack traceback:";
    // Skips this function's own frame.
    for (int i = 1; i < count; ++i) {
        const auto address = uintptr_t(frames[i]);
        // Keeps only the program's own code, as offsets that do not depend on where it was loaded.
        // One less than the return address falls within the call itself.
        if (address > start && address < end) trace += formatText(" 0x%x", address - start - 1);
    }
    return trace;
}

std::string typeName(const std::type_info& type) {
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    std::string name = readable ? readable : type.name();
    std::free(readable);
    return name;
}

ErrorHandler setErrorHandler(ErrorHandler handler) {
    // Returns the handler before it, so that the caller can put it back.
    return std::exchange(currentHandler, std::move(handler));
}

void trapCurrentException() noexcept {
    try {
        // Throws the current exception again to sort it by type. Outside a catch block this would
        // end the program.
        throw;
    } catch (const Error& error) {
        report(error.what(), error.trace());
    } catch (const std::exception& error) {
        report(error.what(), stackTrace());
    } catch (...) {
        report("unknown exception", stackTrace());
    }
}
