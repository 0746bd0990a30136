#pragma once

#include <array>
#include <optional>

#include "types/SystemFuncType.h"

/// The kinds of fight. Every one that a feature screen starts begins at `DeployCom::openBattleFightDelayDeploy`;
/// `BOW`, `BOW_SS_DEF` and `SLG_TROOP` only edit a line-up, and `SLG_TEAM` only looks at one.
enum class E_BATTLE_TYPE {
    NORMAL_DUP = 0,
    BOW = 4,
    BOW_ATK = 5,
    DAILY_DUP = 7,
    BOW_SS_DEF = 8,
    BOW_SS_ATK = 9,
    BOW_SS_SIMULATE = 10,
    GHOST_DUP = 11,
    MONSTER_DUP = 12,
    MONSTER_II_DUP = 13,
    LING_SHAN = 14,
    SLG_TREASURE = 15,
    SLG_TEAM = 16,
    MYSTERY_DUP = 17,
    SLG_TROOP = 999,
};

inline constexpr std::array kAllBattleTypes = {
    E_BATTLE_TYPE::NORMAL_DUP,     E_BATTLE_TYPE::BOW,          E_BATTLE_TYPE::BOW_ATK,
    E_BATTLE_TYPE::DAILY_DUP,      E_BATTLE_TYPE::BOW_SS_DEF,   E_BATTLE_TYPE::BOW_SS_ATK,
    E_BATTLE_TYPE::BOW_SS_SIMULATE, E_BATTLE_TYPE::GHOST_DUP,   E_BATTLE_TYPE::MONSTER_DUP,
    E_BATTLE_TYPE::MONSTER_II_DUP, E_BATTLE_TYPE::LING_SHAN,    E_BATTLE_TYPE::SLG_TREASURE,
    E_BATTLE_TYPE::SLG_TEAM,       E_BATTLE_TYPE::MYSTERY_DUP,  E_BATTLE_TYPE::SLG_TROOP,
};

/// The kinds of saved line-up (the `type` of a line-up message whose flag is 0). A daily-dungeon group keeps two,
/// numbered group id * 100 (its harder difficulties) and group id * 100 + 1 (its first), so any other value may occur.
enum class E_DEPLOY_TYPE {
    ATTENDANT = 0,
    BOW = 1,
    BOW_ATK = 4,
    BOW_SS_DEF = 5,
    BOW_SS_ATK = 6,
    MONSTER_DUP = 7,
    LING_SHAN = 8,
    SLG_TREASURE = 9,
};

/// The line-up kind of a fight kind; absent for the kinds that have no entry (daily, tower, team and troop).
constexpr std::optional<E_DEPLOY_TYPE> E_BATTLE_TO_DEPLOY(E_BATTLE_TYPE type) {
    switch (type) {
        case E_BATTLE_TYPE::NORMAL_DUP:
        case E_BATTLE_TYPE::MONSTER_II_DUP:
        case E_BATTLE_TYPE::SLG_TREASURE:
        case E_BATTLE_TYPE::MYSTERY_DUP: return E_DEPLOY_TYPE::ATTENDANT;
        case E_BATTLE_TYPE::BOW: return E_DEPLOY_TYPE::BOW;
        case E_BATTLE_TYPE::BOW_ATK: return E_DEPLOY_TYPE::BOW_ATK;
        case E_BATTLE_TYPE::BOW_SS_DEF: return E_DEPLOY_TYPE::BOW_SS_DEF;
        case E_BATTLE_TYPE::BOW_SS_ATK:
        case E_BATTLE_TYPE::BOW_SS_SIMULATE: return E_DEPLOY_TYPE::BOW_SS_ATK;
        case E_BATTLE_TYPE::MONSTER_DUP: return E_DEPLOY_TYPE::MONSTER_DUP;
        case E_BATTLE_TYPE::LING_SHAN: return E_DEPLOY_TYPE::LING_SHAN;
        default: return std::nullopt;
    }
}

/// The fight kinds that never use soldiers; in the others soldiers count when the section's dungeon type loses them.
constexpr bool E_BATTLE_NO_SOLDIER_TYPE_MAP(E_BATTLE_TYPE type) {
    switch (type) {
        case E_BATTLE_TYPE::BOW:
        case E_BATTLE_TYPE::BOW_ATK:
        case E_BATTLE_TYPE::BOW_SS_DEF:
        case E_BATTLE_TYPE::BOW_SS_ATK:
        case E_BATTLE_TYPE::BOW_SS_SIMULATE:
        case E_BATTLE_TYPE::GHOST_DUP:
        case E_BATTLE_TYPE::LING_SHAN:
        case E_BATTLE_TYPE::SLG_TROOP:
        case E_BATTLE_TYPE::MYSTERY_DUP: return true;
        default: return false;
    }
}

/// A line-up's places: five attendant positions and three talisman slots, counted from 1.
inline constexpr int kDeployPosNum = 5;
inline constexpr int kDeployTalismanNum = 3;

/// The system that opens each attendant position, from position 1; position 1 is always open.
inline constexpr std::array<int, kDeployPosNum> E_DEPLOY_COND_KEY_LIST = {
    0, E_SYSTEM_ID::ATTENDANT_DEPLOY_2, E_SYSTEM_ID::ATTENDANT_DEPLOY_3, E_SYSTEM_ID::ATTENDANT_DEPLOY_4,
    E_SYSTEM_ID::ATTENDANT_DEPLOY_5};

/// How a talisman slot travels in line-up messages and battle queues: slot 1 is 11, slot 2 is 21, slot 3 is 22.
constexpr int talismanSlotCode(int slot) { return slot <= 1 ? 11 : 20 + slot - 1; }

/// The attendant pages of the line-up editor. A dual-attack attendant is on both attack pages; `ASSIST` is the guild's
/// help list.
enum class DEPLOY_ATT_FILTER { ALL = 0, ATK = 1, MATK = 2, DEFENSE = 3, CONTROL = 4, ASSIST = 5 };

/// The talisman pages of the line-up editor: page n holds the talismans of slot kind n.
enum class DEPLOY_TALISMAN_FILTER { ALL = 0, TALISMAN_1 = 1, TALISMAN_2 = 2, TALISMAN_3 = 3 };
