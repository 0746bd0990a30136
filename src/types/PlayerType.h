#pragma once

/// The lowest cultivation rank.
inline constexpr int InitDhId = 100;

namespace Gender {
/// The role has yet to be created.
inline constexpr int NotChosen = 0;
inline constexpr int Male = 1;
inline constexpr int Female = 2;
}  // namespace Gender

/// The red marks that the server keeps for a player.
enum class E_PLAYER_RED_TYPE { DH_REWARDS = 1, PRAY = 2, LEAGUE_JOINED = 14, YULING_RESET = 15 };
