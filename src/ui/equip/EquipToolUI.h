#pragma once

#include "ui/common/BagGrid.h"
#include "ui/common/UIer.h"
#include "ui/equip/EquipData.h"

/// The equipment bag, which takes the place of the bag view's grid.
class EquipToolUI : public UIer {
public:
    EquipToolUI();

private:
    void updatePanel();
    void buySlots();

    BagGrid<EquipData> pieces_;
};
