#pragma once

#include "ui/common/UIer.h"

class DungeonCom;

/// The quick fight: how many are left today, what the next one costs, and the button that makes it.
class FightTips : public UIer {
public:
    explicit FightTips(DungeonCom* ctrler);
    void refresh() override;

private:
    /// Today's quick fight that would come next, from 1, lowered to the last row of prices.
    int nextFight() const;
    void showCost();
    void onQuick();

    DungeonCom& dungeon_;
};
