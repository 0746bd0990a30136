#pragma once

#include "lib/BaseCom.h"
#include "protocol/deploy.h"
#include "types/TeamType.h"

/// Forms teams for hunts on the world map.
class CCTeamCom : public BaseCom {
public:
    void checkOpenTeamView(E_TEAM_TYPE type, std::optional<int> targetPos = {});
    void reqTeamOpt(E_TEAM_OPT opt, int64_t teamId = 0, int from = 0);
    void reqTeamList();
    bool checkTeamBtnRed() const;
    void reqSendChat(const std::string& text);
    bool isInTeam(E_TEAM_TYPE type) const;
    /// The own player leads a team of that kind.
    bool isTeamLeader(E_TEAM_TYPE type) const;
    /// The team of that kind takes no more members.
    bool isTeamLocking(E_TEAM_TYPE type) const;
    /// Fetches the formation of the team mate at that position in the team.
    void reqLookFormation(int position, Task done = {});
    /// The formation last fetched.
    std::optional<rec_fight_opponent> getCurLookTroopInfo() const;
};
