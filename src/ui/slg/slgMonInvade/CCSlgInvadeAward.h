#pragma once

#include "config/WorldMapConfig.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// The invasion's awards by the guild's place on board 500, with the own guild's tier marked; it does not refresh.
class CCSlgInvadeAward : public UIer {
public:
    CCSlgInvadeAward();

    /// Whether the guild's place falls in the tier: {r}, {a, b}, or {a, 0} for a and every place after it.
    static bool holdsRank(const std::vector<int>& range, int rank);
    static std::string rankText(const std::vector<int>& range);

private:
    void fillRow(Node& row, const WorldDevilInvasionAwardRow& award);

    int ownRank_ = 0;
    ScrollViewListControlorV<WorldDevilInvasionAwardRow> rows_;
};
