/*
 * Decides whether a dungeon condition holds when an event arrives. A caller asks getFuncByType for
 * the check that belongs to a condition's type and runs it with the instance, the condition and
 * the event's value. Most checks compare the condition's parameters with the event, which is
 * either a plain number or a map with "logicId" and "res". Two look at present state instead:
 * whether a monster is dead and whether the player's gender is set. The checks keep nothing
 * between calls.
 */
#include "ui/mystery/mysteryLogic/MysteryConditionHandler.h"

#include <map>

#include "Game.h"
#include "config/MysteryDupData.h"
#include "types/MysteryType.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/role/PlayerDB.h"

namespace {

int64_t param(const MysteryCondition& condition, size_t index) {
    // A parameter that is absent reads as 0, so checks may ask for any index; a condition with too
    // few parameters is thereby compared as if it held zeros.
    return index < condition.params.size() ? condition.params[index].asInt64(0) : 0;
}

/// The gear or drawn number that the event speaks of is the condition's.
bool sameTrigger(const MysteryCondition& condition, const Value& event) {
    return event.isMap() && param(condition, 0) == event["logicId"].asInt64(0);
}

// Built on the first call and shared afterwards. A new condition type needs an entry here, or
// getFuncByType will not find its check.
const std::map<int, MysteryConditionHandler::Check>& initConditionFunc() {
    static const std::map<int, MysteryConditionHandler::Check> checks{
        {1, &MysteryConditionHandler::example},
        {2, &MysteryConditionHandler::example},
        {int(MS_CONDITION_TYPE::ePlayer_Move_To), &MysteryConditionHandler::playerMoveTo},
        {int(MS_CONDITION_TYPE::eMonster_Die), &MysteryConditionHandler::monsterDie},
        {int(MS_CONDITION_TYPE::eStory_Finish), &MysteryConditionHandler::storyFinish},
        {int(MS_CONDITION_TYPE::eAtt_Trigger), &MysteryConditionHandler::attendantTrigger},
        {int(MS_CONDITION_TYPE::eNode_Block_Cancle), &MysteryConditionHandler::nodeBlockCancle},
        {int(MS_CONDITION_TYPE::eCreate_Role_Finish), &MysteryConditionHandler::createRoleFinish},
        {int(MS_CONDITION_TYPE::eTrigger_Or_Res), &MysteryConditionHandler::triggerOrRes},
        {int(MS_CONDITION_TYPE::eCompare_Random_num), &MysteryConditionHandler::compareRandomNum},
    };
    return checks;
}

}  // namespace

MysteryConditionHandler::Check MysteryConditionHandler::getFuncByType(int type) {
    const auto& checks = initConditionFunc();
    const auto found = checks.find(type);
    // An unlisted type gives a null pointer, which the caller has to test before calling.
    return found == checks.end() ? nullptr : found->second;
}

bool MysteryConditionHandler::example(MysteryInstance&, const MysteryCondition&, const Value&) {
    // Types 1 and 2 map to this check and so hold for whatever event comes.
    return true;
}

bool MysteryConditionHandler::playerMoveTo(MysteryInstance&, const MysteryCondition& condition, const Value& event) {
    // The event is the bare number to compare with the first parameter, not a map.
    return param(condition, 0) == event.asInt64(0);
}

bool MysteryConditionHandler::monsterDie(MysteryInstance& instance, const MysteryCondition& condition, const Value&) {
    // A monster never summoned has no state and is not dead.
    return instance.checkEntityState(param(condition, 0), MS_ENTITY_STATE::eDie).value_or(false);
}

bool MysteryConditionHandler::storyFinish(MysteryInstance&, const MysteryCondition& condition, const Value& event) {
    return param(condition, 0) == event.asInt64(0);
}

bool MysteryConditionHandler::attendantTrigger(MysteryInstance&, const MysteryCondition& condition,
                                               const Value& event) {
    // Parameter 0 names the trigger and parameter 1 the one result accepted: {12, 2} holds for
    // logicId 12 with res 2, but not with res 1.
    return sameTrigger(condition, event) && param(condition, 1) == event["res"].asInt64(0);
}

bool MysteryConditionHandler::triggerOrRes(MysteryInstance&, const MysteryCondition& condition, const Value& event) {
    if (!sameTrigger(condition, event)) return false;
    // Result slots left empty are stored as 0, and so accept a result of 0.
    const int64_t result = event["res"].asInt64(0);
    // Slot 0 is the trigger's id, so the accepted results start at 1: {12, 1, 3} holds for a
    // result of 1 or 3 from trigger 12.
    for (size_t slot = 1; slot < condition.params.size(); ++slot) {
        if (param(condition, slot) == result) return true;
    }
    return false;
}

bool MysteryConditionHandler::nodeBlockCancle(MysteryInstance&, const MysteryCondition& condition, const Value& event) {
    return param(condition, 0) == event.asInt64(0);
}

bool MysteryConditionHandler::createRoleFinish(MysteryInstance&, const MysteryCondition&, const Value&) {
    // Neither the condition nor the event matters here; a gender other than 0 counts as a finished
    // role.
    return Game.playerDB->getGender() != 0;
}

bool MysteryConditionHandler::compareRandomNum(MysteryInstance&, const MysteryCondition& condition,
                                               const Value& event) {
    if (!sameTrigger(condition, event)) return false;
    const int64_t result = event["res"].asInt64(0);
    // Both bounds are included: {7, 10, 20} accepts 10 and 20 but not 21. If the upper bound is
    // absent it reads as 0, and a positive lower bound then lets nothing through.
    return param(condition, 1) <= result && result <= param(condition, 2);
}
