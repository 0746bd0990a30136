#pragma once

#include "protocol/tavern.h"
#include "server/Player.h"

namespace server {

/// The atlas rewards that a player has taken.
struct Atlas {
    std::set<int> singles;
    std::set<int> combinations;
    FIELDS(singles, combinations)
};

/// Announced after a claim, which has made every attendant stronger.
struct AtlasClaimed {
    AtlasKind kind;
    int id;
};

/// Lets the draw pools add their timers and counters to the tavern's data.
struct GatherTavernData {
    s2c_tavern_data& data;
};

s2c_tavern_data tavernDataOf(Player& player);

/// The initiative that the atlas gives to a line-up as a whole.
int64_t atlasUpperHand(const Player& player);

}  // namespace server
