/*
 * Decides whether the player meets a condition or can pay a cost, and points to a remedy if not. A
 * condition is a triple of kind, subtype and number; `checkEnough` chooses by kind which module
 * answers, and the list functions build on it. Amounts that can be counted come from `getNum`, the
 * rest are yes-or-no questions to a module. Module slots are used without a null test, so the
 * feature modules must be registered before any of this is called.
 */
#include "GameState.h"
#include "data/GameSystemCom.h"
#include "protocol/limits.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/guide/GuideCom.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/CurrencyDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/roleDh/RoleDhCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"

namespace {

using Kind = E_ROLE_ATTR_TYPE;

// For the four attributes named here the number is an id, not an amount: `story_id` with 12 asks
// whether story 12 is completed. Any other attribute is compared by value, so 30 held meets 25.
bool meetsPlayerCondition(const AttrTriple& condition) {
    const int id = int(condition.num);
    if (condition.is(E_ROLE_ATTR::DUP_PROCESS)) return Game.dungeonCom->isPassDup(id);
    if (condition.is(E_ROLE_ATTR::story_id)) return Game.storyCom->isCompleted(id);
    if (condition.is(E_ROLE_ATTR::guide_id)) return Game.guideCom->isGuideDone(id);
    if (condition.is(E_ROLE_ATTR::TASK_ID)) return Game.dhCom->isTaskFinished(id);
    return Game.getNum(condition) >= condition.num;
}

// A cost payable in either currency counts as gold here, so that a shortage leads to the recharge
// tip.
bool costsGold(const AttrTriple& cost) {
    return cost.is(E_CURRENCY_ATTR::GOLD) || cost.is(E_CURRENCY_ATTR::GOLD_AND_DIAMOND);
}

bool concernsAttendants(Kind kind) {
    return kind == Kind::ATTENDANT_ALL_LVL || kind == Kind::ATTENDANT_ALL_STAR || kind == Kind::ATTENDANT_TUPO ||
           kind == Kind::ATTENDANT_LVL_COUNT;
}

void showRemedy(const AttrTriple& unmet, const std::string& attendantTip) {
    if (costsGold(unmet) || unmet.is(E_CURRENCY_ATTR::DIAMOND)) {
        Game.rcgCom->showRcgTips();
    } else if (unmet.is(E_ROLE_ATTR::DUP_PROCESS)) {
        Game.tipMsg(Game.gameSystemCom->getConditionStr(unmet));
    } else if (concernsAttendants(unmet.type)) {
        // `tipMsg` ignores empty text, so a caller who passes no tip shows the player nothing for
        // these kinds.
        Game.tipMsg(attendantTip);
    } else {
        Game.toolCom->openGainWayUI(unmet);
    }
}

}  // namespace

bool GameClass::checkEnough(const AttrTriple& condition) const {
    const auto [kind, subtype, number] = condition;
    switch (kind) {
        case Kind::ASSETS: return currencyDB->isEnough(subtype, number);
        case Kind::TOOL:
        case Kind::RECOVER:
        case Kind::OTHER: return getNum(condition) >= number;
        case Kind::PLAYER: return meetsPlayerCondition(condition);
        case Kind::ATTENDANT_ALL_LVL: return attendantDB->calAttTotalLevel() >= number;
        case Kind::ATTENDANT_ALL_STAR: return attendantDB->calAttTotalStar() >= number;
        case Kind::ATTENDANT_TUPO: return attendantDB->checkAttBreakCount(subtype, number);
        case Kind::ATTENDANT_LVL_COUNT: return attendantDB->checkAttLevelCount(subtype, number);
        case Kind::BUILDING: return ccBuildingCom->checkBuildingLv(subtype, number);
        case Kind::SLG_TECH: return ccBuildingCom->checkTechLv(subtype, number);
        case Kind::RESOURCE: return ccBuildingCom->isResourceEnough(subtype, number);
        // An unknown kind counts as unmet, so a new kind blocks until it gets a case here.
        default: return false;
    }
}

bool GameClass::checkEnough(Kind kind, Code subtype, int64_t number) const {
    return checkEnough({kind, subtype, number});
}

// Stops at the first unmet condition, so the order of the list decides which one the player hears
// about. An empty list is met.
ConditionCheck GameClass::checkConditionList(const AttrList& conditions) const {
    for (const AttrTriple& condition : conditions) {
        if (!checkEnough(condition)) return {condition};
    }
    return {};
}

int64_t GameClass::getNum(const AttrTriple& thing) const {
    return getNum(thing.type, thing.subtype);
}

int64_t GameClass::getNum(Kind kind, Code subtype) const {
    switch (kind) {
        case Kind::ASSETS: return currencyDB->getCurrencyValueByType(subtype);
        case Kind::TOOL: return toolDB->getToolNum(subtype);
        case Kind::RECOVER: return playerDB->getRoleRecoverValue(subtype);
        case Kind::PLAYER: return playerDB->getRoleAttrByType(subtype);
        case Kind::OTHER: return playerDB->getOtherValue(subtype);
        // Kinds such as buildings and attendants have no amount and give 0; only `checkEnough` can
        // judge them.
        default: return 0;
    }
}

int64_t GameClass::getLack(const AttrTriple& need) const {
    // With 100 needed and 30 held, the lack is 70.
    return lackOf(need.num, getNum(need));
}

bool GameClass::checkEnoughAndTips(const AttrList& conditions, Task ifMet, const std::string& tip) {
    // Only the first unmet condition gets a remedy, so the player is not shown several at once.
    if (const auto unmet = checkConditionList(conditions).unmet) {
        showRemedy(*unmet, tip);
        return false;
    }
    ifMet();
    return true;
}

// An empty list returns false here, without a remedy and without `ifMet`, since there is no
// condition that could be met. `checkConditionList` treats it the other way round.
bool GameClass::checkSatisfyOne(const AttrList& conditions, Task ifMet) {
    if (std::ranges::any_of(conditions, [this](const AttrTriple& condition) { return checkEnough(condition); })) {
        ifMet();
        return true;
    }
    for (const AttrTriple& unmet : conditions) {
        // The choice is narrower than in `showRemedy`: whatever is not a gold cost opens the
        // gain-way view, dungeon and attendant conditions included.
        if (costsGold(unmet)) {
            rcgCom->showRcgTips();
        } else {
            toolCom->openGainWayUI(unmet);
        }
    }
    return false;
}

AttrList& GameClass::convertGoldAnDiamond2EnougthOne(AttrList& costs) const {
    for (AttrTriple& cost : costs) {
        for (const auto currency : {E_CURRENCY_ATTR::GOLD, E_CURRENCY_ATTR::DIAMOND}) {
            // A cost of 100 in either currency, with 60 gold and 150 diamonds held, fails for gold
            // and becomes 100 diamonds. Once turned into gold it no longer matches, so the diamond
            // round leaves it alone. If neither currency covers it, it stays as it was. Each cost
            // is compared with the whole holding, not with what earlier entries would leave.
            if (cost.is(E_CURRENCY_ATTR::GOLD_AND_DIAMOND) && getNum(currency) >= cost.num) cost = {currency, cost.num};
        }
    }
    return costs;
}

bool GameClass::checkIsHadBlock(std::string_view text) const {
    // Finds a word anywhere in the text, even inside a longer word, and with exact case. An empty
    // entry would match every text, so the list must hold none.
    return std::ranges::any_of(state_->blockStrs,
                               [&](const std::string& word) { return text.find(word) != text.npos; });
}
