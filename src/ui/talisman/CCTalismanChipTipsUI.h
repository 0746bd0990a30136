#pragma once

#include "ui/common/UIer.h"

/// What a talisman chip is, what it needs and the skill of the talisman that it composes into.
class CCTalismanChipTipsUI : public UIer {
public:
    CCTalismanChipTipsUI(BaseCom* ctrler, int chipTid);

private:
    int chipTid_;
};
