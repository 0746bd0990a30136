#pragma once

// The monster dungeon's standing of a player, for the features and tests that read it.

#include "server/Player.h"

namespace server {

/// Sweeps granted each day; unused ones do not pile up beyond it.
inline constexpr int kMonsterDungeonSweeps = 3;

/// The highest floor passed and the sweeps left.
struct MonsterDungeon {
    int mk_id = 0;
    int fast_times = kMonsterDungeonSweeps;
    FIELDS(mk_id, fast_times)
};

}  // namespace server
