#pragma once

#include <map>

#include "lib/BaseCom.h"
#include "types/RankType.h"
#include "ui/rank/RankBoard.h"

/// The rank boards as the server last gave them, and the player's own place on each. Every board of the rank view is
/// there from the start, empty, so that its tab shows before it is asked for.
class RankDB : public BaseCom {
public:
    RankDB();
    /// Logout: the own places and standings belong to the account, so the boards go back to their empty start.
    void clear() override;

    /// A reply that the server refused changes nothing.
    void onProtocol(int boardType, const s2c_rank_list& reply);
    void onProtocol(int boardType, const s2c_rank_mine& reply);

    /// Null for a board that is neither a tab of the rank view nor answered.
    const RankBoard* getRankInfoByType(int boardType) const;
    /// The last own place that either request gave; 0 when none is known. 0 and 99999 both mean no place.
    int getMyRank(int boardType) const;
    int getMyRank(E_RANK_TYPE boardType) const { return getMyRank(int(boardType)); }
    /// The text for no place at 0, else the place.
    static std::string getRankName(int place);
    /// The boards that the rank view lists today, by their order.
    std::vector<const RankBoard*> getRankList() const;
    bool isShowRank(int boardType) const;
    /// From 1; 1 for a board that is not listed today.
    int getRankListIndex(int boardType) const;

private:
    void prefill();
    void initRankList(int boardType, const s2c_rank_list& reply);
    void initMyRank(int boardType, const s2c_rank_mine& reply);

    std::map<int, RankBoard> m_rank_list;
    std::map<int, int> m_my_rank;
};
