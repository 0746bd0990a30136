#pragma once

#include <cstdint>

#include "engine/core/Saturating.h"

/// The rank boards, as the server numbers them: a board's type is the `tid` of its `RankConfig` row. Boards that only
/// their own features ask for (the seven-day days from 101, ranked activities, guild and contest boards) go by number.
enum class E_RANK_TYPE {
    POWER = 2,
    DH = 3,
    AttendantCount = 4,
    AttendantLevel = 5,
    ACH = 6,
    DUNGON_DUP = 7,
    BOW = 8,
    TALISMAN = 16,
    BOW_SS_DAILY = 18,
    BOW_SS_WEEKLY = 19,
    GHOST_DUP = 20,
    MONSTER_DUP = 21,
    MONSTER_II_DUP = 22,
    /// The cave; the rank view opens on it when it is given no board.
    DONGFU = 23,
    /// A world-map contest's board is 1000 × land id + kind.
    SLG_CONTEST = 1000,
};

/// The kinds of a contest board.
enum class E_SLG_CONTEST_RANK { ATTACKERS = 1, DEFENDERS = 2, GUILDS = 3 };

/// Boards that other features ask for by number.
namespace RankBoards {
/// The first of the seven-day event's daily boards.
inline constexpr int kSevenDayFirst = 101;
inline constexpr int kDevilInvasionGuilds = 500;
inline constexpr int kGuildTokens = 501;
/// A world-map contest's board of the given kind; a land id beyond what a board's number holds names no other board.
constexpr int contest(int64_t land, E_SLG_CONTEST_RANK kind) {
    return clampedTo<int>(land * int64_t(E_RANK_TYPE::SLG_CONTEST) + int64_t(kind));
}
}  // namespace RankBoards
