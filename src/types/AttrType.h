#pragma once

#include <map>

/// The kinds of thing that can be gained, spent or required; each says what the subtype of an `AttrTriple` is.
enum class E_ROLE_ATTR_TYPE {
    ASSETS = 1,               ///< `E_CURRENCY_ATTR`
    FIGHT = 2,                ///< `E_FIGHT_ATTR`
    INTERIOR = 3,             ///< `E_INTERIOR_ATTR`
    ATTENDANT_BASE_ATTR = 4,  ///< `E_ATTENDANT_ATTR`
    ATTENDANT_APTI_ATTR = 5,  ///< `E_ATTENDANT_ATTR`
    PLAYER = 6,               ///< `E_ROLE_ATTR` or `E_BASE_ATTR`
    TOOL = 7,                 ///< item id
    ATTENDANT = 8,            ///< attendant id
    RECOVER = 9,              ///< `E_ROLE_RECOVER_ATTR`
    OTHER = 11,               ///< `E_OTHER_ATTR`
    OTHER_2 = 12,
    LEAGUE_GIFT = 13,           ///< gift id
    TALISMAN = 16,              ///< talisman id
    EQUIP = 17,                 ///< equipment id
    RESOURCE = 20,              ///< `E_BUILDING_SOURCE`
    BUILDING = 21,              ///< `E_BUILDING_TYPE`; the number is a level
    SLG_TECH = 22,              ///< technology kind; the number is a level
    ATTENDANT_ALL_LVL = 101,    ///< unused; the number is the sum of all attendants' levels
    ATTENDANT_ALL_STAR = 102,   ///< unused; the number is the sum of all attendants' stars
    ATTENDANT_TUPO = 103,       ///< a breakthrough level that so many attendants have reached
    ATTENDANT_LVL_COUNT = 104,  ///< a level that so many attendants have reached
};

/// Currencies. What the gold held does not cover of a cost in `GOLD` is paid in `DIAMOND`.
enum class E_CURRENCY_ATTR {
    GOLD = 0,
    SILVER = 1,
    SEYEN = 2,
    ACHIEVE = 3,
    SPIRIT_STONE = 4,
    BOW_SCORE = 5,
    FIRE_SPIRIT = 6,
    LEAF = 7,
    FETTER = 8,
    BOW_SS_SCORE = 9,
    DIAMOND = 10,
    GOLD_AND_DIAMOND = 11,
    TALISMAN_XINCHEN = 12,
    SPIRIT_CRYSTAL = 13,
    HELP_SCORE = 14,
    MYSTERY_JADE = 15,
    ASSESTS_16 = 16,
    ASSESTS_17 = 17,
    ASSESTS_18 = 18,
    ASSESTS_19 = 19,
    ASSESTS_20 = 20,
};

/// Fight attributes. `CALC_POWER_MAX` is the last of the four basic ones; `MAX_HP` and `BLOCK_RATE` share a code.
enum class E_FIGHT_ATTR {
    HP = 0,
    ATK = 1,
    DEF = 2,
    MDF = 3,
    CALC_POWER_MAX = 3,
    UPPER_HAND = 4,
    CRTICAL_RATE = 5,
    CRIT_DAM = 6,
    ATTR_P_CRIT = 7,
    MAX_HP = 8,
    BLOCK_RATE = 8,
    DODGE_RATE = 9,
    ATTR_P_BLOCK_RATE = 10,
    HIT = 11,
    RAGE = 12,
    DAM_LEVEL = 13,
    RESIST_LEVEL = 14,
};

/// Values by fight attribute; one that is absent counts as 0.
using FightAttrs = std::map<E_FIGHT_ATTR, double>;

/// The player's standing. From `DUP_PROCESS` on, the number is the id of something that must be done.
enum class E_ROLE_ATTR { VIP = 0, VIP_EXP = 1, DUP_PROCESS = 2, TASK_ID = 3, story_id = 4, guide_id = 5 };

/// The player's growth; `DH` is cultivation. The codes never overlap those of `E_ROLE_ATTR`.
enum class E_BASE_ATTR {
    LV = 100,
    EXP = 101,
    POWER = 102,
    DH_ID = 103,
    DH_EXP = 104,
    SKILL_ID = 105,
    JADE_TOTAL = 106,
};

/// Interior points, and their share by race.
enum class E_INTERIOR_ATTR { POINT = 0, SPRITE = 1, DEMON = 2, GHOST = 3, MONSTER = 4 };

/// An attendant's basic attributes.
enum class E_ATTENDANT_ATTR { HP = 0, ATK = 1, DEF = 2, MDF = 3 };

/// The ways in which an attendant grows.
enum class E_ATTENDANT { BREACH = 0, STAR = 1 };

/// Values that recover with time.
enum class E_ROLE_RECOVER_ATTR {
    VIT = 0,
    BOW_TIMES = 1,
    MANA = 2,
    LEAF = 3,
    BOS_SS_TIMES = 4,
    GHOST_DUP_TIMES = 5,
    FATIGUE = 8,
};

/// League values.
enum class E_OTHER_ATTR { LEAGUE_DONATE = 0, LEAGUE_TOTAL_DONATE = 1, LEAGUE_HEAT = 2, LEAGUE_TOKEN = 7 };

/// Home resources.
enum class E_BUILDING_SOURCE { SPRING = 1, LEAF = 2, GRASS = 3, CRYSTAL = 4 };

/// Home buildings, as the server counts them.
enum class E_BUILDING_TYPE {
    DONGFU = 1,
    TIEJIANGPU = 2,
    CANGKU = 3,
    SPRING = 4,
    TREE = 5,
    GRASS = 6,
    ZIJING = 7,
    DESKTOP = 8,
    JULINGTAI = 9,
};
