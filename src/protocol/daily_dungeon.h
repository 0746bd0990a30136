#pragma once

#include "protocol/Command.h"
#include "protocol/dungeon.h"

/// What both ends of the daily dungeons name by number.
namespace DailyDungeonRule {
/// The VIP privilege {kind, sub-kind} that allows buying challenges of a group, and the shop's goods whose prices, by
/// purchase, are those of the day's bought challenges.
inline constexpr std::pair kBuyPrvge{6, 1};
inline constexpr int kBuyPriceGoods = 996;
}  // namespace DailyDungeonRule

/// The player's standing in one daily group that is open today.
struct DailyDupInfo {
    int id = 0;
    /// Difficulties 1 to `thru_num` are passed.
    int thru_num = 0;
    /// Challenges left today.
    int left_time = 0;
    /// Challenges bought today.
    int buy_time = 0;
    FIELDS(id, thru_num, left_time, buy_time)
    bool operator==(const DailyDupInfo&) const = default;
};

/// The groups open today, and those that open tomorrow.
struct s2c_daily_dup_data {
    int code = 0;
    std::optional<std::vector<DailyDupInfo>> daily_dup_info = {};
    std::optional<std::vector<int>> dup_ids_tmr = {};
    FIELDS(code, daily_dup_info, dup_ids_tmr)
};

/// One group's standing changed.
struct s2c_daily_dup_update {
    int code = 0;
    std::optional<DailyDupInfo> daily_dup = {};
    FIELDS(code, daily_dup)
};

namespace cmd {
/// {0}
inline constexpr Command<s2c_daily_dup_data> DailyDupData{22020};
inline constexpr Command<s2c_daily_dup_update> DailyDupUpdate{22021};
/// {play: 0 skipped, 1 played; group; difficulty; counted help records}
inline constexpr Command<CodeReply> DailyDupChallenge{22022};
/// {group}
inline constexpr Command<CodeReply> DailyDupAddTimes{22023};
/// {group, difficulty}
inline constexpr Command<s2c_dungeon_wipe_out> DailyDupWipeOut{22024};
}  // namespace cmd
