#pragma once

#include "config/ConfigTable.h"

/// So many of a row's item convert into so many of the target.
struct CanpuTarget {
    int target = 0;
    int64_t targetCount = 0;
    int64_t materialCount = 0;
    FIELDS(target, targetCount, materialCount)
};

/// A recruit item, and what it composes or breaks down into.
struct CanpuExchangeRow {
    int mertial = 0;
    std::vector<CanpuTarget> target_list;
    FIELDS(mertial, target_list)
};

/// A rule of conversion, or a step of a plan.
struct CanpuConversion {
    int material = 0;
    int target = 0;
    int64_t materialCount = 0;
    int64_t targetCount = 0;

    bool operator==(const CanpuConversion&) const = default;
};

/// How the other recruit items cover a shortage of one; false when they do not.
struct CanpuPlan {
    /// How many of the target are still lacking. Above 0, the rest of the plan is empty.
    int64_t shortfall = 0;
    /// In the order in which they are carried out.
    std::vector<CanpuConversion> rows = {};
    /// By item, without the target.
    std::map<int, int64_t> startCounts = {};
    /// The same items, and the target with the number that the plan produces.
    std::map<int, int64_t> finalCounts = {};

    explicit operator bool() const { return shortfall == 0; }
};

extern const ConfigTable<CanpuExchangeRow> CanpuExchangeConfig;
/// By target. A compose rule makes exactly one item, and a decompose rule uses exactly one.
extern const Derived<std::map<int, CanpuConversion>> CanpuComposeConfig;
extern const Derived<std::map<int, CanpuConversion>> CanpuDesComposeConfig;

/// Composes lower items first, and then breaks higher ones down; the plan may produce more than is needed.
CanpuPlan planCanpuExchange(int target, int64_t need, FunctionRef<int64_t(int tid)> countHeld);
