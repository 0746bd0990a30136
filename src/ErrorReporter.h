#pragma once

#include "engine/core/Error.h"

/// While it exists, trapped errors reach the screen in builds for testers, and the crash reporter on Android.
class ErrorReporter {
public:
    ErrorReporter();
    ErrorReporter(const ErrorReporter&) = delete;
    ~ErrorReporter();

private:
    void report(const std::string& message, const std::string& trace);
    void show(const std::string& text);

    ErrorHandler previous_;
    bool showing_ = false;
};
