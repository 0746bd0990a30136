#pragma once

#include "ui/common/UIer.h"

/// The description of an item that serves only inside the dungeons.
class MysteryToolDescUI : public UIer {
public:
    explicit MysteryToolDescUI(int id);

private:
    void bindWidgets();
    void init();
    void showView();
    void onCloseClicked() { destroy(); }

    int m_id = 0;
};
