#pragma once

#include <string_view>

#include "engine/core/FunctionRef.h"

/// Prints one line, "name  figure  limit  ok|OVER"; any OVER makes the run fail.
void reportFigure(std::string_view name, double figure, double limit, std::string_view unit);

/// The seconds that one call of `work` takes: the best of several timed batches.
double secondsPerCall(FunctionRef<void()> work);

/// How often `work` allocates on this thread.
size_t allocationsIn(FunctionRef<void()> work);

bool registerBench(const char* name, void (*run)());

/// Defines a benchmark, which measures and calls `reportFigure`.
#define BENCH(name)                                                         \
    static void bench##name();                                              \
    static const bool registered##name = registerBench(#name, bench##name); \
    static void bench##name()
