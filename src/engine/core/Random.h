#pragma once

#include <cstdint>
#include <utility>

/// A seeded generator that gives the same numbers on every platform. The client's is `service<Random>()`.
class Random {
public:
    explicit Random(uint64_t seed = 1) : state_(seed) {}
    void seed(uint64_t seed) { state_ = seed; }

    uint64_t next();
    /// From `low` to `high`, both included; `low` when the range is empty.
    int64_t between(int64_t low, int64_t high);
    /// From `low` up to, but not including, `high`.
    double real(double low = 0, double high = 1);
    bool chance(double probability) { return real() < probability; }

    template <class List>
    void shuffle(List& list) {
        for (auto left = list.size(); left > 1; --left) std::swap(list[left - 1], list[between(0, left - 1)]);
    }

private:
    uint64_t state_;
};
