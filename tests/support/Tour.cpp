/*
 * Gathers in static sets what the tests of this process drew, then writes it with the engine's
 * findings as tab-separated lines, the kind first. `writeTourFindings` has to run after the tests,
 * since it writes what has been noted so far.
 */
#include "support/Tour.h"

#include <unistd.h>

#include <fstream>
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Findings.h"

std::string& tourFolder() {
    static std::string folder;
    return folder;
}

Size& tourShape() {
    static Size shape;
    return shape;
}

namespace {

/// "NAME by SUITE.TEST", as the report reads them.
std::set<std::string>& shotsTaken() {
    // A set, so a test that takes the same shot twice is listed once.
    static std::set<std::string> taken;
    return taken;
}

/// "NAME OVERDRAW", as the report reads them.
std::set<std::string>& overdraws() {
    static std::set<std::string> measured;
    return measured;
}

}  // namespace

// Between tests GoogleTest has no current test, and the shot is not noted.
void noteShotTaken(std::string_view name) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    if (test) shotsTaken().insert(fmt::format("{} by {}.{}", name, test->test_suite_name(), test->name()));
}

void noteOverdraw(std::string_view name, double overdraw) {
    // Rounded to two decimals, so 2.504 and 2.498 both become "2.50" and share one line.
    overdraws().insert(fmt::format("{} {:.2f}", name, overdraw));
}

void writeTourFindings() {
    if (tourFolder().empty()) return;
    // The process id keeps test processes that run side by side from overwriting each other's
    // file.
    std::ofstream file(tourFolder() + "/findings-" + std::to_string(getpid()) + ".tsv");
    for (const auto& [kind, subjects] : findings()) {
        for (const std::string& subject : subjects) file << kind << '\t' << subject << '\n';
    }
    for (const std::string& shot : shotsTaken()) file << "screenshot taken\t" << shot << '\n';
    for (const std::string& overdraw : overdraws()) file << "overdraw\t" << overdraw << '\n';
}
