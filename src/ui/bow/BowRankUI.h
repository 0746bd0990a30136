#pragma once

#include "ui/bow/BowBandsUI.h"

class BowCom;

/// The season arena's award bands of its rank board, with the own season place and score.
class BowRankUI : public BowBandsUI {
public:
    explicit BowRankUI(BowCom* ctrler);
};
