#include "engine/core/Findings.h"

#include <mutex>

#include "engine/core/Log.h"

Findings& findings() {
    static Findings all;
    return all;
}

bool noteFinding(std::string_view kind, std::string_view subject) {
    // Names can come from the server, so the list must not grow without bound.
    constexpr size_t kMostSubjects = 4096;
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    auto entry = findings().find(kind);
    if (entry == findings().end()) entry = findings().try_emplace(std::string(kind)).first;
    auto& subjects = entry->second;
    return subjects.size() < kMostSubjects && !subjects.contains(subject) && subjects.emplace(subject).second;
}

void noteUnresolved(std::string_view what, std::string_view name) {
    if (noteFinding("unresolved " + std::string(what), name)) printLog("content", "no %s named %s", what, name);
}

void notYetBuilt(std::string_view operation) {
    if (noteFinding("not yet built", operation)) printInfo("not yet built: %s", operation);
}
