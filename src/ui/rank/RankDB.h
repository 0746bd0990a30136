#pragma once

#include "lib/BaseCom.h"
#include "types/RankType.h"

/// The rank boards.
class RankDB : public BaseCom {
public:
    /// The player's place on that board; 0 without one.
    int getMyRank(E_RANK_TYPE type) const;
};
