#pragma once

#include <map>
#include <set>

#include "protocol/mystery.h"

namespace server {

/// One dungeon's progress.
struct MysteryRecord {
    int score = 0;
    int thru = 0;
    std::vector<int> score_detail;
    FIELDS(score, thru, score_detail)
};

/// The exploration dungeons of a player.
struct MysteryProgress {
    /// The wire's spelling: 0 when none runs.
    int runing_id = 0;
    std::map<int, MysteryRecord> records;
    std::set<int> got_boxes;
    /// The running dungeon's state, as 32102 gives it.
    MysteryDupState run;
    /// Per dungeon, the best stars of each monster beaten, by its logic id, over every run; a monster beaten with
    /// three stars is not fought again.
    std::map<int, std::map<int64_t, int>> kill_stars;
    /// The running dungeon's node states, which a figure stepping on the node takes: node to {state, steps}.
    std::map<int, std::vector<int>> node_states;
    /// The instructions of the running dungeon that the server has performed, each once.
    std::vector<int64_t> performed;
    /// The version of the running dungeon's tables that its run follows: the dungeon's `version` at entry, raised to
    /// the tables' own once the load has moved a run of older ones onto them. 0, as in runs saved before it was kept,
    /// is older than any.
    int run_version = 0;
    FIELDS(runing_id, records, got_boxes, run, kill_stars, node_states, performed, run_version)
};

/// Announced when an exploration dungeon is passed, each time.
struct MysteryPassed {
    int dungeonId = 0;
};

}  // namespace server
