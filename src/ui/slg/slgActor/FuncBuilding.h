#pragma once

#include "ui/slg/slgActor/BaseActor.h"

/// A function building of the map: the base's figure and name plate, dressed by its layer from the building's row,
/// whose id is its record.
class FuncBuilding : public MapActor<int> {
public:
    explicit FuncBuilding(Node& widget) : MapActor(widget, SLG_MAP_POOL_OBJ_TYPE::FuncBuilding) {}
};
