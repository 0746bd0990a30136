#pragma once

#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

class CCChampionCom;
struct RankEntry;

/// A board that the rank store holds, as the championship's wealth ranking: the personal or the guild form by the
/// board's kind, the own standing, and the way to the board's awards and its explanation.
class CCChampionWealthRank : public UIer {
public:
    CCChampionWealthRank(CCChampionCom* ctrler, int rankType);

    /// Of the board's kind, `rankType` mod 1000: below 3 a personal board, 3 and above a guild's.
    static bool isPersonal(int kind) { return kind < 3; }

private:
    void fillRow(Node& row, const RankEntry& entry, int index);

    int rankType_;
    int kind_;
    int ownRank_ = 0;
    ScrollViewListControlorV<RankEntry> rows_;
};
