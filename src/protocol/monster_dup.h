#pragma once

#include "protocol/Command.h"
#include "protocol/dungeon.h"

/// The monster dungeon's standing; a failed reply carries the code alone.
struct s2c_monster_dup_data {
    int code = 0;
    /// The highest floor passed, 0 for none.
    std::optional<int> mk_id = {};
    /// Sweeps left.
    std::optional<int> fast_times = {};
    FIELDS(code, mk_id, fast_times)
};

namespace cmd {
/// {0}
inline constexpr Command<s2c_monster_dup_data> MonsterDupData{22155};
/// {floor}: one sweep of the highest passed floor.
inline constexpr Command<s2c_dungeon_wipe_out> MonsterDupSweep{22156};
/// {play: 0 skipped, 1 played; floor; counted help records}
inline constexpr Command<CodeReply> MonsterDupFight{22157};
}  // namespace cmd
