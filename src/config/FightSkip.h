#pragma once

// Whether a fight may be asked for without its playback, by the kind of fight. The pre-fight screen offers and
// allows the skip by this rule, and the server refuses a skip by it, so that neither lets a player past the other.

#include <optional>

#include "config/VipOrCave.h"
#include "types/AttrTriple.h"
#include "types/DeployType.h"

/// What a player brings to a skip.
struct SkipStanding {
    int64_t vip = 0;
    int64_t caveLevel = 0;
    /// The kind's own leave to skip: the daily difficulty already passed, the debate's round already reached once,
    /// the tower's floor within the skippable floors of the best one passed. The other kinds take none.
    bool earned = false;
};

/// The answer for one kind of fight.
struct SkipRule {
    /// The pre-fight screen shows the choice.
    bool offered = false;
    /// The fight may be skipped now.
    bool allowed = false;
    /// The VIP-or-cave perk that allows it, for the kinds that have one.
    std::optional<VipOrCave> perk;
};

SkipRule skipRuleOf(E_BATTLE_TYPE type, const SkipStanding& standing);

/// What a skipped fight spends, whatever its outcome: one skip token (item 10032).
inline constexpr int kSkipTokenItem = 10032;
AttrList skipCost();
