#pragma once

#include "protocol/Command.h"

struct s2c_spec_msg_handle {
    int code = 0;
    FIELDS(code)
};

namespace cmd {
/// {1}: asks for the messages that were held back during a battle.
inline constexpr Command<s2c_spec_msg_handle> SpecMsgHandle{11070};
}  // namespace cmd
