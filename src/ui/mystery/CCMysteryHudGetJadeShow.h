#pragma once

#include "ui/common/UIer.h"

/// What the jade overlay tells the open views: where its icon stands, for the home city's building to fly copies of
/// it to its counter.
struct MysteryJadeShow {
    Vec2 pos;
    Node* node = nullptr;
    int num = 0;
};

/// Over the home city: the jade gained in the dungeons and not yet shown.
class CCMysteryHudGetJadeShow : public UIer {
public:
    explicit CCMysteryHudGetJadeShow(int num = 0);

private:
    void bindWidgets();
    void init();
    void runFadeAction();

    int num = 0;
    bool tellsViews_ = true;
};
