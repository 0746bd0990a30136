#pragma once

#include "ui/common/UIer.h"

/// Compares an attendant before and after the star that it has just gained.
class UpgradeStarSuccUI : public UIer {
public:
    UpgradeStarSuccUI(BaseCom* ctrler, int tid);

    /// Ignored during the first second, so that a stray tap does not skip the screen.
    void destroy(Task closed = {}) override;

private:
    double openedAt_;
};
