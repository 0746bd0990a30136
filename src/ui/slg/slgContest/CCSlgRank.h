#pragma once

#include "ui/common/UIer.h"
#include "ui/rank/RankBoard.h"
#include "util/component/ScrollViewListControlorV.h"

/// A contest board of a fairy land (1000 × land + kind): the podium and list of a personal board, or the list of the
/// guild board, with the own place, as the 23000 reply that opened it gave them.
class CCSlgRank : public UIer {
public:
    explicit CCSlgRank(int rankType);

    int kind() const { return rankType_ % 1000; }
    bool isGuildBoard() const;
    /// The own place as shown: the number, or "not ranked" from 99999 up.
    static std::string placeText(int rank);

    static constexpr double kUntitledRaise = 10;

private:
    void fillPodium(const std::vector<RankEntry>& podium);
    void fillPersonRow(Node& row, const RankEntry& entry);
    void fillLeagueRow(Node& row, const RankEntry& entry);

    int rankType_ = 0;
    RankBoard board_;
    ScrollViewListControlorV<RankEntry> persons_;
    ScrollViewListControlorV<RankEntry> leagues_;
};
