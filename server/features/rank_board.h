#pragma once

// The rank boards, which the server works out from the players whenever they are asked for.

#include "server/Player.h"

namespace server {

/// Sets the player's score on a board whose value no other feature keeps (achievements, the arena, the ladder and
/// the first monster dungeon), so that the feature that earns it may post it.
void setBoardScore(Player& player, int boardType, int64_t score);
/// The score last posted with `setBoardScore`; 0 for none.
int64_t boardScore(Player& player, int boardType);

}  // namespace server
