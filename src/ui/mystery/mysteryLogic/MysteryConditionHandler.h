#pragma once

#include "engine/core/Value.h"

struct MysteryCondition;
class MysteryInstance;

/// The checks of the dungeon scripts' conditions, one per condition kind.
class MysteryConditionHandler {
public:
    using Check = bool (*)(MysteryInstance& instance, const MysteryCondition& condition, const Value& event);

    /// Null for a kind without a check.
    static Check getFuncByType(int type);
};
