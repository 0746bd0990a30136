/*
 * Collects subjects by kind for the whole process and tells the caller whether a subject is new,
 * so that repeated notes are not logged again. `noteFinding` offers a subject to the living
 * `ExpectedFindings` guards first and stores it when none takes it. One mutex covers the storing,
 * the list of guards and what each guard has noted.
 */
#include "engine/core/Findings.h"

#include <algorithm>
#include <mutex>
#include <ranges>
#include <vector>

#include "engine/core/Log.h"

namespace {

/// Notes may come from background work.
std::mutex& findingsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<ExpectedFindings*>& guards() {
    static std::vector<ExpectedFindings*> all;
    return all;
}

}  // namespace

Findings& findings() {
    static Findings all;
    return all;
}

bool noteFinding(std::string_view kind, std::string_view subject) {
    // Names can come from the server, so the list must not grow without bound.
    constexpr size_t kMostSubjects = 4096;
    const std::lock_guard lock(findingsMutex());
    // The latest guard is the innermost scope's.
    for (ExpectedFindings* guard : guards() | std::views::reverse) {
        if (guard->absorb(kind, subject)) return false;
    }
    // The lookup works on the view; a string is built just for a new kind.
    auto entry = findings().find(kind);
    if (entry == findings().end()) entry = findings().try_emplace(std::string(kind)).first;
    auto& subjects = entry->second;
    // Once a kind is full, a new subject is neither kept nor reported as new, so it is not logged
    // either.
    return subjects.size() < kMostSubjects && !subjects.contains(subject) && subjects.emplace(subject).second;
}

void noteUnresolved(std::string_view what, std::string_view name) {
    // The lock is released again by the time the line is logged.
    if (noteFinding("unresolved " + std::string(what), name)) printLog("content", "no %s named %s", what, name);
}

void notYetBuilt(std::string_view operation) {
    if (noteFinding("not yet built", operation)) printInfo("not yet built: %s", operation);
}

ExpectedFindings::ExpectedFindings(std::string_view kind, std::initializer_list<std::string_view> subjects)
    : kind_(kind), expected_(subjects.begin(), subjects.end()) {
    const std::lock_guard lock(findingsMutex());
    guards().push_back(this);
}

ExpectedFindings::ExpectedFindings(std::string_view kind, const std::vector<std::string>& subjects)
    : kind_(kind), expected_(subjects.begin(), subjects.end()) {
    const std::lock_guard lock(findingsMutex());
    guards().push_back(this);
}

ExpectedFindings::~ExpectedFindings() {
    const std::lock_guard lock(findingsMutex());
    // Erases by address, so guards may end in any order.
    std::erase(guards(), this);
}

bool ExpectedFindings::allNoted() const {
    const std::lock_guard lock(findingsMutex());
    // Comparing sizes is enough, since `absorb` notes nothing that is not expected.
    return noted_.size() == expected_.size();
}

bool ExpectedFindings::noted(std::string_view subject) const {
    const std::lock_guard lock(findingsMutex());
    return noted_.contains(subject);
}

// Runs under the lock that `noteFinding` holds; taking it again here would deadlock.
bool ExpectedFindings::absorb(std::string_view kind, std::string_view subject) {
    if (kind != kind_ || !expected_.contains(subject)) return false;
    noted_.emplace(subject);
    return true;
}
