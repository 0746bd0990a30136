#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <cstdlib>
#include <map>

#include "Bench.h"

namespace {

bool anyOver = false;
thread_local size_t allocations = 0;

std::map<std::string, void (*)()>& benches() {
    static std::map<std::string, void (*)()> all;
    return all;
}

/// Keeps the fastest repetition instead of printing.
struct FastestRun : benchmark::BenchmarkReporter {
    double seconds = INFINITY;

    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                seconds = std::min(seconds, run.real_accumulated_time / run.iterations);
        }
    }
};

}  // namespace

[[gnu::noinline]] void* operator new(size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

size_t allocationsIn(FunctionRef<void()> work) {
    const size_t before = allocations;
    work();
    return allocations - before;
}

double secondsPerCall(FunctionRef<void()> work) {
    const auto loop = [work](benchmark::State& state) {
        while (state.KeepRunning()) work();
    };
    benchmark::RegisterBenchmark("work", loop)->MinTime(0.1)->Repetitions(5)->UseRealTime();
    FastestRun fastest;
    benchmark::RunSpecifiedBenchmarks(&fastest);
    benchmark::ClearRegisteredBenchmarks();
    return fastest.seconds;
}

void reportFigure(std::string_view name, double figure, double limit, std::string_view unit) {
    const bool over = !(figure <= limit);
    anyOver |= over;
    fmt::print("{:<58}{:>9.3g} {:<6} limit {:<6g} {}\n", name, figure, unit, limit, over ? "OVER" : "ok");
    std::fflush(stdout);
}

bool registerBench(const char* name, void (*run)()) {
    return benches().emplace(name, run).second;
}

int main(int argc, char** argv) {
    const std::string filter = argc > 1 ? argv[1] : "";
    int ownArguments = 1;
    benchmark::Initialize(&ownArguments, argv);
    for (const auto& [name, run] : benches()) {
        if (name.find(filter) != name.npos) run();
    }
    return anyOver ? 1 : 0;
}
