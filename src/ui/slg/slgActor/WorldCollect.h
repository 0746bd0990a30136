#pragma once

#include <functional>

#include "protocol/slg.h"
#include "ui/slg/slgActor/BaseActor.h"

/// A troop gathering on a mine: its soldiers at work, its progress and its owner.
class WorldCollect : public MapActor<WorldCollectRecord> {
public:
    explicit WorldCollect(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::Collect) {}
    void updateInfo(const WorldCollectRecord* record) override;
};
