/*
 * Two separate numberings of the game's functions live here: `E_SYSTEM_TYPE` names where a jump
 * leads, while `E_SYSTEM_ID` names single rows of `GameSystemConfig`. The same name can carry
 * different numbers in the two, so a value from one must not be used to look up the other. The
 * small tables and functions at the end tie rows to slots: talisman slots and award boxes by array
 * position, world-map troops through a pair of switches that undo each other.
 */
#pragma once

#include <array>
#include <optional>

/// Where a jump to a function leads. Several rows of `GameSystemConfig` may share a type.
enum class E_SYSTEM_TYPE {
    HUD = 1,
    ROLE = 2,
    MAIL = 3,
    CHAT = 4,
    TOOL = 5,
    TASK = 6,
    ATTENDANT = 7,
    WARDS = 8,
    LEAGUE = 9,
    RANK = 10,
    DUP = 12,
    MANUAL = 13,
    VIP = 14,
    ACTIVITY = 15,
    WELFARE = 16,
    SHOP = 17,
    FIRST_CHARGE = 18,
    FURNACE = 19,
    RECHARGE = 20,
    BOW = 22,
    COM_SHOP = 23,
    LEAGUE_DONATE = 26,
    DUP_HARD = 27,
    TREE = 28,
    PRAY = 30,
    QUICK_FIGHT = 39,
    FRIEND = 40,
    NORMAL_TEN_DIVT = 47,
    SPECIAL_DIVT = 48,
    SPECIAL_TEN_DIVT = 49,
    HOME_ROOM_1 = 53,
    HOME_ROOM_2 = 54,
    LIUDAO = 55,
    SANJIE = 56,
    MONTH_WEEK_CARD = 57,
    BOW_SS = 58,
    BOW_LIST = 59,
    FRIEND_CHIP_WISH = 60,
    GO_TO_ACT = 61,
    TALISMAN = 64,
    LOTTERY_ACT = 65,
    SIGN_IN = 66,
    LV_TEHUI = 67,
    SEVENDAY = 68,
    GHOST_DUP = 69,
    BOW_SHOP = 70,
    MONSTER_DUP = 71,
    RACE_HALO = 82,
    LEAGUESKILL = 88,
    DAOHANGTASK = 90,
    MONSTER_II_DUP = 92,
    RANDOM_SHOP_COMMON = 94,
    SCORE_SHOP_TAL = 95,
    LING_SHAN = 98,
    ATTENDANT_DETAIL = 99,
    TALISMAN_DETAIL = 100,
    TALISMAN_BAG = 101,
    POWER_MANUAL = 102,
    TASK_CORE = 103,
    DH = 104,
    SLG_AWARD_BOX = 404,
    LUNDAO_SHOP = 1001,
    SLG_BUILDING_DONGFU = 1007,
    SLG_BUILDING_ZIJING = 1008,
    SLG_BUILDING_XIANCAO = 1009,
    SLG_BUILDING_XIANQUAN = 1010,
    SLG_BUILDING_SHUZHUO = 1012,
    SLG_BUILDING_TIEJIANGPU = 1013,
    SLG_BUILDING_CANGKU = 1014,
    SLG_BUILDING_FUZHOUSHU = 1015,
    SLG_BUILDING_XINALINGSHU = 1016,
    SLG_BUILDING_LQH_OPT = 1017,
    SLG_TECH_SOLDIER = 1021,
    SLG_TECH_SIFA = 1022,
    SLG_TECH_EAT = 1023,
    TAVEN_EXCHANGE = 1026,
    SLG_XUNFANG = 1033,
    SLG_BUILDING_JULINGTAI = 1036,
    NEW_SERVER_BANK = 1039,
    TALISMAN_SOUL = 1040,
    NEW_GROUP_BUY = 1042,
    MK_TEAM = 1043,
    SCORE_SHOP_TEAM = 1044,
    MYSTERY_CHAPTER = 1047,
    SLG_MAP = 2001,
    SLG_CAVE_MAIN = 2007,
    SLG_CAVE_CITY_1 = 2008,
    SLG_CAVE_CITY_2 = 2009,
    SLG_CAVE_CITY_3 = 2010,
    SLG_CAVE_CITY_4 = 2011,
    SLG_CONQUERY_SHOW = 2020,
};

/// The rows of `GameSystemConfig` that code asks for by name.
namespace E_SYSTEM_ID {
// The row of the activity function, which shares its number 15 with the type `ACTIVITY`. Such
// agreement can't be relied on, as other names below differ.
inline constexpr int ACTIVITY_ID = 15;
inline constexpr int ATTENDANT_DEPLOY_2 = 43;
inline constexpr int ATTENDANT_DEPLOY_3 = 44;
inline constexpr int ATTENDANT_DEPLOY_4 = 45;
inline constexpr int ATTENDANT_DEPLOY_5 = 46;
// Row 53, while the jump type of the same name is 104; as a type, 53 is `HOME_ROOM_1`.
inline constexpr int DH = 53;
inline constexpr int ATTENDANT_PELLET = 55;
inline constexpr int LIU_DAO = 66;
inline constexpr int SAN_JIE = 67;
// Row 75 against type 58 for the same name.
inline constexpr int BOW_SS = 75;
inline constexpr int Halo = 82;
inline constexpr int ATTENDANT_EQUIP = 91;
inline constexpr int TALISMAN_STAR = 97;
inline constexpr int Talisman_Pos1 = 401;
inline constexpr int Talisman_Pos2 = 402;
inline constexpr int Talisman_Pos3 = 403;
// The five boxes have a row each, 405 to 409, while the jump types have the one value
// `SLG_AWARD_BOX`, 404.
inline constexpr int SLG_AWARD_BOX_IDX_1 = 405;
inline constexpr int SLG_AWARD_BOX_IDX_2 = 406;
inline constexpr int SLG_AWARD_BOX_IDX_3 = 407;
inline constexpr int SLG_AWARD_BOX_IDX_4 = 408;
inline constexpr int SLG_AWARD_BOX_IDX_5 = 409;
// Row 1003 against type 103 for the same name.
inline constexpr int TASK_CORE = 1003;
inline constexpr int BUILDING_DONGFU = 1007;
inline constexpr int SLG_PLUNDER = 1018;
inline constexpr int Building_Glass = 1008;
inline constexpr int Building_Spring = 1009;
inline constexpr int SLG_COLLECT_MINE = 1019;
inline constexpr int SLG_ATK_MON = 1020;
inline constexpr int SLG_PRECIOUS_MINE = 1034;
inline constexpr int CHAT_INPUT = 1041;
inline constexpr int ATTENDANT_BREACH = 1048;
inline constexpr int SLG_MAP = 2001;
// Troops 2 to 4 have consecutive rows, but troop 1 is 2019 and the defence team 2006, so a row
// can't be computed from a troop number; use `TEAM_DEPLOY_SYSTEM`.
inline constexpr int SLG_TEAM_DEPLOY_CNT_2 = 2002;
inline constexpr int SLG_TEAM_DEPLOY_CNT_3 = 2003;
inline constexpr int SLG_TEAM_DEPLOY_CNT_4 = 2004;
inline constexpr int SLG_TEAM_DEPLOY_DEF = 2006;
inline constexpr int SLG_CAVE_MAIN = 2007;
inline constexpr int SLG_MON_INVADE = 2018;
inline constexpr int SLG_TEAM_DEPLOY_CNT_1 = 2019;
}  // namespace E_SYSTEM_ID

/// The functions that open talisman slots 1 to 3.
inline constexpr std::array TALISMAN_SLOT_OPEN_SYS = {E_SYSTEM_ID::Talisman_Pos1, E_SYSTEM_ID::Talisman_Pos2,
                                                      E_SYSTEM_ID::Talisman_Pos3};

/// The functions that open the world map's award boxes 1 to 5.
inline constexpr std::array SYS_TO_SLG_AWARD_BOX = {E_SYSTEM_ID::SLG_AWARD_BOX_IDX_1, E_SYSTEM_ID::SLG_AWARD_BOX_IDX_2,
                                                    E_SYSTEM_ID::SLG_AWARD_BOX_IDX_3, E_SYSTEM_ID::SLG_AWARD_BOX_IDX_4,
                                                    E_SYSTEM_ID::SLG_AWARD_BOX_IDX_5};

/// The function that opens a world-map troop: troops 1 to 4 march, troop 5 defends and garrisons. The troop picker
/// offers a troop by it, and the server refuses a troop whose function is not open.
constexpr int TEAM_DEPLOY_SYSTEM(int troop) {
    // The inverse of `SYS_TO_TEAM_DEPLOY_CNT`: troop 1 gives 2019, and 2019 gives back 1. A new
    // troop needs a case in both switches.
    switch (troop) {
        case 1: return E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_1;
        case 2: return E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_2;
        case 3: return E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_3;
        case 4: return E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_4;
        case 5: return E_SYSTEM_ID::SLG_TEAM_DEPLOY_DEF;
        // A troop outside 1 to 5 gives 0, which is none of the rows named above.
        default: return 0;
    }
}

/// The world-map team slot that a function opens; slot 5 is the defence team.
constexpr std::optional<int> SYS_TO_TEAM_DEPLOY_CNT(int systemId) {
    // Takes a row id, not an `E_SYSTEM_TYPE`: 2006 gives slot 5, while 2001, the map itself, gives
    // nothing.
    switch (systemId) {
        case E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_1: return 1;
        case E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_2: return 2;
        case E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_3: return 3;
        case E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_4: return 4;
        case E_SYSTEM_ID::SLG_TEAM_DEPLOY_DEF: return 5;
        // An empty result tells the caller that the function opens no troop, so no slot number has
        // to stand for that.
        default: return std::nullopt;
    }
}
