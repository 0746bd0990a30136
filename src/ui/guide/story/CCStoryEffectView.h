#pragma once

#include "ui/common/UIer.h"

/// Plays a story's effect once through its animations; the tap after that ends the step.
class CCStoryEffectView : public UIer {
public:
    explicit CCStoryEffectView(BaseCom* ctrler = nullptr);

protected:
    int defaultZOrder() const override { return UIZorder::PopWin; }

private:
    void onTap();
    void endStep();

    bool finished_ = false;
    bool ended_ = false;
};
