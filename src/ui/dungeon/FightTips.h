#pragma once

#include "ui/common/UIer.h"

class DungeonCom;

/// The quick fight: how many are left today, what the next one costs, and the button that makes it.
class FightTips : public UIer {
public:
    explicit FightTips(DungeonCom* ctrler);
    void refresh() override;

private:
    void showCost();
    void onQuick();

    DungeonCom& dungeon_;
};
