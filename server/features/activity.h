#pragma once

#include "server/Player.h"

namespace server {

/// The attendant that the player chose in the four-pick-one activity; 0 before a choice.
int& fourPickOneOf(Player& player);

}  // namespace server
