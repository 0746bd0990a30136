#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "config/SystemParamConfig.h"
#include "protocol/team.h"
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

/// The world-map troop that the team hunts' tests send.
inline constexpr int kHuntingTroop = 1;

/// Readies the player for a team hunt: it holds the hunt's cost, and its hunting troop takes its five strongest
/// attendants, or with `weakest` only its weakest, brought down to level 1.
inline void readyTroopForAHunt(server::Player& who, bool weakest) {
    who.grant(systemParam<AttrList>(kTeamCostParam), E_SOURCE::INIT);
    std::vector<int>& attendants = who.state<server::LineUps>().troops[kHuntingTroop].attendants;
    std::ranges::fill(attendants, 0);
    const std::vector<int> owned = server::strongestAttendants(who);
    ASSERT_GE(owned.size(), attendants.size()) << "the troop takes five attendants";
    if (weakest) {
        attendants.front() = owned.back();
        who.state<server::Attendants>().owned.at(owned.back()).level = 1;
    } else {
        std::copy_n(owned.begin(), attendants.size(), attendants.begin());
    }
}
