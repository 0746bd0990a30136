#pragma once

#include "lib/BaseCom.h"

/// Fetches the rank boards and opens their views.
class RankCom : public BaseCom {
public:
    void openRankUI(int board = 0);
};
