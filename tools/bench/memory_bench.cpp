#include <fmt/core.h>

#include "Bench.h"

BENCH(Memory) {
    // Every journey is among the tests, which all run in this one process, one after another.
    const ChildRun bare = runChild("BareWindow");
    const ChildRun tests = runProgram("cloudroad-tests", {"--gtest_brief=1", "--gtest_color=no", "--report-memory"});
    if (!tests.succeeded) fmt::print("{}\n    (a test failed, so the figure below may fall short)\n", tests.output);
    const double after = residentMegabytes(tests);
    fmt::print(
        "    (every test in one process: {:.0f} MB at the end, {:.0f} MB at its peak; a bare SDL window "
        "{:.0f} MB)\n",
        after, tests.peakMegabytes, residentMegabytes(bare));
    reportFigure("memory after every journey, above a bare SDL window", after - residentMegabytes(bare), 150, "MB");
}
