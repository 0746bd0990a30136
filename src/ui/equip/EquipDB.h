#pragma once

#include "lib/BaseCom.h"
#include "ui/equip/EquipData.h"

struct s2c_item_update;

/// The player's equipment.
class EquipDB : public BaseCom {
public:
    void fixEquipLstData();
    void fixEquipData(EquipData& equipment, bool force = false) const;
    void onProtocol(const s2c_item_update& push);
    bool checkEquipToolRedDot() const;
    /// The items that open slots of the equipment bag.
    std::vector<int> getToolBuyItemId() const;
};
