/*
 * Builds a line from an optional tag and a pattern, then hands it to the installed sink or,
 * without one, to the standard error stream. One mutex covers both the sink's calls and its
 * replacement, so no thread swaps a sink that another is running.
 */
#include "engine/core/Log.h"

#include <cctype>
#include <cstdio>
#include <mutex>

#include "engine/core/Error.h"

namespace {

int currentDebugLevel = 0;
LogSink currentSink;
// Recursive, so that a sink may itself log on the same thread without a deadlock.
std::recursive_mutex sinkMutex;

void emit(LogChannel channel, const std::string& line) {
    const std::lock_guard lock(sinkMutex);
    if (currentSink) return currentSink(channel, line);
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

int debugLevel() {
    return currentDebugLevel;
}
void setDebugLevel(int level) {
    currentDebugLevel = level;
}

LogSink setLogSink(LogSink sink) {
    const std::lock_guard lock(sinkMutex);
    return std::exchange(currentSink, std::move(sink));
}

void writeLog(LogChannel channel, std::string_view tag, std::string_view pattern, std::initializer_list<Value> values) {
    std::string line = channel == LogChannel::Error ? "[ERR]" : "";
    if (!tag.empty()) {
        line += '[';
        // `toupper` is undefined for negative values, hence the unsigned letters.
        for (const unsigned char letter : tag) line += char(std::toupper(letter));
        line += "] ";
    }
    line += values.size() == 0 ? std::string(pattern) : formatList(pattern, values);
    emit(channel, line);
    if (channel == LogChannel::Error) emit(LogChannel::Release, stackTrace());
}
