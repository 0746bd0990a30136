#pragma once

#include "engine/core/Saturating.h"

// A level, star, stage or step as a reply carries it may stand anywhere in its type's range; the one before it and the
// one after it stay at the end of the range that they would pass.

/// The level before `level`: what a screen shows as the old one after a rise, and a level's place in a list that
/// starts at the first.
constexpr int levelBefore(int level) {
    return saturatingSub(level, 1);
}

/// The level after `level`: the next that a player can reach.
constexpr int levelAfter(int level) {
    return saturatingAdd(level, 1);
}
