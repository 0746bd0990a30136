#pragma once

#include "scenes/ViewBase.h"

/// Plays a battle.
class BattleScene : public ViewBase {
protected:
    void onCreate() override;
};
