#pragma once

#include "protocol/Command.h"

/// Today's monthly sign-in: the sign day, the claims made today (0 to 2; absent counts as 1) and whether a recharge
/// has unlocked the second claim.
struct s2c_daily_sign {
    int code = 0;
    int sign_day = 1;
    std::optional<int> got_award;
    int recharged = 0;
    FIELDS(code, sign_day, got_award, recharged)
};

namespace DailySignCode {
inline constexpr int AlreadySigned = 21106001;
inline constexpr int NeedsRecharge = 21106002;
}  // namespace DailySignCode

namespace cmd {
/// {0}; answered, and pushed when the day or the recharge changes it.
inline constexpr Command<s2c_daily_sign> DailySignInfo{21105};
/// {0}: claims today's first reward, or its second after a recharge.
inline constexpr Command<CodeReply> DailySignGet{21106};
}  // namespace cmd
