#pragma once

#include "protocol/Command.h"
#include "protocol/ContentParam.h"

/// A message for the banner that scrolls across the main screen.
struct s2c_marquee_msg {
    /// "[1]" stands for the first of `param`, "[012]" for an emoji.
    std::string content;
    std::vector<ContentParam> param;
    int64_t send_time = 0;
    /// 1: it goes before the ordinary ones.
    int import_flag = 0;
    FIELDS(content, param, send_time, import_flag)
};

namespace cmd {
inline constexpr Command<s2c_marquee_msg> MarqueeMsg{19100};
/// Withdraws the ordinary messages that still wait.
inline constexpr Command<CodeReply> MarqueeClear{19101};
}  // namespace cmd
