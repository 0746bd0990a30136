#pragma once

#include "server/Player.h"

namespace server {

/// The GM command "set god true" has made the player a god, for whom every function is open.
bool isGod(Player& player);

}  // namespace server
