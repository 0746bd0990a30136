#pragma once

#include "ui/common/UIer.h"

/// The rewards of one daily point box, with its claim button.
class ActRewardView : public UIer {
public:
    ActRewardView(BaseCom* ctrler, int boxId);

private:
    void initView();
    void onGetClicked();

    int boxId_ = 0;
};
