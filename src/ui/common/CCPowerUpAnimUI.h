#pragma once

#include "ui/common/UIer.h"

/// Shows by how much the power has changed.
class CCPowerUpAnimUI : public UIer {
public:
    CCPowerUpAnimUI();

    void playCustomPowerUp(E_CUSTOM_POWER_UP_TYPE kind, int64_t previousPower, int64_t newPower);
};
