#pragma once

/// The item id of attendant spirit.
inline constexpr int SpitetItemId = 10226;

/// An attendant's role in a fight.
enum class E_ATTENDENT_TYPE { ATK = 1, MATK = 2, DEFENSE = 3, CONTROL = 4, DATK = 5 };

/// The tabs of the detail hub.
enum class E_ATTENDANT_DETAIL_TAB { INFO = 1, BREACH = 2, PELLET = 3, EQUIP = 4 };

/// The pages of the hub that can carry a red dot.
enum class E_ATTENDANT_RED_TYPE { PELLET = 1, LEVEL_UP = 2, BREACH = 3 };

/// A wash is paid with pellet items or with gold.
enum class WashKind { NORMAL = 0, HIGH_LEVEL = 1 };

/// The groups of recommended line-ups.
enum class LineupType { ROOKIE = 1, MAIN = 2, HIGH_LEVEL = 3, SPECIAL = 4 };

/// The two halves of the atlas.
enum class AtlasKind { Combination = 1, Single = 2 };

/// How far the player has come with an entry of the atlas.
enum class AtlasState { Taken = 0, Claimable = 1, Incomplete = 2 };
