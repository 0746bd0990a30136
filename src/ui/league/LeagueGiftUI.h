#pragma once

#include "protocol/league.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// The gift boxes held, newest first, with their countdowns; the gift level of the guild's score and the big gift
/// now filling. Open one or all. Every 0.2 s the visible rows' countdowns are written again, and nothing else.
class CCLeagueAwardBox : public UIer {
public:
    explicit CCLeagueAwardBox(BaseCom* ctrler);

    void refreshView();
    const std::vector<LeagueGiftData>& getShownList() const { return m_list; }

private:
    void fillRow(Node& row, const LeagueGiftData& box);
    void showCountdown(Node& row, const LeagueGiftData& box);
    void onConfirm();
    void openBuyTip();

    std::vector<LeagueGiftData> m_list;
    ScrollViewListControlorV<LeagueGiftData> m_boxes;
    /// While set, rows are rebound for their countdowns alone.
    bool m_bCountdownOnly = false;
};

/// The gifts that reached the player, in the order the server gives them; a snapshot.
class CCLeagueAwardRecord : public UIer {
public:
    CCLeagueAwardRecord(BaseCom* ctrler, std::vector<rec_league_gift_log> log);

private:
    void fillRow(Node& row, const rec_league_gift_log& entry);

    ScrollViewListControlorV<rec_league_gift_log> m_entries;
};

/// The gift level that a score reaches: the first whose upper bound is above it, else the last; and the larger of its
/// bounds, shown as the level's mark. {0, 0} without levels.
std::pair<int, int64_t> leagueGiftLevelOf(int64_t score);
