#pragma once

#include "config/RankCommonAwardConfig.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// Lists the award bands of a ranking, and marks the player's own.
class CCPreviewAward : public UIer {
public:
    /// `myRank` is 0 for a player who is not ranked.
    CCPreviewAward(int myRank, const std::vector<RankCommonAwardRow>& bands);

private:
    void fillRow(Node& row, const RankCommonAwardRow& band);

    int myRank_;
    ScrollViewListControlorV<RankCommonAwardRow> bands_;
};
