#pragma once

#include <algorithm>
#include <vector>

#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/player.h"

/// Puts the player and the rival into one guild, the rival lending its strongest attendant that the player's main
/// line-up lacks; gives that attendant. Run it inside `arrange`, and log in again for the client to hear of it.
inline int guildMateLends(server::Player& me, server::Player& rival, int64_t guild) {
    server::setLeague(me, guild);
    server::setLeague(rival, guild);
    const std::vector<int> own = server::lineUpOf(me, 0).attendants;
    int lent = 0;
    for (const int tid : server::strongestAttendants(rival)) {
        if (lent == 0 && std::ranges::count(own, tid) == 0) lent = tid;
    }
    server::lendAttendant(rival, lent);
    return lent;
}
