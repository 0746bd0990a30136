#pragma once

#include "protocol/team.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// Fills the free seats of the player's group team: online mutual friends to invite, and, for the leader, the
/// applications to agree to or reject.
class CCTeamInvite : public UIer {
public:
    enum Page { FriendList = 1, ApplyList = 2 };

    CCTeamInvite(BaseCom* ctrler, E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM, int page = FriendList);

    void changePage(int page);
    void refreshList();
    void refresh() override { refreshList(); }
    /// False, with "mk_team_tip19" when asked, while the team is full.
    bool checkHasPosToJion(bool showTip) const;
    void onBtnOpt();

private:
    void updateItem(Node& row, const TeamApplyEntry& player);

    E_TEAM_TYPE teamType_;
    int page_ = FriendList;
    ScrollViewListControlorV<TeamApplyEntry> rows_;
};
