#pragma once

#include <algorithm>

#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "types/DeployType.h"

/// Places the player's five strongest attendants as the line-up of that kind, or with `weakest` only the weakest.
inline void placeStrongestOrWeakest(server::Player& who, E_DEPLOY_TYPE kind, bool weakest) {
    server::LineUp lineUp;
    const std::vector<int> strongest = server::strongestAttendants(who, 5);
    if (weakest)
        lineUp.attendants.at(0) = server::strongestAttendants(who).back();
    else
        std::copy(strongest.begin(), strongest.end(), lineUp.attendants.begin());
    server::placeLineUp(who, int(kind), lineUp);
}
