#pragma once

#include "ui/bow/BowBandsUI.h"

class BowCom;

/// The ladder's daily award bands, with the own ladder place.
class BowSsDailyRankUI : public BowBandsUI {
public:
    explicit BowSsDailyRankUI(BowCom* ctrler);
};
