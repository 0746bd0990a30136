#pragma once

#include "engine/core/Value.h"

struct MysteryCondition;
class MysteryInstance;

/// The checks of the dungeon scripts' conditions, one per condition kind. Each takes the instance, the condition
/// record and the event's data: a node id (kinds 3 and 7), a story id (5), {`logicId`, `res`} (6, 9 and 10), or
/// nothing (4 and 8, which read the instance or the player).
class MysteryConditionHandler {
public:
    using Check = bool (*)(MysteryInstance& instance, const MysteryCondition& condition, const Value& event);

    /// Null for a kind without a check.
    static Check getFuncByType(int type);

    static bool example(MysteryInstance& instance, const MysteryCondition& condition, const Value& event);
    static bool playerMoveTo(MysteryInstance& instance, const MysteryCondition& condition, const Value& event);
    static bool monsterDie(MysteryInstance& instance, const MysteryCondition& condition, const Value& event);
    static bool storyFinish(MysteryInstance& instance, const MysteryCondition& condition, const Value& event);
    static bool attendantTrigger(MysteryInstance& instance, const MysteryCondition& condition, const Value& event);
    static bool triggerOrRes(MysteryInstance& instance, const MysteryCondition& condition, const Value& event);
    static bool nodeBlockCancle(MysteryInstance& instance, const MysteryCondition& condition, const Value& event);
    static bool createRoleFinish(MysteryInstance& instance, const MysteryCondition& condition, const Value& event);
    static bool compareRandomNum(MysteryInstance& instance, const MysteryCondition& condition, const Value& event);
};
