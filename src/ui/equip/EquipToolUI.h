#pragma once

#include "ui/common/UIer.h"
#include "ui/equip/EquipData.h"
#include "util/component/ScrollViewGridControlorV.h"

/// The equipment bag, which takes the place of the bag view's grid.
class EquipToolUI : public UIer {
public:
    EquipToolUI();

private:
    void updatePanel();
    void buySlots();

    ScrollViewGridControlorV<EquipData> pieces_;
};
