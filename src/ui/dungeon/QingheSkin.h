#pragma once

#include "ui/common/UIer.h"

class DungeonCom;

/// The protagonist's two looks: which is owned, which is worn, and the button that wears the chosen one.
class QingheSkin : public UIer {
public:
    explicit QingheSkin(DungeonCom* ctrler);
    void refresh() override;

    int getChosen() const { return chosen_; }

private:
    void choose(int look);
    void showRedDots();
    void onConfirm();

    DungeonCom& dungeon_;
    int chosen_ = 0;
};
