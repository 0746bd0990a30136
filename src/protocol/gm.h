#pragma once

#include "protocol/Command.h"

// The developers' server commands.

using s2c_gm = CodeReply;

namespace GmCode {
/// The server's own development setting does not allow GM commands.
inline constexpr int NotAllowed = 11080001;
inline constexpr int UnknownCommand = 11080002;
inline constexpr int BadArguments = 11080003;
}  // namespace GmCode

namespace cmd {
/// {the command's words, joined by single blanks}
inline constexpr Command<s2c_gm> Gm{11080};
}  // namespace cmd
