#pragma once

#include "ui/common/UIer.h"
#include "ui/league/LeagueDB.h"

/// One member's card, with what the viewer's job may do to them: promote, demote, expel, or quit on the own card.
/// A snapshot of the record it was opened with.
class LeagueMemberDetailUI : public UIer {
public:
    LeagueMemberDetailUI(BaseCom* ctrler, LeagueMemberData member);

    const LeagueMemberData& getData() const { return m_data; }

private:
    void onAction(E_LEAGUE_PRIVILEGE_TYPE action);

    LeagueMemberData m_data;
};
