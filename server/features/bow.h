#pragma once

#include "server/Player.h"

namespace server {

/// The player's ladder place; 0 for none.
int ladderPlaceOf(Player& player);

}  // namespace server
