#pragma once

// The perks that either a VIP level or the cave dwelling's level opens. A `SystemParamConfig` row lists the two
// levels, {cave level, VIP level, ...}; the client greys out or hides what the player lacks, and the server refuses
// it, both by this rule.

#include <cstddef>
#include <cstdint>

/// The rows that name such a perk.
namespace Perk {
/// The ladder's wipe-out of a place below the own.
inline constexpr int kLadderWipeOut = 185;
/// Skipping the playback of a fight: a daily dungeon's, the main dungeon's, the monster dungeon's (whose row adds
/// the levels that show the choice at all) and the debate's.
inline constexpr int kDailyDungeonSkip = 204;
inline constexpr int kMainDungeonSkip = 206;
inline constexpr int kMonsterDungeonSkip = 208;
inline constexpr int kDebateSkip = 209;
/// The season arena's double match.
inline constexpr int kDoubleMatch = 210;
/// Claiming every finished daily task and reached box at once.
inline constexpr int kClaimAll = 203;
}  // namespace Perk

/// Two levels, either of which opens a perk.
struct VipOrCave {
    int64_t caveLevel = 0;
    int64_t vip = 0;

    /// The levels of a row, from its value at `first` (the cave level) and the one after it (the VIP level). A row
    /// that lacks them asks for level 0, which everyone has.
    static VipOrCave ofParam(int parameter, size_t first = 0);
    /// Whether a player of that VIP level, whose cave stands at that level, has the perk.
    bool metBy(int64_t playerVip, int64_t playerCaveLevel) const;
};
