#pragma once

#include "engine/scene/Node.h"
#include "types/ViewType.h"

class Spine;

/// A banner with the new power and by how much it has changed. It is on the scene only meanwhile.
class CCPowerUpAnimUI : public Node {
public:
    CCPowerUpAnimUI();
    void playCustomPowerUp(E_CUSTOM_POWER_UP_TYPE kind, int64_t previousPower, int64_t newPower);

private:
    void playLight();
    void showChange(int64_t newPower, int64_t change);

    Weak<Spine> glow_;
};
