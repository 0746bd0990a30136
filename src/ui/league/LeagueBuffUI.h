#pragma once

#include "ui/common/UIer.h"
#include "ui/league/LeagueDB.h"

/// One effect of a job buff: its icon on the level's frame, its name and what it does. A tap closes it.
class CCLeagueBuffView : public UIer {
public:
    CCLeagueBuffView(BaseCom* ctrler, int buffId, int effectIndex);
};

/// Every buff level of a member's job, the member's own marked, each measured against the player's own activity.
/// Built once; the panel takes the height of its lines on the next frame.
class CCLeagueCurrBuffDescUI : public UIer {
public:
    CCLeagueCurrBuffDescUI(BaseCom* ctrler, LeagueMemberData member);

    const LeagueMemberData& getData() const { return m_data; }

private:
    void showList();

    LeagueMemberData m_data;
};
