#pragma once

#include <vector>

#include "server/Player.h"

namespace server {

/// The world areas whose total award the player has taken, for the area record (31151).
std::vector<int> takenAreaAwards(Player& player);

}  // namespace server
