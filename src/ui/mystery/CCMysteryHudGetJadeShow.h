#pragma once

#include "ui/common/UIer.h"

/// Over the home city: the jade gained in the dungeons and not yet shown. It tells the open views where its icon
/// stands (`JadeGainShow`), for the exploration building to fly copies of it to its counter.
class CCMysteryHudGetJadeShow : public UIer {
public:
    explicit CCMysteryHudGetJadeShow(int64_t num = 0);

private:
    void bindWidgets();
    void init();
    void runFadeAction();

    int64_t num = 0;
    bool tellsViews_ = true;
};
