/*
 * Checks when a battle may be skipped, as `skipRuleOf()` judges it from the kind of battle and the
 * player's standing. The answer has two parts, whether the choice is offered and whether it is
 * allowed, and a case can be offered yet not allowed.
 */
#include "config/FightSkip.h"
#include "support/GameTest.h"

namespace {

class FightSkip : public GameTest {};

// The shipped rows: 206 and 204 ask for cave 6 or VIP 1, 208 for cave 8 or VIP 2 (and shows the choice from cave 5
// or VIP 0 on), 209 for cave 8 or VIP 2.
TEST_F(FightSkip, EachKindOffersAndAllowsTheSkipByItsOwnLeaveAndItsPerk) {
    // Fields left out of a standing keep their defaults. `earned` weighs differently by kind: for
    // DAILY_DUP it allows the skip by itself, for LING_SHAN it merely brings the offer and VIP or
    // cave must still allow it, and for GHOST_DUP it decides both, so VIP 15 alone does nothing.
    const struct {
        const char* what;
        E_BATTLE_TYPE type;
        SkipStanding standing;
        bool offered;
        bool allowed;
    } cases[] = {
        {"the main line by VIP", E_BATTLE_TYPE::NORMAL_DUP, {.vip = 1}, true, true},
        {"the main line by the cave", E_BATTLE_TYPE::NORMAL_DUP, {.caveLevel = 6}, true, true},
        {"the main line below both", E_BATTLE_TYPE::NORMAL_DUP, {.caveLevel = 5}, true, false},
        {"a daily difficulty below both", E_BATTLE_TYPE::DAILY_DUP, {.caveLevel = 5}, true, false},
        {"a daily difficulty passed before", E_BATTLE_TYPE::DAILY_DUP, {.earned = true}, true, true},
        {"the monster dungeon below both", E_BATTLE_TYPE::MONSTER_II_DUP, {.vip = 1, .caveLevel = 7}, true, false},
        {"the monster dungeon by VIP", E_BATTLE_TYPE::MONSTER_II_DUP, {.vip = 2}, true, true},
        {"a debate round never reached, by VIP", E_BATTLE_TYPE::LING_SHAN, {.vip = 2}, false, false},
        {"a debate round reached, below both", E_BATTLE_TYPE::LING_SHAN, {.vip = 1, .earned = true}, true, false},
        {"a debate round reached, by the cave", E_BATTLE_TYPE::LING_SHAN, {.caveLevel = 8, .earned = true}, true, true},
        {"a tower floor past the skippable ones", E_BATTLE_TYPE::GHOST_DUP, {.vip = 15}, false, false},
        {"a tower floor within them, with no perk", E_BATTLE_TYPE::GHOST_DUP, {.earned = true}, true, true},
        {"the ladder", E_BATTLE_TYPE::BOW_SS_ATK, {.vip = 15, .caveLevel = 30, .earned = true}, false, false},
    };
    for (const auto& each : cases) {
        // Both answers come from one call and are checked apart, so a failure shows which half is
        // wrong.
        const SkipRule rule = skipRuleOf(each.type, each.standing);
        EXPECT_EQ(rule.offered, each.offered) << each.what;
        EXPECT_EQ(rule.allowed, each.allowed) << each.what;
    }
    EXPECT_EQ(skipCost(), (AttrList{AttrTriple::item(10032, 1)}));
}

}  // namespace
