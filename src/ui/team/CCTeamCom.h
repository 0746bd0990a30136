#pragma once

#include "lib/BaseCom.h"
#include "types/TeamType.h"

/// Forms teams for hunts on the world map.
class CCTeamCom : public BaseCom {
public:
    void checkOpenTeamView(E_TEAM_TYPE type, std::optional<int> targetPos = {});
};
