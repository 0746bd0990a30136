#pragma once

#include <string>

// Probes that write to the info log, and so only in debug builds.

/// Logs how long it lived, if that was more than a millisecond.
class PerformanceProbe {
public:
    explicit PerformanceProbe(std::string_view label);
    ~PerformanceProbe();

private:
    std::string label_;
    double startedAt_;
};

/// Runs `work` under a probe and gives its result.
template <class Work>
decltype(auto) execPerformance(std::string_view label, Work&& work) {
    const PerformanceProbe probe(label);
    return work();
}

void printPerformancePoint(std::string_view label = "");
void printMemoryUsage(std::string_view label = "");
