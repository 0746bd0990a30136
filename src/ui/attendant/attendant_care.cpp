/*
 * Answers a wish for rebirth or a spirit refill with a tip, a question or a picker, after the
 * checks that rule it out. For a rebirth the gradation decides between a refusal, a pointer to the
 * technology and the priced question. Nothing is kept between calls, so whatever a confirmed step
 * needs travels in its callback.
 */
#include "ui/attendant/attendant_care.h"

#include "Game.h"
#include "config/AttendantRules.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "util/common_util.h"

namespace {

constexpr int kBookTechTree = 2;

void ask(const std::string& question, Task confirmed) {
    // A button is shown only when it has a callback.
    const Task declined{&Game, [] {}};
    Game.tinyCom->showModalDialog({.content = question, .callback1 = declined, .callback2 = confirmed});
}

std::string describeRebirth(const RebirthTerms& terms, int64_t totalExp) {
    // Souls or silver of zero are left out, so this may stay empty; a rebirth without a gold price
    // takes the text that names none.
    std::string returns;
    if (terms.souls > 0) returns += stringCfgCom.contentfmt("attendant_reborn_soul", terms.souls);
    if (terms.silver > 0) {
        returns += stringCfgCom.contentfmt("attendant_reborn_silver", common_util::unitConvert(terms.silver));
    }
    const std::string experience = common_util::unitConvert(totalExp);
    return terms.gold == 0 ? stringCfgCom.contentfmt("attendant_reborn_tips_3", experience, returns)
                           : stringCfgCom.contentfmt("attendant_reborn_tips_1", terms.gold, experience, returns);
}

void tryReborth(const AttendantData& attendant, Task reborn) {
    if (attendant.level <= 1) return Game.tipMsg(stringCfgCom.content("attendant_reborn_tips_2"));
    const RebirthTerms terms = AttendantRules::rebirthTerms(attendant.tid, attendant.level, attendant.breach);
    const AttrTriple price{E_ROLE_ATTR_TYPE::ASSETS, E_CURRENCY_ATTR::GOLD, terms.gold};
    // Copies the id, price and callback, because the answer comes later, when the caller's record
    // may be gone. The gold is checked at that moment too, as it can change while the question is
    // open.
    const auto pay = [price, reborn, tid = attendant.tid] {
        if (Game.checkEnoughAndTips({price})) Game.attendantCom->reqToReborn(tid, reborn);
    };
    ask(describeRebirth(terms, attendant.totalExp), {&Game, pay});
}

void pointToTechnology(int gradation) {
    const auto open = [tech = AttendantRules::rebirthTech(gradation)] {
        Game.ccBuildingCom->openTechTreePanel(kBookTechTree, tech, 0);
    };
    ask(stringCfgCom.contentfmt("slg_tech_reborth2", gradation), {&Game, open});
}

}  // namespace

void attendant_care::offerRebirth(const AttendantData& attendant, Task reborn) {
    const int gradation = BaseAttendantConfig.get(attendant.tid).gradation;
    // Tested before the technology, so that these gradations are not pointed to research.
    if (gradation >= AttendantRules::kGradationBeyondRebirth) {
        return Game.tipMsg(stringCfgCom.content("common_not_open"));
    }
    // With att_renew at 2, gradation 2 may be reborn and gradation 3 leads to the technology.
    if (gradation > Game.slgCom->getParams().att_renew) return pointToTechnology(gradation);
    tryReborth(attendant, reborn);
}

void attendant_care::offerSpiritRefill(const AttendantData& attendant) {
    if (attendant.cur_sprite >= AttendantRules::maxSpirit()) {
        return Game.tipMsg(stringCfgCom.content("att_sprite_full"));
    }
    // One item is enough to open the picker, which is capped at the number that fills the spirit.
    if (!Game.checkEnoughAndTips({AttrTriple::item(SpitetItemId, 1)})) return;
    Game.toolCom->openUseToolUI(
        Game.toolDB->getToolSidByTid(SpitetItemId), E_USE_TOOL_MODE::ADDSPITE,
        {.nMaxUseNum = AttendantRules::spiritItemsToFill(attendant.cur_sprite), .attendant_id = attendant.tid});
}
