/*
 * Times scopes and logs clock and heap readings through `printInfo`; the probe reads the steady
 * clock when built and again when destroyed.
 */
#include "util/debug_util.h"

#include <malloc.h>

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"

PerformanceProbe::PerformanceProbe(std::string_view label)
    : label_(label), startedAt_(service<DeviceClock>().steady()) {}

PerformanceProbe::~PerformanceProbe() {
    const double milliseconds = (service<DeviceClock>().steady() - startedAt_) * 1000;
    if (milliseconds > 1) printInfo("%s\tUseTick : %.1f", label_, milliseconds);
}

void printPerformancePoint(std::string_view label) {
    printInfo("[%d] %s", service<DeviceClock>().now() * 1000, label);
}

void printMemoryUsage(std::string_view label) {
    if (debugLevel() < 1) return;
    const std::string rule(46, '-');
    const struct mallinfo2 heap = mallinfo2();
    printInfo(rule);
    // Bytes in use in the heap's arenas plus those mapped directly, in KiB: 3145728 bytes print as
    // 3072.
    printInfo("- [%s] Memory Usage : %d", label, (heap.uordblks + heap.hblkhd) / 1024);
    printInfo(rule);
}
