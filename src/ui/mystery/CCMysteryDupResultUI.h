#pragma once

#include "ui/common/UIer.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

/// The end of a run: victory or failure, why it failed, the three pass conditions with those met, and, after its
/// animation, a tap that leaves the dungeon.
class CCMysteryDupResultUI : public UIer {
public:
    explicit CCMysteryDupResultUI(const MysteryResultParams& params);
    bool isAnimationOver() const { return m_bAnimationOver; }

protected:
    void onEnter() override;

private:
    void bindWidgets();
    void init();
    void playeAnimation(bool victory);
    void initPassCondition();
    /// `delay` in frames.
    void playerConditionAnimation(Node& row, int delay);
    void onClickBtnQuite();

    MysteryResultParams m_params;
    bool m_bAnimationOver = false;
    bool initialised_ = false;
};
