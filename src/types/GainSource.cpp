/*
 * Answers two yes-or-no questions about the source of a gain by looking it up in two fixed lists.
 * Each public function scans its own list and shares nothing with the other, so a source may be in
 * both, in one or in neither. The lists are compile-time constants private to this unit, so the
 * functions keep no state and may be called in any order. A source that is in neither list gets
 * false from both.
 */
#include "types/GainSource.h"

#include <algorithm>
#include <array>

namespace {

using enum E_SOURCE;

// The sources for which `isGetGoodsSource` answers true. Order has no effect on the answer, and
// the array takes its size from the entries, so one can be added or removed without a count to
// adjust.
constexpr std::array kGetGoodsSources = {PRAY,
                                         SHOW_ITEM,
                                         USE_IETM,
                                         TASK,
                                         DUP_BOX,
                                         DUP_HAND,
                                         FURNACE,
                                         VIP_GIFT,
                                         ACTIVITY_AWARD,
                                         SOURCE_ACTIVITY_LOGIN,
                                         RMB_GIFT,
                                         POINT_BOX,
                                         TALISMAN_REBORD,
                                         FRIEND_CHIP,
                                         GOT_MANA,
                                         ATTENDANT_REBORN,
                                         TALISMAN_CHIP_EXCHANGE,
                                         EQUIP_DECOM,
                                         DAILY_SIGN,
                                         ACTIVITY_SEVEN,
                                         GHOST_FIRST_PASS,
                                         INVESTMENT_ACT,
                                         CHIP_COMPOSE,
                                         TALISMAN_DECOMPOSE,
                                         SOURCE_LUNDAO_ACK,
                                         SLG_TREASURE_BOX,
                                         QUICK_FIGHT,
                                         SLG_AWARD_LEVY,
                                         SGL_AWARD_PRISE,
                                         SOURCE_LEAGUE_GIFT_OPEN,
                                         SLG_MAP_TREASURE,
                                         SLG_MAP_TREASURE_BOX,
                                         SOURCE_TAL_RESET,
                                         SOURCE_RECHARGE_ACCU,
                                         SGL_ACT_EXCHANGE,
                                         MYSTERY_MOONBOX_AWARD,
                                         DH_WORSHIP,
                                         SOURCE_LEAGUE_TASK_AWARD,
                                         SOURCE_LEAGUE_SELF_TASK_AWARD,
                                         SOURCE_LEAGUE_TOKEN_AWARD};

// The sources for which `isShieldedSource` answers true. It is kept apart from the list above and
// overlaps it: `DH_WORSHIP` and `QUICK_FIGHT` are in both, `DH_TASK` only here and `TASK` only
// there. A change to one list therefore leaves the other answer as it was.
constexpr std::array E_SHEILD_TIPS_LIST = {INIT,
                                           ACK_DUP,
                                           ACK_HARD_DUP,
                                           ACK_ELI_DUP,
                                           BOW_BATTLE,
                                           SOURCE_RECOVER,
                                           FIGHT_CHANGE,
                                           FISH_PACKAGE,
                                           DRAW_CARD,
                                           QUICK_FIGHT,
                                           LOTTERY_ACT,
                                           INTERACTION_EVENT,
                                           DAILY_DUNGEON,
                                           BOW_SS,
                                           ACT_JU,
                                           GHOST_DUP,
                                           MONSTER_WIPE,
                                           SOURCE_MK_MON_FAST,
                                           SOURCE_LUNDAO_ACK,
                                           SLG_AWARD_BOX,
                                           SLG_MAP_TREASURE,
                                           SLG_MAP_TREASURE_BOX,
                                           ACT_JU_DAILY,
                                           MYSTERY_DUP_MOON,
                                           DH_TASK,
                                           DH_WORSHIP,
                                           DH_TASK_BOX};

}  // namespace

// True for `PRAY`, which is listed, and false for `INIT`, which is not; a newly added enumerator
// stays false until it is listed.
bool isGetGoodsSource(E_SOURCE source) {
    // Only presence matters, so an entry listed twice would still give true.
    return std::ranges::count(kGetGoodsSources, source) > 0;
}

// Being shielded does not rule out `isGetGoodsSource`: for `SLG_MAP_TREASURE` both are true, so a
// caller that uses both must decide which goes first.
bool isShieldedSource(E_SOURCE source) {
    return std::ranges::count(E_SHEILD_TIPS_LIST, source) > 0;
}
