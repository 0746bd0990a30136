#pragma once

// The home city, for the features that its buildings feed.

#include "protocol/slg.h"
#include "server/Player.h"

namespace server {

/// The world parameters that the player's buildings add up to (command 31025).
s2c_slg_params worldParamsOf(Player& player);

}  // namespace server
