#pragma once

#include "protocol/Command.h"

struct s2c_spec_msg_handle {
    int code = 0;
    FIELDS(code)
};

namespace cmd {
/// {1}: the player is back from a battle or at home.
inline constexpr Command<s2c_spec_msg_handle> SpecMsgHandle{11070};
}  // namespace cmd
