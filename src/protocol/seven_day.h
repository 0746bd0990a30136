#pragma once

#include "protocol/Command.h"

/// The seven-day event: the server's open day, the player's points and the point awards claimed.
struct s2c_seven_day_data {
    int code = 0;
    int open_date = 1;
    int point = 0;
    std::vector<int> got_list;
    FIELDS(code, open_date, point, got_list)
};

namespace SevenDayCode {
inline constexpr int NoSuchAward = 21101001;
inline constexpr int NotEnoughPoints = 21101002;
inline constexpr int AlreadyClaimed = 21101003;
inline constexpr int EventOver = 21101004;
}  // namespace SevenDayCode

namespace cmd {
/// {0}; answered, and pushed whenever the points or the open day change.
inline constexpr Command<s2c_seven_day_data> SevenDayData{21100};
/// {award id}
inline constexpr Command<CodeReply> SevenDayAward{21101};
/// Pushed when the event ends: its pages close.
inline constexpr Command<NoReply> SevenDayEnd{21102};
}  // namespace cmd
