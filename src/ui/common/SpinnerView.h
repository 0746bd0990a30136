#pragma once

#include "ui/common/UIer.h"

/// A view that asks for patience: the node "pan_ani" of its layout turns for as long as it is open.
class SpinnerView : public UIer {
public:
    SpinnerView(BaseCom* ctrler, std::string_view layout);
    /// Also tells the hooks when that is a change.
    void changeVisible(bool visible);

protected:
    virtual void onShow() {}
    virtual void onHide() {}
};
