#pragma once

#include "lib/BaseCom.h"
#include "ui/equip/EquipData.h"

/// The player's equipment.
class EquipDB : public BaseCom {
public:
    void fixEquipLstData();
    void fixEquipData(EquipData& equipment, bool force = false) const;
};
