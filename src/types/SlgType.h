#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/Saturating.h"

// The world map's dimensions, projection and enumerations, and the tile arithmetic that every world-map model, view,
// panel and tool shares. A tile (x, y) runs from 1 to 400 on both axes and is keyed x × 1000 + y everywhere.

inline constexpr int SlgMapGridLen = 106;
inline constexpr int SlgMapGridCnt = 400;
inline constexpr int SlgMapGridCntHalf = SlgMapGridCnt / 2;
inline constexpr int SlgBigGrid = 5;
inline constexpr int SlgSpliteEffectGrid = 1;
inline constexpr int SlgDefaultScvWidth = SlgMapGridLen * SlgMapGridCnt;
inline constexpr int SlgDefaultScvHeight = SlgMapGridLen * SlgMapGridCnt;
inline constexpr int SLG_GRID_ANGLE = 27;

namespace detail {
// cos and sin of 27°, to double precision.
inline constexpr double kSlgCos = 0.89100652418836786;
inline constexpr double kSlgSin = 0.45399049973954680;
}  // namespace detail

/// Screen steps of one tile along either axis.
inline constexpr double TANS_SLG_GRID_WID = detail::kSlgCos * SlgMapGridLen;
inline constexpr double TANS_SLG_GRID_HEI = detail::kSlgSin * SlgMapGridLen;
inline constexpr double TANS_SLG_MAP_WID = detail::kSlgCos * SlgDefaultScvWidth * 2;
inline constexpr double TANS_SLG_MAP_WID_HALF = detail::kSlgCos * SlgDefaultScvWidth;
inline constexpr double TANS_SLG_MAP_HEI = detail::kSlgSin * SlgDefaultScvHeight * 2;
/// Margins of the projected map inside the map content.
inline constexpr double LAYOUT_CONT_OFFSETX = 100;
inline constexpr double LAYOUT_CONT_OFFSETY = 150;
inline constexpr double kSlgMapContentWidth = TANS_SLG_MAP_WID + 2 * LAYOUT_CONT_OFFSETX;
inline constexpr double kSlgMapContentHeight = TANS_SLG_MAP_HEI + 2 * LAYOUT_CONT_OFFSETY;

/// The guild move-castle item, which needs guild membership.
inline constexpr int LEAGUE_MOVE_CASTLE_ID = 10233;
inline constexpr std::string_view SLG_CASTLE_RUINS_NAME = "slg_actor100";
/// Items that count as treasure maps, in the order they are tested.
inline constexpr int TREASURE_MAP_ITEM[] = {10026, 10025};
/// The summit: no area tasks or red dots, cloud-blocked inside.
inline constexpr int SpeicialAreaId = 7;
/// The troop id under which the player's garrison in an ally's castle is listed.
inline constexpr int SlgHelpTeamId = 10;
/// The troop id of the scripted attacker of a new player.
inline constexpr int SlgNewPlayerBeAckTeam = 100;
inline constexpr std::array<std::string_view, 4> SLG_CAVE_HP_IMG = {
    "uires/common/lb_jdt12.png", "uires/common/lb_jdt13.png", "uires/common/lb_jdt14.png", "uires/common/lb_jdt15.png"};
inline constexpr std::string_view SLG_LAST_HP_IMG = "uires/common/lb_jdt2.png";
inline constexpr int64_t SLG_SINGLE_HP_LIMIT = 10'000'000;
/// HUD icon of the running world activity, by `SLG_ACT_TYPE` 1 and 2.
inline constexpr std::array<std::string_view, 2> SL_ACT_ICON = {"uires/mainhall/icon_zjm15.png",
                                                                "uires/mainhall/icon_zjm14.png"};

enum class SLG_MAP_POOL_OBJ_TYPE {
    Sprite = 1,
    Spine = 2,
    FuncBuilding = 3,
    Castle = 4,
    Mine = 5,
    Monster = 6,
    Collect = 7,
    WorldLine = 8,
    Cave = 9,
    Treasure = 10,
    Bullet = 11,
    DeBugItem = 999
};

/// A map layer's base order; its base z-order is the value × 10000000.
enum class SLG_MAP_BASE_ORDER { Default = 0, Bg = 1, Elem = 2, Actor = 3 };

/// The flag of a tile in the world data; a tile without one is free.
enum class SLG_MAP_BLOCK_FLAG { block = 1, funcBuiding = 2, splitBlock = 3, cloudBlock = 4, speciOneBlock = 5 };

enum class SLG_SPLITE_FLIP_TYPE { NotFlip = 1, FlipX = 2 };

enum class SLG_MON_TYPE { None = 0, Nomarl = 1, Locate = 2, TreasureMon = 3, TreasureBox = 4, TeamMon = 6 };

enum class SLG_MINE_TYPE { Nomarl = 0, Precious = 1 };

/// The kind of a march target or defending unit (`opp_type`).
enum class SLG_UNIT_TYPE { Empty = 0, Monster = 1, Mine = 2, Castle = 3, Cave = 4, MonInvade = 11 };

enum class SLG_TEAM_STATE {
    Invalid = -1,
    Idle = 0,
    Def = 1,
    Atk = 2,
    Gatter = 3,
    Back = 4,
    BackHome = 5,
    FLDef = 6,
    Team_Atk = 7,
    Team_Fight = 8,
    Team_Back = 9
};

/// The states in which a troop's line-up may be edited.
constexpr bool SLG_TEAM_MODIFY_ST(SLG_TEAM_STATE state) {
    using enum SLG_TEAM_STATE;
    return state == Idle || state == Def || state == Team_Atk;
}

enum class SLG_TEAM_DEPLOY_TYPE { Atk = 1, Def = 2, DefHelp = 3 };
enum class SLG_FORMATION_TYPE { Default = 0, MKTeam = 1 };
enum class SLG_WORLD_LINE_STATE { Atk = 0, FightBack = 1, DirBack = 2 };
enum class SLG_SOLDIER_ATCION { Idle = 1, Run = 2, Atk = 3, Collect = 4 };
enum class SLG_MY_CASTLE_STATE { Nomarl = 0, Ruins = 1, NotInit = 2 };
enum class SLG_CAVE_OPEN_STATE { NotOpen = 0, Preview = 1, Open = 2 };
enum class TREASURE_MAP_ITEM_TYPE { LOW = 1, HIGH = 2 };
enum class TREASURE_EVENT_TYPE {
    GAIN_AWARD = 1,
    CHOICE_QUES2 = 2,
    CHOICE_QUES3 = 3,
    KILL_MON = 4,
    STEAL_MON = 5,
    DROP_BOX = 6
};
enum class SLG_ACT_TYPE { NONE = 0, MON_INVADE = 1, PRECIOUS_MINE = 2 };
enum class SLG_ACT_STATE { NOT_OPEN = 0, READY = 1, OPEN = 2, FINISH = 3 };
enum class SLG_MON_INVADE_STATE { FAIl0 = 0, FAIl1 = 1, FAIl2 = 2, NOTACT = 3 };
enum class SLG_PRIVATE_OBJ_TYPE { MONSTER = 1, MINE = 2 };

/// A tile, or a fractional point of the unprojected grid.
struct SlgGrid {
    int x = 0;
    int y = 0;
    FIELDS(x, y)
    friend bool operator==(const SlgGrid&, const SlgGrid&) = default;
};

/// A position in the map content.
struct SlgPoint {
    double x = 0;
    double y = 0;
};

/// Worked in 64 bits and held to a key's range, so that a grid of the smallest key comes back to it.
constexpr int convetGridToKey(int x, int y) {
    return clampedTo<int>(int64_t(x) * 1000 + y);
}

/// Floored, so that the remainder is never negative.
constexpr SlgGrid convertKeyToGrid(int key) {
    // Worked in 64 bits, where the smallest key negates and its x times 1000 stay in range.
    const int64_t whole = key;
    const int64_t x = whole >= 0 ? whole / 1000 : -((-whole + 999) / 1000);
    return {int(x), int(whole - x * 1000)};
}

namespace detail {
constexpr int firstOfBigGrid(int v) {
    const int floored = v >= 0 ? v / SlgBigGrid : -((-v + SlgBigGrid - 1) / SlgBigGrid);
    const int n = floored + (v - floored * SlgBigGrid > 0 ? 1 : 0);
    return (n - 1) * SlgBigGrid + 1;
}
}  // namespace detail

/// The key of the 5 × 5 big grid that holds the tile: the key of its first tile.
constexpr int converGridToBigGrid(int x, int y) {
    return convetGridToKey(detail::firstOfBigGrid(x), detail::firstOfBigGrid(y));
}
constexpr int converGridKeyToBigGrid(int key) {
    const SlgGrid grid = convertKeyToGrid(key);
    return converGridToBigGrid(grid.x, grid.y);
}

/// The tile that stands for the centre of a footprint of that size anchored at the key.
constexpr SlgGrid transGridCenter(int key, int size) {
    const SlgGrid grid = convertKeyToGrid(key);
    return size < 3 ? grid : SlgGrid{grid.x - 1, grid.y - 1};
}
constexpr int transGridKeyCenter(int key, int size) {
    const SlgGrid centre = transGridCenter(key, size);
    return convetGridToKey(centre.x, centre.y);
}

constexpr int64_t calcMapObjZorder(SLG_MAP_BASE_ORDER order) {
    return int64_t(order) * 10'000'000;
}
/// Greater y draws in front; on the same y, greater x.
constexpr int64_t calcLayoutZOrder(int key, SLG_MAP_BASE_ORDER order) {
    const SlgGrid grid = convertKeyToGrid(key);
    return calcMapObjZorder(order) + int64_t(grid.y * 1000 + grid.x) * 10;
}

/// The larger of the two axes' distances, in tiles.
constexpr int calcGridDistance(int fromKey, int toKey) {
    const SlgGrid a = convertKeyToGrid(fromKey);
    const SlgGrid b = convertKeyToGrid(toKey);
    const int dx = a.x > b.x ? a.x - b.x : b.x - a.x;
    const int dy = a.y > b.y ? a.y - b.y : b.y - a.y;
    return dx > dy ? dx : dy;
}

/// Grid coordinates (fractional) to a position in the map content: the 27° projection inside its margins.
constexpr SlgPoint transGridToLayoutPos(double gx, double gy) {
    return {LAYOUT_CONT_OFFSETX + TANS_SLG_MAP_WID_HALF + (gx - gy) * TANS_SLG_GRID_WID,
            LAYOUT_CONT_OFFSETY + TANS_SLG_MAP_HEI - (gx + gy) * TANS_SLG_GRID_HEI};
}
/// A position in map units (106 a tile) to one in the map content.
constexpr SlgPoint transMapUnitsToLayoutPos(double mx, double my) {
    return transGridToLayoutPos(mx / SlgMapGridLen, my / SlgMapGridLen);
}
/// The inverse of the projection; the result is fractional and snapping it is the screen's business.
constexpr std::pair<double, double> transLayoutPosToGrid(double x, double y) {
    const double u = (x - LAYOUT_CONT_OFFSETX - TANS_SLG_MAP_WID_HALF) / TANS_SLG_GRID_WID;
    const double v = (LAYOUT_CONT_OFFSETY + TANS_SLG_MAP_HEI - y) / TANS_SLG_GRID_HEI;
    return {(u + v) / 2, (v - u) / 2};
}

/// The march direction 1 … 8 of an angle in degrees, clockwise on screen from the x axis.
constexpr int calcActor8Dir(double angle) {
    if (angle < 18) return 3;
    if (angle < 72) return 2;
    if (angle < 108) return 1;
    if (angle < 162) return 8;
    if (angle < 198) return 7;
    if (angle < 252) return 6;
    if (angle < 288) return 5;
    if (angle < 342) return 4;
    return 3;
}

/// The soldier animation set of an angle: left and right share one, so five sets serve eight directions.
constexpr int calcSoldierActionIdxByAngle(double angle) {
    if (angle < 18) return 3;
    if (angle < 72) return 2;
    if (angle < 108) return 1;
    if (angle < 162) return 2;
    if (angle < 198) return 3;
    if (angle < 252) return 4;
    if (angle < 288) return 5;
    if (angle < 342) return 4;
    return 3;
}
