#pragma once

#include "lib/BaseCom.h"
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
};
