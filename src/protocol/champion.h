#pragma once

#include "protocol/Command.h"

namespace cmd {
/// {0}: signs the player up for the championship. Its reply is read only for its code.
inline constexpr Command<CodeReply> ChampionSign{26060};
}  // namespace cmd
