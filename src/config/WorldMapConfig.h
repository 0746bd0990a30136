#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "config/ConfigTable.h"
#include "engine/core/Value.h"
#include "protocol/levels.h"
#include "protocol/limits.h"
#include "types/AttrTriple.h"
#include "types/SlgType.h"

// The world map's static data: its nested areas, mines, monsters, decor, function buildings and fairy lands, the
// world data that flags tiles and places decor, the lookup maps built over them, and the rules that read them.

/// One of the seven nested world areas; the ids grow inwards.
struct WorldAreaRow {
    int id = 0;
    std::string sName;
    std::string desc;
    /// Filled into "uires/slg/%s.png"; empty for none.
    std::string icon;
    int dh_limit = 0;
    SlgGrid start_pos;
    SlgGrid end_pos;
    std::vector<int> tasks;
    AttrList all_awards;
    std::vector<int> area_buff;
    FIELDS(id, sName, desc, icon, dh_limit, start_pos, end_pos, tasks, all_awards, area_buff)

    bool holds(int x, int y) const { return start_pos.x <= x && x <= end_pos.x && start_pos.y <= y && y <= end_pos.y; }
};

inline const ConfigTable<WorldAreaRow> WorldAreaConfig{"WorldAreaConfig"};

/// What holding a precious mine that long brings.
struct MineShowAward {
    int64_t value = 0;
    /// At most two are shown.
    AttrList awards;
    FIELDS(value, awards)
};

/// A kind of mine in one area at one level; a mine on the map carries the row's id as its `npc_id`.
struct WorldMineRow {
    int id = 0;
    int lv = 0;
    SLG_MINE_TYPE mine_type = SLG_MINE_TYPE::Nomarl;
    /// The resource kind: 0 silver, 1 divine wood, 2 spring, 3 herb, 4 crystal.
    int type = 0;
    int area = 0;
    std::string desc;
    /// A frame of the world actor atlas, without ".png".
    std::string imgName;
    int name_pos = 0;
    int size = 1;
    /// What it yields: a home resource and the amount an hour.
    AttrTriple base_speed;
    int dup_id = 0;
    int64_t recom_power = 0;
    /// Precious mines: award steps whose first value is the minute of gathering that reaches them.
    std::vector<std::vector<int64_t>> time_awards;
    /// Precious mines: the holding steps that the tips show.
    std::vector<MineShowAward> show_awards;
    FIELDS(id, lv, mine_type, type, area, desc, imgName, name_pos, size, base_speed, dup_id, recom_power, time_awards,
           show_awards)
};

inline const ConfigTable<WorldMineRow> WorldMineConfig{"WorldMineConfig"};

/// A kind of world monster; a monster on the map carries the row's id as its `npc_id`.
struct WorldMonsterRow {
    int id = 0;
    int lv = 0;
    SLG_MON_TYPE type = SLG_MON_TYPE::Nomarl;
    int subtype = 0;
    int area = 0;
    std::string name;
    std::string desc;
    std::string spine_name;
    std::string idle;
    std::vector<std::string> attack;
    int scale = 100;
    int map_scale = 100;
    int offsety = 0;
    int name_pos = 0;
    int size = 1;
    /// The dungeon of each defending troop.
    std::vector<int> dup_id;
    AttrList first_award;
    AttrList first_award_show;
    AttrList drop_award;
    int64_t recom_power = 0;
    FIELDS(id, lv, type, subtype, area, name, desc, spine_name, idle, attack, scale, map_scale, offsety, name_pos, size,
           dup_id, first_award, first_award_show, drop_award, recom_power)
};

inline const ConfigTable<WorldMonsterRow> WorldMonsterConfig{"WorldMonsterConfig"};

/// A decor element that the world data places on tiles.
struct SlgMapElementRow {
    int id = 0;
    std::string name;
    /// `SLG_MAP_POOL_OBJ_TYPE`: 1 a sprite frame, 2 a skeletal animation.
    int type = 1;
    int group = 0;
    int isFlip = 0;
    int zOrder = 0;
    /// Tiles it covers, as offsets from its own.
    std::vector<SlgGrid> block;
    /// Map units added to the snapped tile centre when the editor drops it.
    SlgGrid offset;
    std::string pathName;
    /// Shown over it, now and then; empty for none.
    std::string spineName;
    FIELDS(id, name, type, group, isFlip, zOrder, block, offset, pathName, spineName)
};

inline const ConfigTable<SlgMapElementRow> SlgMapElementConfig{"SlgMapElementConfig"};

/// The world's 40 × 40 grid of map templates: row `id` is the template row y, `gridX`x its template at column x.
struct SlgMapConfigRow {
    int id = 0;
    int gridX1 = 0, gridX2 = 0, gridX3 = 0, gridX4 = 0, gridX5 = 0, gridX6 = 0, gridX7 = 0, gridX8 = 0;
    int gridX9 = 0, gridX10 = 0, gridX11 = 0, gridX12 = 0, gridX13 = 0, gridX14 = 0, gridX15 = 0, gridX16 = 0;
    int gridX17 = 0, gridX18 = 0, gridX19 = 0, gridX20 = 0, gridX21 = 0, gridX22 = 0, gridX23 = 0, gridX24 = 0;
    int gridX25 = 0, gridX26 = 0, gridX27 = 0, gridX28 = 0, gridX29 = 0, gridX30 = 0, gridX31 = 0, gridX32 = 0;
    int gridX33 = 0, gridX34 = 0, gridX35 = 0, gridX36 = 0, gridX37 = 0, gridX38 = 0, gridX39 = 0, gridX40 = 0;
    FIELDS(id, gridX1, gridX2, gridX3, gridX4, gridX5, gridX6, gridX7, gridX8, gridX9, gridX10, gridX11, gridX12,
           gridX13, gridX14, gridX15, gridX16, gridX17, gridX18, gridX19, gridX20, gridX21, gridX22, gridX23, gridX24,
           gridX25, gridX26, gridX27, gridX28, gridX29, gridX30, gridX31, gridX32, gridX33, gridX34, gridX35, gridX36,
           gridX37, gridX38, gridX39, gridX40)

    /// The template id of column x (1 to 40), absent outside.
    std::optional<int> gridX(int x) const;
};

inline const ConfigTable<SlgMapConfigRow> SlgMapConfig{"SlgMapConfig"};

/// `SlgMapConfig.grid`: the template id at column x of row y; absent when the row is missing.
std::optional<int> slgMapConfigGrid(int x, int y);

/// A fixed function building of the world map.
struct SlgFuncBuildingRow {
    int id = 0;
    std::string imgName;
    std::string name;
    SlgGrid pos;
    /// Further tiles it covers, as offsets from `pos`.
    std::vector<SlgGrid> block;
    /// The first value is the navigation id a tap opens.
    std::vector<int> funcGoto;
    std::string spineName;
    FIELDS(id, imgName, name, pos, block, funcGoto, spineName)
};

inline const ConfigTable<SlgFuncBuildingRow> SlgFuncBuildingConfig{"SlgFuncBuildingConfig"};

/// A fairy land, the site of the contest.
struct WorldFairyLandRow {
    int id = 0;
    std::string sName;
    /// Side of the square footprint in tiles.
    int size = 3;
    SlgGrid pos;
    /// The resource (of `E_ROLE_ATTR_TYPE::RESOURCE`) whose gain the land's level raises.
    int res_type = 0;
    std::string spine;
    /// Height of the name plate above the figure.
    int hight = 0;
    /// {x, y, scale} of the protection shield over the figure.
    std::vector<double> deviation;
    /// The skeleton, the two fires and the explosion inside the figure.
    std::vector<std::vector<double>> pos_params;
    /// {{dx, dy}, icon scale, name height} on the minimap.
    Value tiny_pos_param;
    /// A frame of the function atlas.
    std::string icon;
    std::string title_font;
    std::string icon2;
    std::string bg;
    std::vector<int> open_round;
    int round_rem = 0;
    AttrList levy_cost;
    FIELDS(id, sName, size, pos, res_type, spine, hight, deviation, pos_params, tiny_pos_param, icon, title_font, icon2,
           bg, open_round, round_rem, levy_cost)
};

inline const ConfigTable<WorldFairyLandRow> WorldFairyLandConfig{"WorldFairyLandConfig"};

/// The path of a land's title word image; "" for a land without a row.
std::string fairyLandTitleFont(int landId);

/// A level of a land: id = level × 10 + land.
struct WorldFairyLandLvRow {
    int id = 0;
    /// Hundredths of a percent on the gain of the land's resource.
    int buff_rate = 0;
    /// {low, high} of the conquest count at this level; high 0 at the top level.
    std::vector<int> time_range;
    FIELDS(id, buff_rate, time_range)

    bool isTopLevel() const { return time_range.size() < 2 || time_range[1] == 0; }
    /// Conquests still wanted before the land rises, at least 0; none at the top level.
    std::optional<int> conquestsToNextLevel(int conquered) const {
        if (isTopLevel()) return std::nullopt;
        return lackOf(time_range[1], conquered);
    }
};

inline const ConfigTable<WorldFairyLandLvRow> WorldFairyLandLvConfig{"WorldFairyLandLvConfig"};

/// What a conquered fairy land yields to a place: id = bracket × 1000 + level × 10 + land.
struct WorldFairyLandLevyRow {
    int id = 0;
    /// {place}, {first, last}, or {0} for every other holder.
    std::vector<int> award_range;
    AttrList award;
    AttrList cost;
    FIELDS(id, award_range, award, cost)
};

inline const ConfigTable<WorldFairyLandLevyRow> WorldFairyLandLevyConfig{"WorldFairyLandLevyConfig"};

/// A contest board's award tier: id = tier × 100 + (board kind − 1) × 10 + land.
struct WorldFairyLandAwardRow {
    int id = 0;
    /// {place}, {first, last}, or {0} for every participant.
    std::vector<int> award_range;
    AttrList award;
    /// Shown besides `award` once the home cave is level 15.
    AttrList extra_award;
    std::string rank_name;
    int award_icon = 0;
    int quality = 0;
    FIELDS(id, award_range, award, extra_award, rank_name, award_icon, quality)

    std::string awardIconPath() const;
};

inline const ConfigTable<WorldFairyLandAwardRow> WorldFairyLandAwardConfig{"WorldFairyLandAwardConfig"};

/// A land's defender in one contest round: id = round × 10 + land.
struct WorldFairyLandRoundRow {
    int id = 0;
    int monster_id = 0;
    int64_t commend_power = 0;
    /// The stacked bars of its hit points.
    int hp_num = 1;
    /// What the round's fight is worth of the land's resource.
    int64_t res_num = 0;
    FIELDS(id, monster_id, commend_power, hp_num, res_num)
};

inline const ConfigTable<WorldFairyLandRoundRow> WorldFairyLandRoundConfig{"WorldFairyLandRoundConfig"};

/// What a player may buy for the fight at an open land.
struct WorldFairyLandSupplyRow {
    int id = 0;
    std::string name;
    /// May hold a "%d" for the current bonus.
    std::string desc;
    std::string icon;
    /// 0 unlimited at a fixed price; 1 the player's own boost; 2 the guild's boost, always confirmed.
    int limit_type = 0;
    int limit_num = 0;
    int64_t score = 0;
    /// {effect, value}: effect 1 adds value hundredths of a percent of damage, 11 adds value soldiers.
    std::vector<int> award;
    /// The n-th purchase costs entry n; later ones the last.
    AttrList cost;
    FIELDS(id, name, desc, icon, limit_type, limit_num, score, award, cost)

    static constexpr int kDamageEffect = 1;
    static constexpr int kSoldierEffect = 11;
    int effect() const { return award.empty() ? 0 : award[0]; }
    int value() const { return award.size() < 2 ? 0 : award[1]; }
    /// The price of the next purchase after `bought`; none for a row without costs.
    std::optional<AttrTriple> priceAfter(int bought) const;
    /// The current bonus in percent after `bought` purchases.
    double bonusAfter(int bought) const { return value() / 100.0 * bought; }
};

inline const ConfigTable<WorldFairyLandSupplyRow> WorldFairyLandSupplyConfig{"WorldFairyLandSupplyConfig"};

/// What digging a treasure spot may bring: id = map kind × 100 + event kind.
struct TreasureMapEventRow {
    int id = 0;
    /// The `TREASURE_MAP_ITEM_TYPE` of the map it belongs to.
    int map_type = 1;
    /// A `TREASURE_EVENT_TYPE`.
    TREASURE_EVENT_TYPE type = TREASURE_EVENT_TYPE::GAIN_AWARD;
    /// The subjects the server picks from: questions for the question kinds, dungeons for the guardian, world monsters
    /// for the thief.
    std::vector<int> params;
    std::vector<int> good_outcome;
    std::vector<int> bad_outcome;
    FIELDS(id, map_type, type, params, good_outcome, bad_outcome)
};

inline const ConfigTable<TreasureMapEventRow> TreasureMapEventConfig{"TreasureMapEventConfig"};

/// A treasure question, or (row 1) the guardian's three choices.
struct QuestionsRow {
    int id = 0;
    std::string name;
    std::string desc;
    /// {background under "battle/bg/", x, y}.
    Value bg;
    std::string icon;
    int npc1 = 0;
    int npc2 = 0;
    int npc3 = 0;
    std::string dialogue;
    std::string dialogue1;
    std::string dialogue2;
    std::string dialogue3;
    /// The right answer, 1 to 3.
    int corret = 1;
    std::string result_tips1;
    std::string result_tips2;
    std::string right_tips;
    std::string wrong_tips;
    std::vector<int> good_outcome;
    std::vector<int> bad_outcome;
    FIELDS(id, name, desc, bg, icon, npc1, npc2, npc3, dialogue, dialogue1, dialogue2, dialogue3, corret, result_tips1,
           result_tips2, right_tips, wrong_tips, good_outcome, bad_outcome)
};

inline const ConfigTable<QuestionsRow> QuestionsConfig{"QuestionsConfig"};

/// A rank tier of the devil invasion's awards.
struct WorldDevilInvasionAwardRow {
    int id = 0;
    /// {place}, {first, last}, or {first, 0} for that place and every one after it.
    std::vector<int> award_range;
    AttrList award;
    std::string rank_name;
    int award_icon = 0;
    int quality = 1;
    FIELDS(id, award_range, award, rank_name, award_icon, quality)
};

inline const ConfigTable<WorldDevilInvasionAwardRow> WorldDevilInvasionAwardConfig{"WorldDevilInvasionAwardConfig"};

/// The invasion's rounds: ids only.
struct WorldDevilInvasionRoundRow {
    int id = 0;
    FIELDS(id)
};

inline const ConfigTable<WorldDevilInvasionRoundRow> WorldDevilInvasionRoundConfig{"WorldDevilInvasionRoundConfig"};

/// A decor element placed on a tile of the world data, in unprojected map units.
struct SlgElementPlacement {
    int element_id = 0;
    double posX = 0;
    double posY = 0;
    FIELDS(element_id, posX, posY)
};

/// The world data: flagged tiles and decor placements over the whole map, read as a data record from
/// `res/config/data_world_map` (see docs/content.md).
struct SlgWorldMap {
    /// Tile key → `SLG_MAP_BLOCK_FLAG`; an absent tile is free.
    std::map<int, int> block;
    /// Tile key → its decor.
    std::map<int, std::vector<SlgElementPlacement>> element;

    std::optional<SLG_MAP_BLOCK_FLAG> getBlock(int key) const;
    const std::vector<SlgElementPlacement>* getElement(int key) const;
    /// The tile a placement is filed under.
    static int placementKey(double posX, double posY);
    /// Its tile along one axis: the far corner of a tile and 10 units beyond belong to it.
    static int placementAxis(double units);
};

namespace world_map {
/// Reads the world data; absent when the text is no such record.
std::optional<SlgWorldMap> parse(std::string_view text);
/// The record text that `parse` reads back, for the editor and the content script.
std::string write(const SlgWorldMap& world);
}  // namespace world_map

/// The world data file.
class SlgWorldMapEntry final : public ConfigEntry {
public:
    SlgWorldMapEntry();
    const SlgWorldMap& operator*() const;
    const SlgWorldMap* operator->() const { return &**this; }

private:
    Content* build(const std::optional<std::string>& text) const override;
};

extern const SlgWorldMapEntry SlgWorldMapConfig;

// ---- Derived maps, built once after loading. Values are the table rows themselves.

/// An area-border effect piece.
struct SlgSplitePiece {
    SLG_SPLITE_FLIP_TYPE flip = SLG_SPLITE_FLIP_TYPE::NotFlip;
    int pos = 0;
    int64_t zorder = 0;
    /// The animation inside "gridfire": "2-4", "7-c3".
    std::string ani;
};

using SlgRowsByKey = std::map<int, const SlgFuncBuildingRow*>;
using SlgSpliteMap = std::map<int, SlgSplitePiece>;

extern const Derived<SlgRowsByKey> SlgFuncBuildingMap;
extern const Derived<SlgRowsByKey> SlgFuncBuildBlockMap;
extern const Derived<SlgSpliteMap> SlgSpliteGridFlipXMap;
extern const Derived<SlgSpliteMap> SlgSpliteGridMap;
extern const Derived<SlgSpliteMap> SlgSpliteCorner;
/// Monster type → sub-kind → highest level.
extern const Derived<std::map<int, std::map<int, int>>> SlgMonsterMaxLv;
/// Whether the killed level decides if a monster of that type may be attacked: treasure and team monsters may be
/// attacked at any level.
constexpr bool gatedByKilledLevel(SLG_MON_TYPE type) {
    return type != SLG_MON_TYPE::TreasureMon && type != SLG_MON_TYPE::TeamMon;
}
/// Whether a player whose highest killed monster level is `killedLevel` may attack the monster: one of a gated type only
/// up to one level above it.
constexpr bool killedLevelAdmits(const WorldMonsterRow& monster, int killedLevel) {
    return !gatedByKilledLevel(monster.type) || monster.lv <= levelAfter(killedLevel);
}
/// Whether a troop may march on the monster: a located monster is offered at any level, any other as the killed level
/// admits it. The monster's panel offers the attack by it, and the march on the monster is refused by it.
constexpr bool mayMarchOnMonster(const WorldMonsterRow& monster, int killedLevel) {
    return monster.type == SLG_MON_TYPE::Locate || killedLevelAdmits(monster, killedLevel);
}
/// The level-1 恶灵 rows field the exploration's common monsters (section 12001), and the map's own "恶灵·1级" (12201)
/// stages their fights: a fight on the map, and its replay's title, result and comments, are the wilds' (大荒) for every
/// monster, whoever defends.
struct SharedDefendersStage {
    int defenders = 0;
    int stage = 0;
};
inline constexpr SharedDefendersStage kSharedDefendersStage{.defenders = 12001, .stage = 12201};
/// The section that stages a fight against the monster's first defenders.
constexpr int stagedSectionOf(const WorldMonsterRow& monster) {
    const int defenders = monster.dup_id.empty() ? 0 : monster.dup_id.front();
    return defenders == kSharedDefendersStage.defenders ? kSharedDefendersStage.stage : defenders;
}
/// Whether a player of the guild `attackerGuild` (0 for none) may attack a castle whose owner is of `ownerGuild`: not a
/// guild mate's, which the guild garrisons instead. The castle's panel offers the attack by it, the march is refused by
/// it, and a troop that finds a guild mate's castle at its end turns back without a fight.
constexpr bool mayAttackCastle(int64_t attackerGuild, int64_t ownerGuild) {
    return attackerGuild <= 0 || attackerGuild != ownerGuild;
}
/// Whether a player of the guild (0 for none) may take part in a fairy land's contest: march on it, buy its supplies
/// and spy on it. Only guilds contest the lands.
constexpr bool mayContestFairyLand(int64_t guild) {
    return guild > 0;
}
/// Whether a troop marches alone on a monster of that type: a group monster is hunted by a group team, whose view its
/// panel opens in place of the troop picker, and the server refuses a lone march on one.
constexpr bool marchesAloneOn(SLG_MON_TYPE type) {
    return type != SLG_MON_TYPE::TeamMon;
}
/// Whether a spy may go to what stands on a tile: an object of the world map, and not the player's own private mine or
/// monster of a guide step, whose panels offer no spy. The server refuses any other spy before it pays.
constexpr bool maySpyOn(SLG_UNIT_TYPE target, bool ownPrivateObject) {
    return target != SLG_UNIT_TYPE::Empty && !ownPrivateObject;
}
/// Whether a march on that kind of target takes spirit from its troop's attendants: one on a castle, a mine or any
/// monster but a group monster, which a team hunts. A fairy land's march takes none.
constexpr bool marchTakesSpirit(SLG_UNIT_TYPE target, SLG_MON_TYPE monster = SLG_MON_TYPE::Nomarl) {
    if (target == SLG_UNIT_TYPE::Monster) return monster != SLG_MON_TYPE::TeamMon;
    return target == SLG_UNIT_TYPE::Castle || target == SLG_UNIT_TYPE::Mine;
}
/// The functions that a fairy land's contest stands behind: the contest's own (2007) and the land's city (2008 to 2011
/// for lands 1 to 4). The land's panel checks them before a march, a spy or a supply, showing the first one's lock
/// text, and the server refuses those requests by them.
std::vector<int> fairyLandSystems(int landId);
/// The functions that a march on a target of the map stands behind, besides the map and the troop's own: hunting for a
/// monster (1020), gathering for a mine (1019) and 五谷丰登 (1034) besides for a precious one, plunder for a castle
/// (1018) and the contest's for a fairy land. `rowId` is the monster's or the mine's row, or the fairy land's id. The
/// target's panel checks them before it offers a troop, and the server refuses the march by them.
std::vector<int> marchSystems(SLG_UNIT_TYPE target, int rowId);
/// Mine resource kind → highest and lowest level.
extern const Derived<std::map<int, int>> SlgMineMaxLv;
extern const Derived<std::map<int, int>> SlgMineMinLv;
/// Mine resource kind → area → highest and lowest level.
extern const Derived<std::map<int, std::map<int, int>>> SlgMineAreaMaxLv;
extern const Derived<std::map<int, std::map<int, int>>> SlgMineAreaMinLv;
/// Soldier level → the fight power of one soldier.
extern const Derived<std::map<int, double>> SlgSoldierPower;
/// Level × 10 + land → the levy rows of every tier, ids ascending.
extern const Derived<std::map<int, std::vector<const WorldFairyLandLevyRow*>>> SlgCaveLevyMap;
/// (Rank kind − 1) × 10 + land → the award rows of every tier, ids ascending.
extern const Derived<std::map<int, std::vector<const WorldFairyLandAwardRow*>>> SlgCaveAwardMap;
/// Tile key of a fairy land → its footprint.
extern const Derived<std::map<int, int>> SlgSpecialGridSize;

/// The private new-player objects that a guide step places.
struct SlgPrivateRow {
    int guideId = 0;
    SLG_PRIVATE_OBJ_TYPE kind = SLG_PRIVATE_OBJ_TYPE::MONSTER;
    int objectId = 0;
};
extern const Derived<std::map<int, SlgPrivateRow>> SlgPrivateConfig;
/// The ids of the private mines and monsters, which the world search and the decor treat as the player's own.
extern const Derived<std::set<int>> SlgPrivateMine;
extern const Derived<std::set<int>> SlgPrivateMonster;

/// The world-map debug mode's rebuild: reads the world data and the tables again where their files changed, and builds
/// every lookup map of the world anew.
void funcSLgInitConfig();

/// The highest and lowest level of a mine kind in an area; 0 when the kind has no mine there.
int getMineMaxLv(int mineType, int areaId);
int getMineMinLv(int mineType, int areaId);

// ---- Rules over the tables

/// The innermost world area holding the tile; 0 when none does.
int calcGridAreaId(int x, int y);
int calcGridAreaIdByKey(int key);

struct WorldMineRecord;
struct WorldMonsterRecord;
struct WorldCaveRecord;
/// The side of an object's square footprint, from its kind's row; a missing row counts as one tile.
int footprintOf(const WorldMineRecord& mine);
int footprintOf(const WorldMonsterRecord& monster);
int footprintOf(const WorldCaveRecord& cave);
/// The soldier animation set of a soldier level (system parameter 143); 1 beyond the list.
int tranSoldLvToActionIdx(int soldierLevel);
/// "run-1" and the like; absent for an action outside `SLG_SOLDIER_ATCION`.
std::optional<std::string> getActionNameByType(int action, int soldierLevel, std::optional<double> angle = {});
/// 10000 / (bonus + 10000): a bonus in 1/10000 as a factor on time.
constexpr double slgSpeedFactor(int64_t bonus) {
    return 10000.0 / (double(bonus) + 10000);
}
/// Seconds of a march between two tiles: distance ÷ (parameter 107 ÷ 10000) × the march factor, rounded up, and
/// never less than parameter 108.
int calcMarchSeconds(int fromKey, int toKey, double expeditionFactor);
/// The seconds left of a march that ends at `endTime`, as its countdown counts them: the whole seconds left and the
/// one that runs, at least 1. The speed-up's price is reckoned from them on both ends.
int marchSecondsLeft(double endTime, double now);
/// The gold that recalls a marching troop at once: parameter 111.
int64_t recallPrice();
/// To a fairy land the last half minute of a march is free, and cannot be sped up.
inline constexpr int kSlgCaveFreeSeconds = 30;
/// What halving a march with that many seconds left costs: parameter 110 (215 for a group team's hunt) for each started
/// minute; to a fairy land only the minutes before its free half minute, and nothing at all (absent) within it.
std::optional<int64_t> slgSpeedUpPrice(int secondsLeft, bool groupMarch, bool toFairyLand);
/// What a spy on any tile costs, the whole list: every spy dialog names its first entry, and the server takes it all.
AttrList spyPrice();
/// The most guild mates' garrisons that one castle holds (parameter 186): the castle's panel offers no more, and the
/// server refuses one beyond.
int mostGarrisons();
/// Whether a levy or award range ({place}, {first, last}) holds the place; {0} holds none.
bool rangeHolds(const std::vector<int>& range, int place);
/// The levy row of the land's level whose range holds the place, else the {0} row; null without a group.
const WorldFairyLandLevyRow* caveLevyBracket(int landId, int level, int place);
/// What a conquered fairy land of that level yields to a rank: the first levy row whose range holds it, or the first
/// row when the rank is absent, 0 or less, or in no range.
AttrList caveOutputFor(int landId, int level, std::optional<int> rank);
/// A castle is ruins when its total prosperity is 0 or less, or its remaining share is below parameter 119 percent.
bool checkCastleIsRuins(int64_t reducedProsperity, int64_t totalProsperity);
