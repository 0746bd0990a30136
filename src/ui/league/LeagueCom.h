#pragma once

#include "lib/BaseCom.h"

/// Asks the server about guilds, and opens their views.
class LeagueCom : public BaseCom {
public:
    void openLeague();
    void openLeagueDonateUI();
    void openLeagueShortInfo(int64_t leagueId);
    void reqPlayerLeagueData(Task done = {});
    void reqLeagueData(int64_t leagueId = 0, Task done = {});
    void reqToGetLeagueSkill();
    /// Finds the area of the guild's gathering place; absent when there is nowhere to move to.
    void useLeagueMoveCastleItem(Callback<void(std::optional<int> areaId)> found);
    void reqLeagueInvitebc(const std::string& text, Task done = {});
    void openLeagueSearchUI(int mode = 1);
    void inviteToJoinLeague(const std::vector<int64_t>& players);
    /// Lends an attendant to the guild, or with 0 withdraws it; `done` hears the code whatever it is.
    void reqLeagueHelp(int tid, Done done = {});
    void reqGetLeagueHelpInfo(Task done = {});
};
