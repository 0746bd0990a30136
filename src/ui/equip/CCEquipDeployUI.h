#pragma once

#include "ui/common/UIer.h"
#include "ui/equip/EquipData.h"

/// What one line-up position wears; without controls, another player's.
class CCEquipDeployUI : public UIer {
public:
    CCEquipDeployUI(int position, bool showControls);

private:
    void updatePanel();
    void showPositions();
    void showAttributes();
    void onClickEquip(int slot);
    void wearTheBest();

    int position_;
    const bool own_;
    WornEquipment worn_;
};
