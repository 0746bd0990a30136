/*
 * Turns a kind of fight and the player's standing into whether a skip is offered and allowed. Most
 * of the handled kinds go through one helper that ties the permission to a perk; an unlisted kind
 * gets neither.
 */
#include "config/FightSkip.h"

namespace {

/// The monster dungeon's row shows the choice from its second pair of levels on.
constexpr size_t kMonsterShownLevels = 2;

}  // namespace

SkipRule skipRuleOf(E_BATTLE_TYPE type, const SkipStanding& standing) {
    const auto byPerk = [&](int parameter, bool offered, bool earned = false) {
        const VipOrCave perk = VipOrCave::ofParam(parameter);
        return SkipRule{.offered = offered,
                        .allowed = (offered && perk.metBy(standing.vip, standing.caveLevel)) || earned,
                        .perk = perk};
    };
    switch (type) {
        case E_BATTLE_TYPE::NORMAL_DUP: return byPerk(Perk::kMainDungeonSkip, true);
        case E_BATTLE_TYPE::DAILY_DUP: return byPerk(Perk::kDailyDungeonSkip, true, standing.earned);
        case E_BATTLE_TYPE::MONSTER_II_DUP: {
            const VipOrCave shown = VipOrCave::ofParam(Perk::kMonsterDungeonSkip, kMonsterShownLevels);
            return byPerk(Perk::kMonsterDungeonSkip, shown.metBy(standing.vip, standing.caveLevel));
        }
        // Here the earned leave only brings up the choice; the perk must still be met.
        case E_BATTLE_TYPE::LING_SHAN: return byPerk(Perk::kDebateSkip, standing.earned);
        case E_BATTLE_TYPE::GHOST_DUP: return {.offered = standing.earned, .allowed = standing.earned};
        default: return {};
    }
}

AttrList skipCost() {
    return {AttrTriple::item(kSkipTokenItem, 1)};
}
