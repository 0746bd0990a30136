#pragma once

// The home city, for the features that its buildings and soldiers feed.

#include "protocol/slg.h"
#include "server/Player.h"

namespace server {

/// The world parameters that the player's buildings and techs add up to (command 31025).
s2c_slg_params worldParamsOf(Player& player);

/// Whether a building of that id produces a resource.
bool isProducer(int buildingId);

/// The soldiers that wait at home.
int64_t homeSoldiersOf(Player& player);
/// Takes up to `wanted` soldiers from home, for a troop; pushes the new count and gives what it took.
int64_t takeHomeSoldiers(Player& player, int64_t wanted);

}  // namespace server
