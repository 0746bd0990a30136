#pragma once

#include "ui/common/UIer.h"

/// What the HUD adds over an exploration dungeon.
class CCHudMysteryView : public UIer {
public:
    CCHudMysteryView();
    /// A black cover over the screen.
    void showBlackPanel();
    void hideBlackPanel();
};
