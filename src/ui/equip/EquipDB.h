#pragma once

#include "lib/BaseCom.h"
#include "types/CommType.h"
#include "ui/equip/EquipData.h"

struct s2c_item_update;

/// Sums over the equipment that the line-up wears.
struct WornEquipTotals {
    int levels = 0;
    int steps = 0;
};

/// The player's equipment.
class EquipDB : public BaseCom {
public:
    bool calcEquipAllRed() const;
    void fixEquipLstData();
    void fixEquipData(EquipData& equipment, bool force = false) const;
    void onProtocol(const s2c_item_update& push);
    bool checkEquipToolRedDot() const;
    /// The items that open slots of the equipment bag.
    std::vector<int> getToolBuyItemId() const;
    WornEquipTotals getAllEquitedEquipTotalLv(std::optional<E_COLOR_TYPE> color = {}) const;
};
