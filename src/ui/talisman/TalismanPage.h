#pragma once

#include "ui/common/UIer.h"

/// A page of the talisman hub: information, star or soul. The hub hosts one at a time and tells it when the player
/// picks another talisman, without making it anew.
class TalismanPage : public UIer {
public:
    using UIer::UIer;
    virtual void changeTalisman(int64_t talismanId) = 0;

protected:
    /// It fills the hub's page panel.
    void onEnter() override {
        UIer::onEnter();
        fixParentSize();
    }
};
