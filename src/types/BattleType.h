#pragma once

#include <array>
#include <string_view>

#include "engine/core/Geometry.h"
#include "types/Code.h"

// The battle's shared vocabulary: sides, playback steps, speeds, damage kinds and results, buff states, barrage
// colours, actor timings and events.

/// The two sides of a fight; `ME` is the record's side a, drawn at the bottom.
enum class EBatSide { NONE = -1, ME = 1, ENEMY = 2 };

/// The other side; `NONE` stays `NONE`.
constexpr EBatSide BatSideOps(EBatSide side) {
    return side == EBatSide::ME ? EBatSide::ENEMY : side == EBatSide::ENEMY ? EBatSide::ME : EBatSide::NONE;
}

/// A side's place in the battle screen's per-side arrays: 1 for `ENEMY`, else 0.
constexpr int sideIndex(EBatSide side) {
    return side == EBatSide::ENEMY ? 1 : 0;
}

/// The order in which both sides are walked.
inline constexpr std::array AllSidesTab = {EBatSide::ME, EBatSide::ENEMY};

/// A side as it travels: 1 or 2, and anything else stays out of both.
constexpr EBatSide batSideOf(int value) {
    return value == 1 ? EBatSide::ME : value == 2 ? EBatSide::ENEMY : EBatSide::NONE;
}

/// Prefix of the battle screen's per-side widget keys.
inline constexpr std::string_view self_pre = "m_";
inline constexpr std::string_view enemy_pre = "e_";
constexpr std::string_view player_pre(EBatSide side) {
    return side == EBatSide::ENEMY ? enemy_pre : self_pre;
}

/// Who owns a side.
enum class EBatAttendType { PLAYER = 1, NPC = 2 };

/// The player's part in a record: attacker, defender or spectator.
enum class EBatRolePlay { ATK = 1, DEF = 2, OTHER = 3 };

/// Playback steps of a turn, and scales of cards and figures.
namespace BatConst {
inline constexpr int BatFirSkillStart = 2;
inline constexpr int BatLeaderFirStart = 4;
inline constexpr int BatEndFirAtkIdx = 7;
inline constexpr int BatSecSkillStart = 8;
inline constexpr int BatLeaderSecStart = 10;
inline constexpr int BatEndRoundIdx = 13;
/// A card lit for its attack, and one that flew to the centre.
inline constexpr double AtdHeadReadyFight = 1.125;
inline constexpr double HeadFightCenter = 2;
/// The background and the cards before the start sequence.
inline constexpr double PreStartRunAllScale = 1.2;
/// Each side's lead figure.
constexpr double PLAYER_SCALE(EBatSide side) {
    return side == EBatSide::ENEMY ? 0.34 : 0.7;
}
/// An attacking attendant's figure, before the model's own size.
constexpr double ROLE_SCALE(EBatSide side) {
    return side == EBatSide::ENEMY ? 0.45 : 0.5;
}
}  // namespace BatConst

/// Time scales of the battle clock.
namespace BatSpeed {
inline constexpr double SpeedOri = 1.2;
/// Also the speed of a player who never chose one.
inline constexpr double SpeedUp = 2;
inline constexpr double SpeedThree = 3;
/// The finish flash.
inline constexpr double SpeedSlow = 0.33;
/// An actor's hurt animation under the killing blow.
inline constexpr double SpeedKillSlow = 0.25;
}  // namespace BatSpeed

namespace BatSceneID {
/// The scene of a record that names none.
inline constexpr int DFT = 999999;
}  // namespace BatSceneID

/// Values of a dungeon section's `type` that the battle and the dungeon screens test.
enum class EBatDungeonType { MAIN_LINE = 1, DFT = 3, ELITE = 4, DAILY_DUNGEON = 5, GHOST = 6, MONSTER_DUP = 7 };

/// What is being played: the playback keeps double and multiple hits alike as `Double`.
enum class EBatAtkType { Normal = 0, MultyAtk = 1, Double = 2, LeadAtk = 3, Fabao = 4 };

/// `damage_type` of a hit or a buff operation; the absorbed part of a hit is shown apart as `ABSORB_HP`.
enum class EBatDamageType { HURT_HP = 1, ADD_HP = 2, OTHER = 3, ABSORB_HP = 100001 };

/// `damage_res` of a hit.
enum class EDamageResult { NORMAL = 1, CRIT = 2, DODGE = 3, BLOCK = 4, CRIT_BLOCK = 5, STEALTH = 6 };

constexpr bool isCritResult(int result) {
    return result == int(EDamageResult::CRIT) || result == int(EDamageResult::CRIT_BLOCK);
}
constexpr bool isDodgeResult(int result) {
    return result == int(EDamageResult::DODGE) || result == int(EDamageResult::STEALTH);
}
constexpr bool isBlockResult(int result) {
    return result == int(EDamageResult::BLOCK) || result == int(EDamageResult::CRIT_BLOCK);
}

/// Physical or magic: the `damage_type` of a skill or a buff row.
enum class EBatDmgHurtType { PHYSIC = 1, MAGIC = 2 };

/// The label of an absorbed-damage number.
constexpr std::string_view BatDmgHurtTypeImgPath(EBatDmgHurtType type) {
    return type == EBatDmgHurtType::MAGIC ? "uires/fonts/word/font_pxs_fs.png" : "uires/fonts/word/font_pxs_wl.png";
}

/// The badge of a restraining hit (`retraint` 1) and of a restrained one (2); none for other values.
constexpr std::string_view BatRestrainBadgeImg(int restraint) {
    return restraint == 1 ? "uires/fonts/word/font_zd2.png" : restraint == 2 ? "uires/fonts/word/font_zd1.png" : "";
}

/// Lasting states that a buff puts on a side.
enum class EBatBuffState { NONE = -1, Nihility = 1, Freeze = 2 };

/// How a buff effect is placed for the enemy side.
enum class BuffTransType { NO_TRANS = 0, FLIP = 1, MOVE = 2 };
enum class BuffAniType { SPINE = 0, PARTICLE = 1 };

namespace BuffZorder {
inline constexpr int SPINE = 100001;
inline constexpr int PARTICLE = 200001;
inline constexpr int BODY = 300001;
}  // namespace BuffZorder

/// A body effect of a frozen actor: its animation, its height as a share of the actor's, and its drawing order.
struct BatBuffBodyAni {
    std::string_view animation;
    double height;
    int zOrder;
};
inline constexpr std::array<BatBuffBodyAni, 3> kBatBuffBodies = {
    {{"animation_head", 1.5, 2000}, {"animation_half", 1, 2000}, {"animation_foot", 0.5, -1000}}};
/// Body effects 1 to 3; any other number has none.
constexpr const BatBuffBodyAni* BATBuffBodyAni(int number) {
    return number >= 1 && number <= 3 ? &kBatBuffBodies[size_t(number - 1)] : nullptr;
}

/// Seconds of an actor's fade-out, fade-in and appearance.
namespace BatActorVar {
inline constexpr double DisappearTime = 0.3;
inline constexpr double ShowTime = 0.2;
inline constexpr double AppearTime = 20.0 / 30;
}  // namespace BatActorVar

namespace BatOpacityCfg {
inline constexpr int FullOpacity = 255;
inline constexpr int HalfOpacity = 127;
inline constexpr int ZeroOpacity = 0;
}  // namespace BatOpacityCfg

namespace BattleAdapPos {
/// Design y below which an own-side skill effect is lowered by half the extra screen height.
inline constexpr double Self_TeamLeader = 200;
}  // namespace BattleAdapPos

/// The battle model's events: HP and crit carry {side}, loading {percent}.
namespace BattleEvent {
inline constexpr std::string_view BATTLE_CRIT_EVENT = "BATTLE_CRIT_EVENT";
inline constexpr std::string_view BATTLE_HP_EVENT = "BATTLE_HP_EVENT";
inline constexpr std::string_view LOADING_PERCENT_EVENT = "BAT_LOADING_PERCENT_EVENT";
}  // namespace BattleEvent

/// Colour keys of the barrage line.
enum class BATNameColor { ENEMY_NAME = 9001, COMMENT = 9002, SYSTEM_NAME = 9003 };

/// The comment text and the system name; any other key has no colour of its own.
constexpr Color E_BATTLE_NAME_COLOR(BATNameColor key) {
    return key == BATNameColor::SYSTEM_NAME ? Color{255, 133, 53, 255} : Color{240, 215, 120, 255};
}

/// Element kinds of a barrage line.
enum class BAT_CONTENT_TYPE { PLAYER_NAME = 1, STRING = 2, EMOJI = 101, CHANNEL = 102 };
