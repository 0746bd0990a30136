#pragma once

#include <optional>

#include "ui/common/UIer.h"
#include "ui/league/LeagueDB.h"

/// The ranking of all guilds and the invitations received; a player without a guild applies, withdraws and answers
/// here. `LeagueListUIPage` is the ranking alone, inside the guild's info view.
class LeagueListUI : public UIer {
public:
    enum State { RANK = 1, INVITE = 2 };

    LeagueListUI(BaseCom* ctrler, int mode = RANK);

    /// Empties the list and fills it anew; the empty-list notes are decided here alone.
    void showView();
    /// Re-fills the items in place, so that the list holds exactly one item per record in record order.
    void updateItems();
    /// Marks the guild found by a search and brings its item to the top of the list.
    void searchBack(int64_t leagueId);

    int getState() const { return m_cur_state; }
    std::optional<int64_t> getSelectedLeague() const { return m_cur_selected_league_id; }

protected:
    /// For the page: a layout of its own, fitted to the panel it is put in.
    LeagueListUI(BaseCom* ctrler, std::string_view layout);
    void setUp();

    const std::vector<LeagueListEntry>& records() const;
    void updateBtnState();
    void initItemWithData(Node& item, const LeagueListEntry& entry, int position);

    int m_cur_state = RANK;
    std::optional<int64_t> m_cur_selected_league_id;
    /// What each item shows, by position.
    std::vector<LeagueListEntry> m_item_records;
};

/// The guild ranking as a page of the guild's info view: no tabs and no close button.
class LeagueListUIPage : public LeagueListUI {
public:
    explicit LeagueListUIPage(BaseCom* ctrler);

protected:
    void onEnter() override;
};
