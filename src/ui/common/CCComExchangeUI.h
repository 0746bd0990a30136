#pragma once

#include "config/CanpuExchangeConfig.h"
#include "ui/common/UIer.h"

/// Offers to make the missing recruit items from the others that the player holds.
class CCComExchangeUI : public UIer {
public:
    CCComExchangeUI(int tid, int64_t need, const std::string& tips, Task exchanged);

private:
    /// Lists the items whose count the plan moves that way: -1 down, 1 up.
    void listChanges(int direction);
    void confirm();

    CanpuPlan plan_;
    Task exchanged_;
};
