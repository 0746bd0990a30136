/*
 * Runs the registered benches whose name contains the first argument or, given a child option, one
 * registered child in their place. Benches take their measures through the timing and allocation
 * helpers and hand each result to `reportFigure`, whose verdicts decide the exit status of `main`.
 * A child is this same program started again: `runProgram` gathers its standard output through a
 * pipe, and `markedLines` and `residentMegabytes` read the figures back out of that text.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <sstream>

#include "Bench.h"
#include "engine/core/Error.h"

namespace {

// Set by the first figure over its limit and not cleared again.
bool anyOver = false;
// Counts for each thread apart, so `allocationsIn` sees only what its own thread allocates.
thread_local size_t allocations = 0;

// Built at the first call, so a registration that runs before `main` finds the map whatever the
// order of initialization. Being sorted, it also makes the benches run in order of name.
std::map<std::string, void (*)()>& benches() {
    static std::map<std::string, void (*)()> all;
    return all;
}

std::map<std::string, int (*)(), std::less<>>& children() {
    static std::map<std::string, int (*)(), std::less<>> all;
    return all;
}

constexpr std::string_view kChildOption = "--child=";
/// Starts the line of the process's status that gives its resident memory, in kilobytes.
constexpr std::string_view kResidentMark = "VmRSS:";

// The link that Linux keeps to the running executable, which holds whatever the working directory
// or `argv[0]`.
std::filesystem::path thisProgram() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

/// Keeps the fastest repetition, in CPU seconds of the whole process, instead of printing.
struct FastestRun : benchmark::BenchmarkReporter {
    double seconds = INFINITY;

    // Returning false would keep the library from running the benchmark.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Repetitions also bring aggregate rows such as the standard deviation, which could
            // pass for a very fast run. The time is a total: 0.1 s over 50 iterations is 0.002 s a
            // call.
            if (run.run_type == Run::RT_Iteration)
                seconds = std::min(seconds, run.cpu_accumulated_time / double(run.iterations));
        }
    }
};

}  // namespace

// Replaces the operator for the whole program. The library's array and nothrow forms forward to it
// and are counted too; direct calls of `malloc` are not.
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
// Nodes start on a cache line of their own, and are counted as well.
[[gnu::noinline]] void* operator new(size_t size, std::align_val_t alignment) {
    ++allocations;
    const auto align = size_t(alignment);
    // The size is rounded up to a multiple of the alignment, as `aligned_alloc` asks: 100 bytes at
    // 64 become 128.
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, size_t, std::align_val_t) noexcept {
    std::free(memory);
}

// Memory freed meanwhile is not subtracted: a block taken and given back still counts as one.
size_t allocationsIn(FunctionRef<void()> work) {
    const size_t before = allocations;
    work();
    return allocations - before;
}

double secondsPerCall(FunctionRef<void()> work) {
    const auto loop = [work](benchmark::State& state) {
        while (state.KeepRunning()) work();
    };
    // CPU time, of every thread of the process: what the work costs, and not how long neighbours on the machine kept
    // it waiting for a core.
    benchmark::RegisterBenchmark("work", loop)->MinTime(0.1)->Repetitions(5)->MeasureProcessCPUTime();
    FastestRun fastest;
    benchmark::RunSpecifiedBenchmarks(&fastest);
    // Without this the next call would run this work again beside its own, and keep the faster of
    // the two.
    benchmark::ClearRegisteredBenchmarks();
    return fastest.seconds;
}

// Reads the clock once around each batch, so that its cost is spread over the calls. Only this
// thread's CPU time counts, and `callsABatch` must be above zero.
double leastSecondsPerCall(FunctionRef<void()> work, int callsABatch, int batches) {
    double least = INFINITY;
    for (int batch = 0; batch < batches; ++batch) {
        const double start = threadSeconds();
        for (int call = 0; call < callsABatch; ++call) work();
        least = std::min(least, (threadSeconds() - start) / callsABatch);
    }
    return least;
}

// Compares rounds by their ratios, so a machine slow for a whole round cancels out: {2.0, 2.1} and
// {3.0, 3.12} give 1.05 and 1.04, which lie 1 % apart and agree, and {2.0, 2.1} is returned. The
// distance starts infinite, so at least two rounds run.
std::vector<double> steadyLeasts(std::span<const FunctionRef<double()>> measures) {
    constexpr int kMostRounds = 8;
    constexpr double kAgreement = 0.05;
    // What a round found: its ratios of each later measure to the first (the one measure itself, when there is one).
    const auto ratiosOf = [](const std::vector<double>& round) {
        std::vector<double> ratios;
        if (round.size() == 1) ratios.push_back(round[0]);
        for (size_t i = 1; i < round.size(); ++i) ratios.push_back(round[i] / round[0]);
        return ratios;
    };
    const auto distance = [&](const std::vector<double>& a, const std::vector<double>& b) {
        double most = 0;
        const std::vector<double> ra = ratiosOf(a), rb = ratiosOf(b);
        for (size_t i = 0; i < ra.size(); ++i) most = std::max(most, std::abs(ra[i] - rb[i]) / std::min(ra[i], rb[i]));
        return std::isnan(most) ? INFINITY : most;
    };
    std::vector<std::vector<double>> rounds;
    std::pair<size_t, size_t> closest{0, 0};
    double closestDistance = INFINITY;
    for (int round = 0; round < kMostRounds && closestDistance > kAgreement; ++round) {
        std::vector<double>& found = rounds.emplace_back();
        for (const FunctionRef<double()>& measure : measures) found.push_back(measure());
        // The new round is held against every earlier one, not just the last, and never against
        // itself, where the distance of zero would end the search at once.
        for (size_t earlier = 0; earlier + 1 < rounds.size(); ++earlier) {
            const double apart = distance(rounds[earlier], found);
            if (apart < closestDistance) closestDistance = apart, closest = {earlier, rounds.size() - 1};
        }
    }
    // The two rounds that agree best, each measure at the less of its two.
    std::vector<double> least = rounds[closest.first];
    for (size_t i = 0; i < least.size(); ++i) least[i] = std::min(least[i], rounds[closest.second][i]);
    return least;
}

// Takes the lowest round that the next one up confirms within 5 %, so a lone low reading is passed
// over: of 1.0, 1.2 and 1.22 it gives 1.2.
double steadyLeast(FunctionRef<double()> measure) {
    constexpr int kRounds = 8;
    constexpr double kAgreement = 0.05;
    std::vector<double> rounds;
    for (int round = 0; round < kRounds; ++round) rounds.push_back(measure());
    std::ranges::sort(rounds);
    for (size_t i = 0; i + 1 < rounds.size(); ++i) {
        if (rounds[i + 1] <= rounds[i] * (1 + kAgreement)) return rounds[i];
    }
    // No neighbours agree: the lower of the pair with the smallest ratio is taken.
    size_t closest = 0;
    for (size_t i = 1; i + 1 < rounds.size(); ++i) {
        if (rounds[i + 1] / rounds[i] < rounds[closest + 1] / rounds[closest]) closest = i;
    }
    return rounds[closest];
}

void reportFigure(std::string_view name, double figure, double limit, std::string_view unit) {
    // Written as a negation so that NAN, which a missing figure gives, counts as over. A figure
    // equal to its limit passes.
    const bool over = !(figure <= limit);
    anyOver |= over;
    fmt::print("{:<58}{:>9.3g} {:<6} limit {:<6g} {}\n", name, figure, unit, limit, over ? "OVER" : "ok");
    std::fflush(stdout);
}

// A name already taken keeps its first function, and the result is then false.
bool registerBench(const char* name, void (*run)()) {
    return benches().emplace(name, run).second;
}

bool registerChild(const char* name, int (*run)()) {
    return children().emplace(name, run).second;
}

// The clock is shared by all processes of the machine, so a time printed by a child can be set
// against one taken here.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double threadSeconds() {
    timespec time;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

ChildRun runProgram(const std::string& program, const std::vector<std::string>& arguments) {
    // A bare name is looked for beside this program; one with a slash is used as it stands.
    const std::string path =
        program.find('/') == program.npos ? (thisProgram().parent_path() / program).string() : program;
    // `argv` only borrows the characters of `path` and `arguments`, which must stay unchanged
    // until the spawn.
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) fail("no pipe for %s", path);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    ChildRun run;
    const double start = steadySeconds();
    pid_t child = 0;
    const int refused = posix_spawn(&child, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the write end is open, the reading below would never come to an end.
    close(pipeEnds[1]);
    if (refused != 0) {
        close(pipeEnds[0]);
        fail("cannot start %s", path);
    }
    char buffer[4096];
    // Reads to the end before waiting: a child that fills the pipe blocks until it is emptied, and
    // would not exit.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.seconds = steadySeconds() - start;
    // Linux gives the peak in kilobytes: 204800 is 200 MB.
    run.peakMegabytes = double(usage.ru_maxrss) / 1024;
    // A child ended by a signal has no exit status, and counts as failed.
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Must come before SDL's video starts. The override priority also beats a driver named in the
// environment.
void useOffscreenWindows() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
}

void printResidentMemory() {
    std::ifstream process("/proc/self/status");
    for (std::string line; std::getline(process, line);) {
        if (line.starts_with(kResidentMark)) fmt::print("{}\n", line);
    }
    std::fflush(stdout);
}

double residentMegabytes(const ChildRun& run) {
    // The last such line counts. From "VmRSS:   51200 kB", `strtod` skips the blanks, stops at the
    // unit and gives 50 MB.
    const size_t at = run.output.rfind(kResidentMark);
    if (at == run.output.npos) return NAN;
    return std::strtod(run.output.c_str() + at + kResidentMark.size(), nullptr) / 1024;
}

// With the mark "@stage ", the line "@stage 12.5 the window" gives {12.5, "the window"}. Lines
// that hold the mark further in are skipped.
std::vector<std::pair<double, std::string>> markedLines(const std::string& output, std::string_view mark) {
    std::vector<std::pair<double, std::string>> marked;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(mark)) continue;
        std::istringstream fields(line.substr(mark.size()));
        auto& [figure, words] = marked.emplace_back();
        fields >> figure >> std::ws;
        std::getline(fields, words);
    }
    return marked;
}

// A name that is not registered makes the child exit with failure, so `succeeded` is false.
ChildRun runChild(std::string_view name) {
    return runProgram(thisProgram(), {std::string(kChildOption) + std::string(name)});
}

int main(int argc, char** argv) {
    const std::string filter = argc > 1 ? argv[1] : "";
    if (filter.starts_with(kChildOption)) {
        const auto child = children().find(filter.substr(kChildOption.size()));
        return child == children().end() ? EXIT_FAILURE : child->second();
    }
    // The software rasterizer draws on the thread that asks it to, so that what it costs is counted the same way
    // whatever else the machine runs.
    setenv("LP_NUM_THREADS", "0", 0);
    // Shows the library the program's name alone, so that it does not take the filter for an
    // option of its own.
    int ownArguments = 1;
    benchmark::Initialize(&ownArguments, argv);
    for (const auto& [name, run] : benches()) {
        // An empty filter is found in every name, so without an argument all benches run.
        if (name.find(filter) == name.npos) continue;
        const double start = steadySeconds();
        run();
        fmt::print("    ({} took {:.0f} s)\n", name, steadySeconds() - start);
        std::fflush(stdout);
    }
    return anyOver ? 1 : 0;
}
