#pragma once

#include "ui/common/UIer.h"

class Spine;

/// The first-recharge offer: two tiers, each paid out over three days.
class FirstRcg3 : public UIer {
public:
    explicit FirstRcg3(BaseCom* ctrler);
    void refresh() override;
    void onClose() override;

private:
    void showPage(int tier);
    void cheer();

    int tier_ = 1;
    Weak<Spine> figure_;
};
