#pragma once

// The stars of a won fight, by the share of its HP that the attacking side has left at the end. The result screen
// shows them and the server keeps them (an elite section's, an exploration monster's), so both count them here.

#include <cstdint>

/// Side a's share of its HP left at the end: a fraction with two decimals, truncated, as the result screen shows it.
/// 0 when the record holds no HP at all.
double hpShareLeft(int64_t leftHp, int64_t lostHp);
/// The stars of that share: 3 from the second threshold of `SystemParamConfig` 242 (percent) on, 2 from the first,
/// else 1.
int starsOfShare(double share);
/// The share of HP left, in percent, from which a won fight earns so many stars (2 or 3); 0 for any other count.
double starThreshold(int stars);
/// The stars of a won fight with that HP left and lost.
int battleStars(int64_t leftHp, int64_t lostHp);
