#pragma once

#include "ui/common/UIer.h"

/// The monthly sign-in grid on a page of its own; the welfare hub hosts the same grid in its sign-in page.
class DailySignView : public UIer {
public:
    explicit DailySignView(BaseCom* ctrler);
    void refresh() override;
};
