#include <gmock/gmock.h>
#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "support/Tour.h"

namespace {

/// The process's resident memory now, in kilobytes.
long residentKilobytes() {
    std::ifstream process("/proc/self/status");
    for (std::string line; std::getline(process, line);) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    }
    return 0;
}

/// What the allocator has handed out and not taken back, in kilobytes; and what it holds free, without giving it
/// back to the system, which the resident memory counts too.
std::pair<size_t, size_t> heapKilobytes() {
    const struct mallinfo2 heap = mallinfo2();
    return {(heap.uordblks + heap.hblkhd) / 1024, heap.fordblks / 1024};
}

/// Tells after each suite how much memory the process holds, and how much of it is in use on the heap, so that what
/// a suite leaves behind can be found.
struct SuiteMemory : testing::EmptyTestEventListener {
    void OnTestSuiteEnd(const testing::TestSuite& suite) override {
        std::cout << "@suite-memory " << residentKilobytes() << ' ' << suite.name() << '\n';
        std::cout << "@suite-heap " << heapKilobytes().first << ' ' << suite.name() << std::endl;
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    constexpr std::string_view kTourOption = "--tour=";
    // The tour's screen shape, as WIDTHxHEIGHT in pixels.
    constexpr std::string_view kShapeOption = "--shape=";
    // Tells how much memory the process holds once every test has run, for the benchmarks.
    constexpr std::string_view kMemoryOption = "--report-memory";
    bool reportMemory = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with(kTourOption)) tourFolder() = argv[i] + kTourOption.size();
        if (std::string_view(argv[i]).starts_with(kShapeOption)) {
            int width = 0, height = 0;
            if (std::sscanf(argv[i] + kShapeOption.size(), "%dx%d", &width, &height) != 2 || width < 1 || height < 1) {
                std::cerr << "a shape is WIDTHxHEIGHT: " << argv[i] << '\n';
                return 2;
            }
            tourShape() = {double(width), double(height)};
        }
        if (argv[i] == kMemoryOption) reportMemory = true;
    }
    if (reportMemory) testing::UnitTest::GetInstance()->listeners().Append(new SuiteMemory);
    const int status = RUN_ALL_TESTS();
    writeTourFindings();
    if (reportMemory) {
        const auto [inUse, free] = heapKilobytes();
        std::cout << "@heap-in-use " << inUse << " kB\n@heap-free " << free << " kB\n";
        std::cout << "VmRSS: " << residentKilobytes() << " kB" << std::endl;
    }
    return status;
}
