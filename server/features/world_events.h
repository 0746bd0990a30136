#pragma once

// What each player keeps of the world's timed features: the treasure hunt and its pending event, the boxes, the
// compass's uses, likes and the contest's lands.

#include <map>

#include "protocol/slg.h"
#include "server/Player.h"

namespace server {

/// What a player keeps of the world's timed features.
struct WorldKeepsakes {
    s2c_slg_treasure_map treasure{.type = TREASURE_MAP_ITEM_TYPE(0)};
    s2c_slg_treasure_event event;
    int boxesToday = 0;
    int64_t boxDay = 0;
    AttrList worldBox;
    int mineTracks = 0;
    int monsterTracks = 0;
    int64_t trackDay = 0;
    SLG_MON_INVADE_STATE invadeState = SLG_MON_INVADE_STATE::FAIl0;
    FIELDS(treasure, event, boxesToday, boxDay, worldBox, mineTracks, monsterTracks, trackDay, invadeState)
};

/// The player's keepsakes, with the day's counters started anew on a new day.
WorldKeepsakes& keepsakesOf(Player& player);

/// Puts awards into the world treasure box; what names the same thing adds up. An empty box that gains tells an
/// online player that a box is there, once: while it stays unclaimed, further gains say nothing.
void fillWorldBox(Player& player, const AttrList& awards);

}  // namespace server
