#pragma once

// The players' tower runs, for the features and tests that look at them.

#include "protocol/ghost_dup.h"
#include "server/Player.h"
#include "server/features/attendant.h"

namespace server {

/// The current card draw.
struct GhostDraw {
    int type = 0;
    std::vector<int> ids;
    int change_times = 0;
    int view_times = 0;
    bool previewed = false;
    FIELDS(type, ids, change_times, view_times, previewed)
};

/// A player's tower: the run that is going, its lent pool, and what outlasts runs.
struct GhostTower {
    int floor = 0;
    int state = 0;
    std::map<int, int> queue;
    int maxFloor = 0;
    int relived = 0;
    std::vector<Attendant> attendants;
    std::vector<TalismanWireRecord> talismans;
    GhostDraw draw;
    std::vector<int> claimed;
    int best = 0;
    FIELDS(floor, state, queue, maxFloor, relived, attendants, talismans, draw, claimed, best)
};

/// Tells the client of the run as it stands.
void pushGhostRun(Player& player);

}  // namespace server
