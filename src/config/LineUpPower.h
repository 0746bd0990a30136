#pragma once

// A line-up's attribute totals and power, as the line-up editor shows them and the server counts a world troop's. Both
// ends add the parts up here, so that the figure the editor previews is the one the troop's record carries.

#include <vector>

#include "config/TalismanRules.h"
#include "types/AttrType.h"

/// What a line-up's totals are made of, each by attribute; a missing attribute counts 0.
struct LineUpParts {
    /// The role's own fight values.
    FightAttrs own;
    /// The attendants' base attributes.
    FightAttrs attendants;
    /// The talismans' flat attributes, each talisman's rounded up, and their percentages.
    FightAttrs talismanFlat;
    FightAttrs talismanPercent;
    /// What the soldiers that the attendants lead bring.
    FightAttrs soldiers;
    /// The halo's percentages.
    FightAttrs halo;
    /// The equipment worn at the line-up's positions.
    FightAttrs equipment;
    /// The share of the needed soldiers that the fight has: 1 where soldiers do not count.
    double soldierFactor = 1;
    double damageLevel = 0;
    double resistLevel = 0;
};

/// The four basic attributes that a line-up's power totals.
inline constexpr std::array kLineUpPowerAttrs = {E_FIGHT_ATTR::HP, E_FIGHT_ATTR::ATK, E_FIGHT_ATTR::DEF,
                                                 E_FIGHT_ATTR::MDF};

/// For each basic attribute: ceil(((own + attendants + talismans + soldiers) × (1 + (talisman % + halo %) / 10000) +
/// equipment) × soldier factor); the damage and resistance levels as they are.
FightAttrs lineUpTotals(const LineUpParts& parts);
int64_t lineUpPower(const LineUpParts& parts);

/// What `need` soldiers bring at a soldier level of `SlgSoldierConfig`: each attribute ceil(value × need / 10000).
FightAttrs soldierAttrs(int soldierLevel, int64_t need);
/// Adds one talisman's flat attributes (its strengthen, star and soul lists, the sum rounded up) and percentages.
void addTalismanAttrs(LineUpParts& parts, int tid, int star, int level, const TypeSoulList& souls);
/// What strikes first: the role's own upper hand with the talismans' flat upper hand, raised by their percentages (the
/// extra attributes of each talisman's star, by template id and star), ceil((own + flat) × (1 + percent / 10000)).
int64_t lineUpUpperHand(double own, const std::vector<std::pair<int, int>>& talismanStars);
/// The halo of the attendants (race × 10 + count for a race with three or more of them, else 0), and the percentages
/// of its fight attributes.
int lineUpHaloId(const std::vector<int>& tids);
FightAttrs haloPercent(const std::vector<int>& tids);
