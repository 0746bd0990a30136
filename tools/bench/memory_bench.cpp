#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "Bench.h"

namespace {

constexpr int kLargestGrowths = 3;

/// The suites after which the process held the most more than before them, from the lines that the tests print
/// with that mark.
std::string largestGrowths(const std::string& output, std::string_view mark) {
    std::vector<std::pair<double, std::string>> growths;
    double before = 0;
    for (const auto& [kilobytes, suite] : markedLines(output, mark)) {
        growths.emplace_back((kilobytes - before) / 1024, suite);
        before = kilobytes;
    }
    std::ranges::sort(growths, std::greater{});
    std::string named;
    for (size_t i = 0; i < growths.size() && i < kLargestGrowths; ++i)
        named += fmt::format("{}{} {:+.0f} MB", i == 0 ? "" : ", ", growths[i].second, growths[i].first);
    return named;
}

/// The figure of the line with that mark, in megabytes.
double markedMegabytes(const std::string& output, std::string_view mark) {
    const auto marked = markedLines(output, mark);
    return marked.empty() ? NAN : marked.back().first / 1024;
}

}  // namespace

BENCH(Memory) {
    // Every journey is among the tests, which all run in this one process, one after another.
    const ChildRun bare = runChild("BareWindow");
    const ChildRun tests = runProgram("cloudroad-tests", {"--gtest_brief=1", "--gtest_color=no", "--report-memory"});
    if (!tests.succeeded) fmt::print("{}\n    (a test failed, so the figure below may fall short)\n", tests.output);
    const double after = residentMegabytes(tests);
    // Much of what is resident at the end is heap that the allocator keeps free, more or less of it from one run of
    // the same program to the next; what the heap has in use is what the tests leave held.
    fmt::print(
        "    (every test in one process: {:.0f} MB at the end, {:.0f} MB at its peak, of which the heap has {:.0f} MB "
        "in use and keeps {:.0f} MB free; a bare SDL window {:.0f} MB; the suites that added the most in use: {}; "
        "resident: {})\n",
        after, tests.peakMegabytes, markedMegabytes(tests.output, "@heap-in-use "),
        markedMegabytes(tests.output, "@heap-free "), residentMegabytes(bare),
        largestGrowths(tests.output, "@suite-heap "), largestGrowths(tests.output, "@suite-memory "));
    reportFigure("memory after every journey, above a bare SDL window", after - residentMegabytes(bare), 150, "MB");
}
