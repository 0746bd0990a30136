#pragma once

// The main dungeon's progress, for the features that read it.

#include <map>
#include <set>

#include "protocol/dungeon.h"
#include "server/Player.h"

namespace server {

/// What a fight changed, held back until the player has left the battle.
struct PendingResult {
    bool active = false;
    /// The section passed for the first time, or 0.
    int pass = 0;
    /// The elite section whose record changed, or 0.
    int elite = 0;
    int64_t battleId = 0;
    FIELDS(active, pass, elite, battleId)
};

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
    PendingResult pending;
    FIELDS(beat_id, q_times, idle_section, off_time, elite, losses, boxes, pending)
};

/// The winning clears of each section that can be replayed, the weakest line-up first.
struct DungeonClears {
    std::map<int, std::vector<rec_strategy>> bySection;
    FIELDS(bySection)
};

/// Announced when a section of the main line is passed for the first time.
struct DungeonCleared {
    int section = 0;
};

/// Announced when an elite section has earned more stars.
struct EliteStarsRaised {
    int section = 0;
};

/// The highest section beaten; 0 before the first.
int beatenSection(const Player& player);

}  // namespace server
