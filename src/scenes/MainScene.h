#pragma once

#include "scenes/ViewBase.h"

/// The game itself: the HUD over the home city, the world map or an exploration dungeon.
class MainScene : public ViewBase {
protected:
    void onCreate() override;
};
