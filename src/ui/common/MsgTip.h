#pragma once

#include "data/GameCom.h"
#include "ui/common/SharedViewParams.h"
#include "ui/common/UIer.h"

/// One tip of the stack that `GameCom` keeps; it is drawn around its position.
class MsgTip : public UIer {
public:
    MsgTip(const MsgTipParams& params, GameCom& stack);

    /// What it covers on the screen.
    Rect getRect() const;

protected:
    int defaultZOrder() const override { return UIZorder::MsgTips; }
    void onEnter() override;
    void onExit() override;

private:
    MsgTipParams params_;
    Weak<GameCom> stack_;
};
