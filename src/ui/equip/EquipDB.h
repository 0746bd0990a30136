#pragma once

#include "lib/BaseCom.h"

/// The player's equipment.
class EquipDB : public BaseCom {
public:
    void fixEquipLstData();
};
