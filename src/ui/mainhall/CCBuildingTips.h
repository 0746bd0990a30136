#pragma once

#include "ui/common/UIer.h"

/// The information pop-up of one home building: for the store every resource with its stock, capacity, production
/// and protected amount; for a producing building its uncollected output and its speeds; for the cave its soldiers.
class CCBuildingTips : public UIer {
public:
    CCBuildingTips(BaseCom* ctrler, int buildingId);

private:
    void initHeader();
    void initStore();
    void fillStoreRows();
    void initOutput();
    void showRuin();

    int buildingId_;
    int type_;
    Weak<Node> outputRow_;
};
