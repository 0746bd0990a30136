#pragma once

/// The scenes; those from `PLATEFORM` on are inside the game.
enum class SCENCE_ID { LOGO = 1, LOGIN = 2, PLATEFORM = 3, BATTLE = 4, CREATEROLE = 5 };

/// The z-orders of views in a scene; views of the same z-order lie in the order of adding.
namespace UIZorder {
inline constexpr int Hall = 35;
inline constexpr int interLayer = 40;
inline constexpr int Hud = 50;
inline constexpr int UILayer = 100;
inline constexpr int ToolGain = 110;
inline constexpr int Guide = 300;
inline constexpr int Dialog = 400;
inline constexpr int PopWin = 400;
inline constexpr int GetNewTips = 500;
inline constexpr int MsgTips = 1024;
inline constexpr int Highest = 2000;
inline constexpr int TipsHeight = 3000;
inline constexpr int ForceGuidH = 9000;
inline constexpr int NetCloseTips = 10000;
}  // namespace UIZorder

/// Kinds of home scene.
enum class GAME_SCENE_TYPE { Normal = 0, FishHome = 1, League = 2 };

/// Qualities, by their colour.
enum class E_COLOR_TYPE {
    NONE = 0,
    WHITE = 1,
    GREEN = 2,
    BLUE = 3,
    PURPLE = 4,
    ORANGE = 5,
    RED = 6,
    GOLDEN = 7,
    DARKGRAY = 8,
};

/// Why the connection was closed; most are named for the server's kick or refusal code.
enum class GAME_NETCLOSE_REASON {
    CLOSE_10007001 = 1,
    CLOSE_10007002 = 2,
    CLOSE_SVR = 3,
    CLOSE_CLI = 4,
    CLOSE_10001004 = 5,
    CLOSE_10007003 = 6,
    CLOSE_10001001 = 7,
    CLOSE_10001003 = 8,
    CLOSE_FORBID_ERROR = 9,
};

/// The row groups of `ColorConfig`.
enum class E_TYPE_FOR_COLOR { TOOL = 0, ATTENDANT = 1, ROLE = 2, SKILL = 3, BOW = 4, PELLET = 5 };

/// The parts of a player's appearance.
enum class E_ROLE_SHAPE_TYPE { AVATAR = 1, PENDANT = 2, TITLE = 3, FIGURE = 4, QINGHE = 7 };

/// Attendants' races.
enum class E_ATTENDANT_RACE { SPRITE = 1, DEMON = 2, GHOST = 3, MONSTER = 4 };

/// How much a touched widget brightens.
namespace UI_TouchHighLight {
inline constexpr double No_HL = 0;
inline constexpr double Normal_HL = 0.000001;
inline constexpr double Widget_HL = 0.2;
}  // namespace UI_TouchHighLight

/// Kinds of VIP privilege.
enum class E_VIP_PRVGE_TYPE { SLG_PRV = 8 };

/// Uses of the common input panel.
enum class E_COMM_INPUT_UI_TYPE { LEAGUE_INVITE = 1, TEAM = 2 };
