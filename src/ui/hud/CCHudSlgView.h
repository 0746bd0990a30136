#pragma once

#include "ui/common/UIer.h"

/// What the HUD adds over the world map.
class CCHudSlgView : public UIer {
public:
    CCHudSlgView();
};
