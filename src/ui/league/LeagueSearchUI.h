#pragma once

#include "protocol/league.h"
#include "ui/common/UIer.h"

/// Searching a guild by name (the list views mark and reach it), or a player by name.
class LeagueSearchUI : public UIer {
public:
    enum State { LEAGUE = 1, FRIEND = 2 };

    LeagueSearchUI(BaseCom* ctrler, int mode = LEAGUE);

    void onBtnComfirmClicked();

private:
    void setTip(const std::string& text);

    int m_cur_state = LEAGUE;
};

/// Whether the player meets a guild's conditions, as both short views show them.
struct LeagueConditionCheck {
    bool powerMet = false;
    bool rankMet = false;
    /// The required rank, raised to the lowest rank when it is below it.
    int requiredRank = 0;
};
LeagueConditionCheck checkLeagueCondition(LeagueShortInfo& info);

/// A guild's name, leader, announcement and conditions, from a list item's tips button.
class LeagueConditionDetailUI : public UIer {
public:
    LeagueConditionDetailUI(BaseCom* ctrler, LeagueShortInfo info);

private:
    LeagueShortInfo m_data;
};

/// A guild as a stranger sees it, from a chat invitation link: apply or withdraw here.
class CCLeagueDetailUI : public UIer {
public:
    CCLeagueDetailUI(BaseCom* ctrler, LeagueShortInfo info);

    void updateView();
    void updateBtnState();
    const LeagueShortInfo& getData() const { return m_DeatailData; }

private:
    void onApply();

    LeagueShortInfo m_DeatailData;
};
