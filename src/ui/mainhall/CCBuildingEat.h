#pragma once

#include "ui/common/UIer.h"

/// Lowers fatigue with food: one of the configured items and how many of them, each lowering fatigue by its amount.
class CCBuildingEat : public UIer {
public:
    explicit CCBuildingEat(BaseCom* ctrler);

    /// The fatigue that one piece of the item takes away.
    static int64_t reductionOf(int itemId);

private:
    void initItems();
    void select(int itemId);
    void refreshPicker();
    void refreshFatigue();
    void onEat();
    void afterEating(int64_t reduction);

    int chosenId_ = 0;
    int64_t chosenNum_ = 0;
};
