/*
 * Turns the exchange table into two maps of rules, keyed by the item made, and plans from them how
 * other items cover a shortage of one. Planning runs on a copy of the held counts: composing comes
 * first, and breaking down then works with what composing left and made. Both start at the target
 * and recurse along the materials when the nearest one falls short. If the two together miss the
 * need, the steps are discarded and just the shortfall is returned.
 */
#include "config/CanpuExchangeConfig.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/Saturating.h"

namespace {

std::map<int, CanpuConversion> collectRules(bool composing) {
    std::map<int, CanpuConversion> rules;
    for (const CanpuExchangeRow& row : CanpuExchangeConfig) {
        for (const auto& [target, targetCount, materialCount] : row.target_list) {
            // This also keeps both counts at 1 or more, so the divisions by them below cannot
            // divide by zero.
            if (std::min(targetCount, materialCount) != 1)
                fail("CanpuExchangeConfig %d: a count must be 1", row.mertial);
            // 3 for 1 is a compose rule and 1 for 3 a decompose rule; 1 for 1 counts as
            // decomposing. A later rule for the same target replaces the earlier one.
            if ((targetCount < materialCount) == composing)
                rules[target] = {row.mertial, target, materialCount, targetCount};
        }
    }
    return rules;
}

int64_t divideRoundingUp(int64_t amount, int64_t divisor) {
    // A negative amount, left when composing made more than was needed, becomes 0. The leading ::
    // reaches the engine's function; without it this function would call itself.
    return ::divideRoundingUp(std::max<int64_t>(amount, 0), divisor);
}

/// Works on a copy of the counts, and records each conversion. The counts are never below 0, and a sum or product of
/// them stays at the end of its type's range that it passed: a count held at its type's largest is plenty, not less.
struct Planner {
    std::map<int, int64_t> counts;
    std::vector<CanpuConversion> rows = {};

    /// Gives the number made.
    int64_t convert(const CanpuConversion& rule, int64_t times) {
        const int64_t used = saturatingMul(rule.materialCount, times), made = saturatingMul(rule.targetCount, times);
        rows.push_back({rule.material, rule.target, used, made});
        counts[rule.material] = saturatingSub(counts[rule.material], used);
        counts[rule.target] = saturatingAdd(counts[rule.target], made);
        return made;
    }

    /// `unit` of the item make one of the planned target, and `step` of it one of the item above.
    int64_t compose(int item, int64_t unit, int64_t step, int64_t want) {
        const CanpuConversion* rule = CanpuComposeConfig.find(item);
        if (!rule) return 0;
        const int64_t price = rule->materialCount, held = counts[item];
        // Rounded so that held and made together are a multiple of `step`, as a remainder could
        // not be used one level up. With 1 held, material for 3 more and a step of 3, it is 4 / 3
        // * 3 - 1 = 2.
        const int64_t makeable = saturatingAdd(counts[rule->material] / price, held) / step * step - held;
        int64_t made = 0;
        if (unit - held <= makeable) {
            if (saturatingAdd(held, makeable) >= want) return convert(*rule, want - held);
            made = convert(*rule, makeable);
        }
        // Asks the level below for the material still lacking. At a price of 3, 2 missing items
        // ask for 6, in lots of 3.
        if (compose(rule->material, saturatingMul(unit, price), price, saturatingMul(want - held - made, price)) == 0)
            return made;
        return saturatingAdd(made, convert(*rule, counts[rule->material] / price));
    }

    int64_t decompose(int item, int64_t want) {
        const CanpuConversion* rule = CanpuDesComposeConfig.find(item);
        if (!rule) return 0;
        const int64_t yield = rule->targetCount, missing = want - counts[item], breakable = counts[rule->material];
        int64_t made = 0;
        if (breakable >= 1) {
            // At a yield of 3, 4 missing items break down 2 materials and leave 2 items over.
            if (saturatingMul(breakable, yield) >= missing) return convert(*rule, divideRoundingUp(missing, yield));
            made = convert(*rule, breakable);
        }
        const int64_t fromAbove = decompose(rule->material, divideRoundingUp(missing - made, yield));
        return fromAbove == 0 ? made : saturatingAdd(made, convert(*rule, fromAbove));
    }
};

}  // namespace

const ConfigTable<CanpuExchangeRow> CanpuExchangeConfig{"CanpuExchangeConfig"};
const Derived<std::map<int, CanpuConversion>> CanpuComposeConfig{[] { return collectRules(true); }};
const Derived<std::map<int, CanpuConversion>> CanpuDesComposeConfig{[] { return collectRules(false); }};

CanpuPlan planCanpuExchange(int target, int64_t need, FunctionRef<int64_t(int tid)> countHeld) {
    need = std::max<int64_t>(need, 0);
    if (!CanpuExchangeConfig.contains(target)) return {.shortfall = need};
    std::map<int, int64_t> startCounts;
    for (const int tid : CanpuExchangeConfig.getIds()) {
        // A count below 0 holds none.
        if (tid != target) startCounts[tid] = std::max<int64_t>(countHeld(tid), 0);
    }
    Planner planner{startCounts};
    planner.compose(target, 1, 1, need);
    planner.decompose(target, need);
    const int64_t produced = planner.counts[target];
    if (produced < need) return {.shortfall = need - produced};
    return {.rows = std::move(planner.rows), .startCounts = startCounts, .finalCounts = std::move(planner.counts)};
}
