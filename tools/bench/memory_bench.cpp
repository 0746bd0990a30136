#include <fmt/core.h>

#include <algorithm>

#include "Bench.h"

namespace {

constexpr int kLargestGrowths = 3;

/// The suites after which the process held the most more than before them, from the lines that the tests print.
std::string largestGrowths(const std::string& output) {
    std::vector<std::pair<double, std::string>> growths;
    double before = 0;
    for (const auto& [kilobytes, suite] : markedLines(output, "@suite-memory ")) {
        growths.emplace_back((kilobytes - before) / 1024, suite);
        before = kilobytes;
    }
    std::ranges::sort(growths, std::greater{});
    std::string named;
    for (size_t i = 0; i < growths.size() && i < kLargestGrowths; ++i)
        named += fmt::format("{}{} {:+.0f} MB", i == 0 ? "" : ", ", growths[i].second, growths[i].first);
    return named;
}

}  // namespace

BENCH(Memory) {
    // Every journey is among the tests, which all run in this one process, one after another.
    const ChildRun bare = runChild("BareWindow");
    const ChildRun tests = runProgram("cloudroad-tests", {"--gtest_brief=1", "--gtest_color=no", "--report-memory"});
    if (!tests.succeeded) fmt::print("{}\n    (a test failed, so the figure below may fall short)\n", tests.output);
    const double after = residentMegabytes(tests);
    fmt::print(
        "    (every test in one process: {:.0f} MB at the end, {:.0f} MB at its peak; a bare SDL window "
        "{:.0f} MB; the suites that added the most: {})\n",
        after, tests.peakMegabytes, residentMegabytes(bare), largestGrowths(tests.output));
    reportFigure("memory after every journey, above a bare SDL window", after - residentMegabytes(bare), 150, "MB");
}
