#pragma once

#include "ui/common/UIer.h"

/// Tells of a new VIP level and offers the highest gift pack that is due and not bought.
class LvUpView : public UIer {
public:
    explicit LvUpView(BaseCom* ctrler);
    void refresh() override;

private:
    int gift_ = 0;
};
