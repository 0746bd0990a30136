#pragma once

#include "protocol/Command.h"

/// The championship takes the ladder's first places, and players who hold no place (0).
inline constexpr int kChampionSignPlaces = 32;
inline constexpr bool maySignUpForChampionship(int ladderPlace) {
    return ladderPlace <= kChampionSignPlaces;
}

namespace cmd {
/// {0}: signs the player up for the championship. Its reply is read only for its code.
inline constexpr Command<CodeReply> ChampionSign{26060};
}  // namespace cmd
