#pragma once

#include "ui/common/UIer.h"

/// A dungeon's detail over the chapter map: its picture and name, the three pass conditions with those achieved lit,
/// and the button that enters it.
class CCMysteryDetailView : public UIer {
public:
    CCMysteryDetailView(BaseCom* ctrler, int dungeonId);

private:
    void init();
    void bindWidget();
    void initInfo();
    void updateContion();
    void initItem(Node& row, int index);
    void onEnterClick();

    int capterId_ = 0;
};
