#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FunctionRef.h"

/// Prints one line, "name  figure  limit  ok|OVER"; any OVER makes the run fail.
void reportFigure(std::string_view name, double figure, double limit, std::string_view unit);

/// The CPU seconds, of all the process's threads, that one call of `work` takes: the best of several timed batches.
double secondsPerCall(FunctionRef<void()> work);

/// The CPU seconds of this thread that one call of `work` takes: the least mean of many short batches of calls, so that
/// the quiet spells of a busy machine decide it, while each batch still holds what happens only now and then.
double leastSecondsPerCall(FunctionRef<void()> work, int callsABatch = 10, int batches = 60);

/// The measures taken in turns, round after round, until two rounds agree: each ratio of a later measure to the first
/// (the one measure itself, when there is one) within 5 % of the other round's. A busy spell of the machine falls on
/// all measures of a round alike, and a round that it spoils agrees with no other. Gives each measure at the less of
/// its two agreeing figures; after eight rounds, of the two rounds that came closest.
std::vector<double> steadyLeasts(std::span<const FunctionRef<double()>> measures);
inline std::vector<double> steadyLeasts(std::initializer_list<FunctionRef<double()>> measures) {
    return steadyLeasts(std::span(measures.begin(), measures.size()));
}

/// One measure of an absolute figure, taken in rounds. A busy spell of the machine slows every round that it falls on,
/// and no other measure of the round cancels it as in a ratio, so two slowed rounds agree as well as two quiet ones:
/// all the rounds are taken, and the figure is the least that another round confirms within 5 %; when no two agree, the
/// less of the two that came closest.
double steadyLeast(FunctionRef<double()> measure);

/// How often `work` allocates on this thread.
size_t allocationsIn(FunctionRef<void()> work);

bool registerBench(const char* name, void (*run)());

/// Defines a benchmark, which measures and calls `reportFigure`.
#define BENCH(name)                                                         \
    static void bench##name();                                              \
    static const bool registered##name = registerBench(#name, bench##name); \
    static void bench##name()

/// What a program that ran to its end showed.
struct ChildRun {
    /// Its standard output.
    std::string output;
    /// The seconds from just before it was started to its end.
    double seconds = 0;
    /// The most memory it held at once.
    double peakMegabytes = 0;
    bool succeeded = false;
};

/// Starts `program` (a path, or a name beside this program) with `arguments`, and waits for its end.
ChildRun runProgram(const std::string& program, const std::vector<std::string>& arguments);

/// The lines of a child's output that begin with `mark`, each read as a number and the words after it.
std::vector<std::pair<double, std::string>> markedLines(const std::string& output, std::string_view mark);

/// This program started anew as the child `name`: a process of its own, for what must start from nothing.
ChildRun runChild(std::string_view name);

bool registerChild(const char* name, int (*run)());

/// Defines what this program does when started as the child `name`; it gives the exit status.
#define BENCH_CHILD(name)                                                        \
    static int child##name();                                                    \
    static const bool registeredChild##name = registerChild(#name, child##name); \
    static int child##name()

/// The steady clock's reading in seconds, which means the same in every process.
double steadySeconds();
/// The seconds of CPU that this thread has used.
double threadSeconds();

/// Windows opened from now on are drawn off the screen.
void useOffscreenWindows();

/// Prints the memory that this process holds now, as the test program does when asked to.
void printResidentMemory();
/// What a child printed of its memory, in megabytes; NaN when it printed nothing.
double residentMegabytes(const ChildRun& run);
