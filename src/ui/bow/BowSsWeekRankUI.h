#pragma once

#include "ui/bow/BowBandsUI.h"

class BowCom;

/// The ladder's weekly award bands, with the own place on the weekly board and the ladder score.
class BowSsWeekRankUI : public BowBandsUI {
public:
    explicit BowSsWeekRankUI(BowCom* ctrler);
};
