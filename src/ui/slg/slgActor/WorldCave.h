#pragma once

#include <functional>

#include "protocol/slg.h"
#include "ui/slg/slgActor/BaseActor.h"

/// A fairy land: its figure, hit points, the fires of its fight and the damage it takes.
class WorldCave : public MapActor<WorldCaveRecord> {
public:
    explicit WorldCave(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::Cave) {}
    void updateInfo(const WorldCaveRecord* record) override;
    /// The hit points change by `change` from `oldValue`; the damage floats up.
    void onCaveHpChange(int64_t oldValue, int64_t change);
};
