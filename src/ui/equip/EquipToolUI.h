#pragma once

#include "engine/scene/Node.h"

/// The equipment bag, which takes the place of the bag view's grid.
class EquipToolUI : public Node {
public:
    EquipToolUI();
};
