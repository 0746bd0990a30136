#pragma once

#include "ui/common/UIer.h"
#include "ui/talisman/TalismanData.h"

/// Celebrates a raised star: the talisman at its new star, its skill, and what the star added or unlocked.
class TalismanUpgradeStarSuccUI : public UIer {
public:
    explicit TalismanUpgradeStarSuccUI(int64_t talismanId);

private:
    void showLater();
    void initAttrList();

    TalismanData m_talisman;
};
