#pragma once

// The shared 400 × 400 world: castles, mines, monsters, fairy lands, gathering troops and march lines, held by big
// grid, and each player's own side of it (castle, five troops, favourites, kills, treasure hunt).

#include <map>
#include <set>

#include "protocol/slg.h"
#include "server/Player.h"
#include "server/StateEntries.h"
#include "server/World.h"
#include "server/features/battle.h"

namespace server {

/// Each big grid's bucket is an entry of the world's objects.
template <class Record>
using Buckets = EntryMap<int, std::map<int, Record>>;

/// Announced when a player's troop has beaten a world monster.
struct WorldMonsterKilled {
    int monsterId = 0;
    int level = 0;
};

/// Announced when a troop's record has gone to its owner, after a change of its state or its power.
struct TroopTold {
    int team = 0;
};

/// Announced once a player's castle stands on its new tile.
struct CastleMoved {};

/// Who sent a march line, and what for.
struct MarchOwner {
    int64_t uid = 0;
    int team = 0;
    FIELDS(uid, team)
};

/// An ordinary or located monster that has fallen, and when it stands on its tile again.
struct FallenMonster {
    WorldMonsterRecord monster;
    double back = 0;
    FIELDS(monster, back)
};

/// Everything that stands on the world map. It is saved and put back by its entries: a big grid's bucket of each kind,
/// a line, a line's owner, a big grid's lines, a located monster's time, and the help lines and the fallen monsters
/// each as one.
struct WorldObjects {
    Buckets<WorldCastleRecord> castles;
    Buckets<WorldMineRecord> mines;
    Buckets<WorldMonsterRecord> monsters;
    Buckets<WorldCollectRecord> collects;
    Buckets<WorldCaveRecord> caves;
    /// Lines as they go on the wire, ends as tile key × 10 + footprint.
    EntryMap<int64_t, WorldLineRecord> lines;
    EntryMap<int64_t, MarchOwner> owners;
    /// Big grid → the lines with an end in it.
    EntryMap<int, std::set<int64_t>> linesByGrid;
    EntryValue<std::vector<LeagueHelpLine>> helpLines;
    EntryValue<std::vector<FallenMonster>> fallen;
    /// Located monsters whose time has been told (31222), by tile, and when each leaves the map.
    EntryMap<int, double> leaving;
    FIELDS(castles, mines, monsters, collects, caves, lines, owners, linesByGrid, helpLines, fallen, leaving)
};

/// A player's troop as the server keeps it.
struct WorldTroop {
    SlgTeamInfo info;
    /// The line the troop is on, 0 for none.
    int64_t lineId = 0;
    FIELDS(info, lineId)
};

/// A player's own side of the world.
struct WorldSide {
    SLG_MY_CASTLE_STATE castleState = SLG_MY_CASTLE_STATE::NotInit;
    int pos = 0;
    int areaMax = 1;
    std::map<int, WorldTroop> troops;
    SlgHelpInfo help;
    std::vector<SlgHelper> helpers;
    std::set<int> killed;
    int killLv = 0;
    std::vector<FavoriteRecord> favorites;
    /// The big grids the client is subscribed to.
    std::vector<int> listened;
    FIELDS(castleState, pos, areaMax, troops, help, helpers, killed, killLv, favorites, listened)
};

/// The record at that anchor tile for changing: its bucket joins the transaction; null, and nothing joins, when there
/// is none.
template <class Record>
Record* changeInBuckets(Buckets<Record>& buckets, int key) {
    if (!findInBuckets(buckets, key)) return nullptr;
    return &buckets.change(converGridKeyToBigGrid(key)).at(key);
}

/// For changing: each entry joins the transaction as it is first handed out for changing (`change`, `set`, `erase`),
/// with a copy of how it looked, so that a refusal can undo it; what is only read of it copies nothing.
WorldObjects& objectsOf(World& world);
WorldSide& sideOf(Player& player);
/// For reading, which copies nothing.
const WorldObjects& readObjects(const World& world);
const WorldSide& readSide(const Player& player);
/// A free tile in the areas up to `maxArea`, searched in rings around a starting tile; with a `clearance`, one that no
/// castle stands within that many tiles of, since a castle's figure reaches over its neighbours.
std::optional<int> freeTileNear(World& world, int key, int maxArea, int clearance = 0);
/// Where the castle stands, the furthest area it may move into, and the area awards taken (31151).
s2c_slg_area areaRecordOf(Player& player);

/// The castle's defence troop, which guards it at home and garrisons guild mates' castles; no group team takes it.
inline constexpr int kDefenceTroop = 5;

/// A troop as it stands, its attendants read from its line-up.
WorldTroop& troopOf(Player& player, int team);
/// The same, read alone: the player's records stay as they are.
WorldTroop troopAsItStands(const Player& player, int team);
/// Whether the troop is at home and no group team holds it, so that it may march.
bool isFreeToMarch(const WorldTroop& troop);
/// Refuses a troop that is not one of the five, or whose function is not open yet.
void requireOpenTroop(Player& player, int team);
/// Refuses with `ResultCode::NotOpen` until every one of the functions is open to the player.
void requireOpenSystems(Player& player, const std::vector<int>& systems);
/// The target's functions of `marchSystems`, for the unit on the map or a guide step's private object.
std::vector<int> marchSystemsOf(const UnitInfo& target);
/// The attendants that march with the troop.
std::vector<int> attendantsOf(const WorldTroop& troop);
/// Tells the owner of a change of its troop (31120).
void pushTroop(Player& player, int team);
/// Tells an online owner of each troop whose power has changed since it was last counted.
void pushChangedTroops(Player& player);
/// The seconds of the player's march between two tiles.
int walkSeconds(Player& player, int from, int to);
/// What a speed-up of a march that ends then costs now, counted from the seconds left as the client's countdown counts
/// them; refused within a fairy land's free half minute.
int64_t speedUpPrice(World& world, double endTime, bool groupMarch, bool toFairyLand);
/// Halves what is left of the hunt of the group team that the player leads, for parameter 215 a started minute, and
/// answers the gold paid. The group-team feature keeps the hunt.
int64_t speedUpGroupMarch(Player& leader);
/// Brings the player's troop out of a started hunt and home at once, before the castle moves: a locked team that the
/// player leads breaks up, with every mate's troop home; in another's team only the player's own troop leaves the hunt.
void leaveHuntsForMove(Player& player);

/// A monster that has left its tile (change −1) or stands on it again (+1). A located monster moves the world's
/// counts of them, and every player online hears the new counts (31221); others change nothing. The world-events
/// feature keeps the counts.
void countMonster(World& world, const WorldMonsterRecord& monster, int change);

/// Whether one of the guide's private monsters or mines of the player stands on the tile.
bool holdsPrivateObjectAt(const Player& player, int key);
/// Ends the guide's private marches of the player at once, before the castle moves: each troop is home and its line
/// gone. The world-events feature keeps them.
void recallPrivateMarches(Player& player);

/// Whether the fight for that fairy land is on now, and a strike on it in that fight scored for the striker and the
/// striker's guild. The contest feature keeps the clock and the scores.
bool isFairyLandFightOpen(World& world, int landId);
void scoreFairyLandStrike(Player& striker, int landId, int64_t damage);
/// The guild that holds the land (0 for none), and what of the land's resource its standing hit points are worth in
/// this round's fight, as its panel reckons it.
int64_t fairyLandHolder(World& world, int landId);
int64_t fairyLandWorth(World& world, int landId, int64_t left, int64_t total);

/// The world's clock in UTC+8: seconds since midnight, the weekday (0 Sunday), whether today is one of the weekdays
/// of a parameter, and where the day stands against a parameter's three times (0 before the first … 3 after the last).
int64_t secondsIntoChinaDay(World& world);
int chinaWeekday(World& world);
bool isOneOfToday(World& world, int param);
int phaseOf(World& world, int param);

/// A march on a monster or a mine spends a day's sprite, against which the drops fall off.
void spendSprite(Player& player, const UnitInfo& target);
/// What stands on a tile, as a favourite names it: the kind, and the mine's or monster's row or the castle's level.
std::pair<SLG_UNIT_TYPE, int> objectOn(World& world, int key);
/// What stands on a tile, as a march, a report or a spy names it.
UnitInfo unitAt(const World& world, int key);

/// A troop of the player as a report shows it.
ReportTroop reportTroopOf(Player& player, int team);
/// A wave of a world monster's defenders (one a dungeon of its row, the first by default), as it fights; absent when
/// its dungeon or monster is missing.
std::optional<FightSide> monsterDefenders(int monsterId, size_t wave = 0);
/// The attendants of a troop that the owner holds, in line-up order.
std::vector<int> fightersOf(Player& owner, int team);
/// Fights the troop against the defenders and keeps the replay, whose id the record carries; absent when either side
/// has nobody to fight.
std::optional<BattleReport> fightOnTheMap(Player& attacker, int team, const FightSide& defender, int scene);
/// A war report's battle of a troop against a monster: the troop as it fought, the soldiers that the fight took from
/// it (none: a fight on the map takes none), and the HP that the monster, whose soldiers are its HP, lost in the
/// fight; without a fight, no replay to show.
WarBattleRecord monsterBattle(const ReportTroop& troop, const std::optional<BattleReport>& fight, bool won);
/// Whether a troop of this power beats a monster of this recommended power where there is no fight to show: at four
/// fifths of it or more.
bool winsUnfought(int64_t power, int64_t recommended);
/// Keeps a war report for its owner and mails it into the reports box.
void fileWarReport(Player& owner, s2c_slg_war_report report);
/// What a spy sees at the tile, kept and mailed to the spy; refused when the spy's report box has no room for it.
void fileSpyReport(Player& spy, int key);

/// Pushes to every online player whose subscription holds the big grid of that tile.
template <class Reply>
void pushToWatchers(World& world, int key, const Command<Reply>& command, const std::type_identity_t<Reply>& record) {
    const int grid = converGridKeyToBigGrid(key);
    for (Player* player : world.onlinePlayers()) {
        const std::vector<int>& listened = readSide(*player).listened;
        if (std::ranges::find(listened, grid) != listened.end()) player->push(command, record);
    }
}

}  // namespace server
