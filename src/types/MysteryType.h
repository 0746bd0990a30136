#pragma once

/// The exploration dungeon in which a new player begins.
inline constexpr int NEW_PLAYER_MYSTERY_ID = 6;
