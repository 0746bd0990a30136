#pragma once

#include <functional>

#include "protocol/slg.h"
#include "ui/slg/slgActor/BaseActor.h"

/// A mine on the map: its figure by kind and level, its name plate and who gathers on it.
class WorldMine : public MapActor<WorldMineRecord> {
public:
    explicit WorldMine(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::Mine) {}
    void updateInfo(const WorldMineRecord* record) override;
    /// Shows who gathers on the mine, from the cached gathering troop of its tile.
    void updateCollectName();
};
