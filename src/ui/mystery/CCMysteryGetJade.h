#pragma once

#include <string>

#include "ui/common/UIer.h"

/// Celebrates a jade award picked up in a dungeon; the figure waits until it closes.
class CCMysteryGetJade : public UIer {
public:
    CCMysteryGetJade(int awardId, std::string description = {});
    /// Refused until the animation is over; the closing lets the figure walk on.
    void destroy(Task closed = {}) override;
    bool isAnimationOver() const { return m_bAnimationOver; }

private:
    void bindWidgets();
    void init();
    void updateView() {}
    void doMoveMoonAction();
    void onClickBgPanel();

    int m_nAwardId = 0;
    std::string m_strAwardDes;
    bool m_bAnimationOver = false;
    bool leaving_ = false;
};
