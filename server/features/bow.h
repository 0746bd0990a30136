#pragma once

#include "server/Player.h"

namespace server {

/// The player's ladder place; 0 for none.
int ladderPlaceOf(Player& player);
/// The player's season-arena score, as 26001 tells it.
int64_t seasonScoreOf(Player& player);
/// Sets the player's season-arena score, and the arena board's with it; a negative one counts as 0.
void setSeasonScore(Player& player, int64_t score);
/// Sets the highest round of the debate that the player has won, up to which a round may be fought without its
/// playback, and tells the client.
void setDebateBestRound(Player& player, int round);

}  // namespace server
