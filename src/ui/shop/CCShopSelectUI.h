#pragma once

#include "ui/common/UIer.h"

/// Chooses which attendant grades the common mystery shop may deal.
class CCShopSelectUI : public UIer {
public:
    CCShopSelectUI(BaseCom* ctrler, int kind);

    void refresh() override;

private:
    void confirm();

    int kind_;
};
