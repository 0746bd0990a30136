#pragma once

#include "protocol/team.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// Where a player in no group team finds one to join, or makes one: the open teams of a kind with their leaders,
/// sizes and target levels, the applications, a filter that hides full teams, and the create button.
class CCMakeTeamView : public UIer {
public:
    CCMakeTeamView(BaseCom* ctrler, E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM, int targetPos = 0);

    void changePage(E_TEAM_TYPE type);
    void refreshList();
    void refresh() override;

private:
    std::string getSelectKey() const;
    void updateItem(Node& row, const TeamListInfo& team);
    void setFilter(bool on);
    void createTeam();

    E_TEAM_TYPE teamType_;
    int targetPos_;
    bool cbCkecked_ = false;
    ScrollViewListControlorV<TeamListInfo> rows_;
};
