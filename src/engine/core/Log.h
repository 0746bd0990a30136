#pragma once

#include <functional>

#include "engine/core/Format.h"

// Patterns are those of `formatText`; a text that comes without values is written as it stands.

enum class LogChannel { Debug, Info, Release, Error };

/// 1 or more in debug builds; `printInfo` is silent below that.
int debugLevel();
void setDebugLevel(int level);

/// Where lines go instead of the standard error stream; returns the previous sink.
using LogSink = std::function<void(LogChannel channel, const std::string& line)>;
LogSink setLogSink(LogSink sink);

void writeLog(LogChannel channel, std::string_view tag, std::string_view pattern, std::initializer_list<Value> values);

/// "[TAG] text".
template <class... Args>
void printLog(std::string_view tag, std::string_view pattern, const Args&... values) {
    writeLog(LogChannel::Debug, tag, pattern, {Value(values)...});
}

/// "[INFO] text", in debug builds only.
template <class... Args>
void printInfo(std::string_view pattern, const Args&... values) {
    if (debugLevel() >= 1) writeLog(LogChannel::Info, "INFO", pattern, {Value(values)...});
}

/// The bare text, in every build.
template <class... Args>
void printRelease(std::string_view pattern, const Args&... values) {
    writeLog(LogChannel::Release, "", pattern, {Value(values)...});
}

/// "[ERR]text" and a line with the stack, in every build.
template <class... Args>
void printError(std::string_view pattern, const Args&... values) {
    writeLog(LogChannel::Error, "", pattern, {Value(values)...});
}
