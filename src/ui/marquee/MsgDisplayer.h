#pragma once

#include "engine/layout/Placement.h"
#include "ui/common/UIer.h"

struct s2c_marquee_msg;

/// The banner across which the marquee's messages scroll, one at a time. It fades away when none is left.
class MsgDisplayer : public UIer {
public:
    explicit MsgDisplayer(BaseCom* ctrler);

    /// Starts the next message, unless one is scrolling.
    void showMsg();

protected:
    int defaultZOrder() const override { return UIZorder::Hud + 1; }

private:
    void scroll(const s2c_marquee_msg& message);
    /// Over the HUD that it lies on: the layout's place, or its place over an exploration dungeon.
    void takeItsPlace();
    void fadeIn();
    void fadeAway();

    double speed_;
    bool fadingAway_ = false;
    /// The panel's own place in the layout.
    std::array<AxisRule, 2> inLayout_;
    bool overDungeon_ = false;
};
