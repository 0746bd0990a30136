#pragma once

// The rank boards, which the server works out from the players whenever they are asked for.

#include "protocol/rank_board.h"
#include "server/Player.h"

namespace server {

/// A board that another feature ranks (the contest's boards, say): announced to the asking player, and answered by
/// the feature that keeps its scores, best first. `self` is the asker's own entry, with its place, 0 when unranked.
struct BoardQuery {
    int boardType = 0;
    bool& answered;
    std::vector<rec_rank_entry>& entries;
    rec_rank_self& self;
};

/// Sets the player's score on a board whose value no other feature keeps (achievements, the arena, the ladder and
/// the first monster dungeon), so that the feature that earns it may post it.
void setBoardScore(Player& player, int boardType, int64_t score);
/// The score last posted with `setBoardScore`; 0 for none.
int64_t boardScore(Player& player, int boardType);
/// The player's own place on a board, as 23001 tells it; 0 when unranked.
int boardPlace(Player& player, int boardType);

}  // namespace server
