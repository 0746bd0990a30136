#pragma once

// The main dungeon's progress, for the features that read it.

#include <set>

#include "protocol/dungeon.h"
#include "server/Player.h"

namespace server {

/// A player's progress along the main line.
struct DungeonProgress {
    int beat_id = 0;
    int q_times = 0;
    /// Whose output accrues.
    int idle_section = 0;
    /// Idle output accrues from this second on.
    int64_t off_time = 0;
    std::map<int, rec_hard_dup> elite;
    int losses = 0;
    /// The chapters whose box has been claimed.
    std::set<int> boxes;
    FIELDS(beat_id, q_times, idle_section, off_time, elite, losses, boxes)
};

/// The highest section beaten; 0 before the first.
int beatenSection(Player& player);

}  // namespace server
