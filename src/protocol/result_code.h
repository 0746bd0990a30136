#pragma once

/// The general rows of `MsgConfig` that many features answer with; a feature's own codes stand beside its commands.
namespace ResultCode {
inline constexpr int Ok = 0;
inline constexpr int Failed = 1;
inline constexpr int NoSuchPlayer = 2;
inline constexpr int NotAFriend = 3;
inline constexpr int CoolingDown = 4;
inline constexpr int TooLong = 5;
inline constexpr int NotOpen = 6;
inline constexpr int BadLineUp = 7;
inline constexpr int TooFast = 8;
inline constexpr int LacksItems = 100;
inline constexpr int LacksGold = 101;
inline constexpr int LacksSilver = 102;
inline constexpr int LacksMaterials = 103;
inline constexpr int SoldOut = 104;
inline constexpr int RankTooLow = 105;
inline constexpr int LevelTooLow = 106;
inline constexpr int LevelIsFull = 110;
inline constexpr int NoLineUp = 111;
inline constexpr int AlreadyClaimed = 118;
inline constexpr int ProgressTooLow = 121;
inline constexpr int BagIsFull = 123;
/// A perk that a VIP level or the cave's level opens, and the player has neither.
inline constexpr int PerkLocked = 124;
}  // namespace ResultCode
