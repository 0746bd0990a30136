// The world map: castles placed, moved and rebuilt; troops that march, fight, gather, garrison and come home, timed
// as the client times them; and the subscription by big grid that tells each client what changes in its view.
#include "server/features/world.h"

#include <cmath>

#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "config/WorldSearchConfig.h"
#include "protocol/league.h"
#include "protocol/result_code.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/game_system.h"
#include "server/features/home.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "server/features/talisman.h"
#include "server/features/task.h"
#include "types/LeagueType.h"
#include "types/SystemFuncType.h"

namespace server {

namespace code {
constexpr int TroopBusy = 31101001;
constexpr int NoTarget = 31101002;
constexpr int NotMarching = 31102001;
constexpr int CaveArriving = 31102002;
constexpr int TileTaken = 31112001;
constexpr int AreaLocked = 31112002;
constexpr int CastlePlaced = 31149001;
constexpr int NotRuins = 31149002;
constexpr int NoCastle = 31149003;
constexpr int TooManyGrids = 31200001;
constexpr int NoGarrison = 31104001;
constexpr int GarrisonsFull = 31104002;
constexpr int NoGarrisonSoldiers = 31104003;
constexpr int NewcomerProtected = 31101003;
constexpr int GuildMate = 31101005;
constexpr int MonsterTooStrong = SlgCode::MonsterTooStrong;
constexpr int GroupMonster = SlgCode::GroupMonster;
constexpr int NoSpyTarget = SlgCode::NoSpyTarget;
}  // namespace code

namespace {

constexpr int kMostGrids = 256;
/// The most march lines that an area's record carries, the asker's own first, so that every player's marches to one
/// place still go in one reply.
constexpr size_t kMostLinesShown = 100;
/// The most marches on one of a player's castle or troops that its detail lists, the soonest first.
constexpr size_t kMostAttackersShown = 50;
constexpr int kGatherSeconds = 600;
/// A won siege takes this share of a castle's full prosperity.
constexpr int64_t kSiegeShare = 4;
/// The most of each home resource that a won siege takes.
constexpr int64_t kPlunder = 1'000;
constexpr int kMoveItem = 10232;
/// The gold of a move without the item.
constexpr int kMovePriceParam = 114;
constexpr int64_t kProsperityGold = 100;
constexpr int kDemoCastle = convetGridToKey(60, 48);
/// The tiles kept free of other castles around a castle placed for a new player.
constexpr int kCastleClearance = 2;
/// How long a fallen ordinary or located monster is away from its tile.
constexpr double kMonsterReturnSeconds = 3 * 60;

/// A monster's hit points while it stands whole.
int64_t fullHp(const WorldMonsterRow& row) {
    return row.recom_power * 10;
}

bool footprintFree(World& world, int key, int size);

template <class Record>
const Record* findIn(const Buckets<Record>& buckets, int key) {
    return findInBuckets(buckets, key);
}

template <class Record>
void putIn(Buckets<Record>& buckets, const Record& record) {
    buckets.change(converGridKeyToBigGrid(record.pos))[record.pos] = record;
}

template <class Record>
bool eraseFrom(Buckets<Record>& buckets, int key) {
    if (!findIn(std::as_const(buckets), key)) return false;
    std::map<int, Record>& bucket = buckets.change(converGridKeyToBigGrid(key));
    bucket.erase(key);
    return true;
}

/// Whether an object of the buckets covers the tile; footprints reach at most two tiles back from their anchors.
template <class Record>
bool covers(const Buckets<Record>& buckets, int key) {
    const SlgGrid tile = convertKeyToGrid(key);
    for (int dx = 0; dx <= 2; ++dx) {
        for (int dy = 0; dy <= 2; ++dy) {
            const Record* record = findIn(buckets, convetGridToKey(tile.x + dx, tile.y + dy));
            if (record && dx < footprintOf(*record) && dy < footprintOf(*record)) return true;
        }
    }
    return false;
}

bool isFreeTile(World& world, int key) {
    const SlgGrid tile = convertKeyToGrid(key);
    if (tile.x < 1 || tile.y < 1 || tile.x > SlgMapGridCnt || tile.y > SlgMapGridCnt) return false;
    if (SlgWorldMapConfig->getBlock(key)) return false;
    const WorldObjects& objects = readObjects(world);
    return !findIn(objects.castles, key) && !covers(objects.mines, key) && !covers(objects.monsters, key) &&
           !covers(objects.caves, key);
}

int64_t castleLevelOf(Player& player) {
    return std::max<int64_t>(1, player.holds(AttrTriple(E_BUILDING_TYPE::DONGFU)));
}

WorldCastleRecord castleRecordOf(Player& player) {
    const WorldSide& side = readSide(player);
    const WorldCastleRecord* held = findIn(readObjects(player.world).castles, side.pos);
    WorldCastleRecord castle = held ? *held : WorldCastleRecord{};
    castle.pos = side.pos;
    // The castle stands for the home: one prosperity, which the home keeps.
    const Prosperity prosperity = prosperityOf(player);
    castle.totle_prosperity = prosperity.total;
    castle.reduce_prosperity = prosperity.lost;
    castle.safe_state = isProtected(player) ? 1 : 0;
    castle.player_id = player.uid();
    castle.league_id = leagueOf(player);
    castle.name = nameOf(player);
    castle.lv = int(castleLevelOf(player));
    castle.dh = rankOf(player);
    castle.help_pos = side.help.pos;
    castle.be_helps = int(side.helpers.size());
    return castle;
}

void showCastle(Player& player) {
    const WorldCastleRecord castle = castleRecordOf(player);
    putIn(objectsOf(player.world).castles, castle);
    pushToWatchers(player.world, castle.pos, cmd::SlgCastleChange, {.castle_info = {castle}});
}

/// A castle's prosperity comes back a point a minute and grows with the home's buildings, and its protection starts
/// and ends; those who watch it see the change, and a castle saved with a figure of its own takes the home's.
///
/// A point that comes back is told on its second and not written: the map keeps the figure that the castle was last
/// put with (by a siege, a buy-back, a login, its whole or its protection changing, or the last point coming back),
/// and what shows a castle's prosperity reads it from the home (`castleRecordOf`, `unitAt`). Written every minute, the
/// points of every castle that lost some would cost a line of the castles' grids each minute.
void showCastleChanges(World& world) {
    // A castle is looked at when its owner's records change, and on the second that a point comes back or its
    // protection ends.
    world.forEachDue("CastleShown", [&world](Player& player) -> int64_t {
        const WorldSide& side = readSide(player);
        if (side.pos == 0) return 0;
        const WorldCastleRecord* shown = findIn(readObjects(world).castles, side.pos);
        if (!shown || shown->player_id != player.uid()) return nextCastleChange(player);
        const Prosperity prosperity = prosperityOf(player);
        if (shown->totle_prosperity != prosperity.total || shown->safe_state != (isProtected(player) ? 1 : 0) ||
            prosperity.lost > shown->reduce_prosperity || (shown->reduce_prosperity != 0 && prosperity.lost == 0)) {
            showCastle(player);
        } else if (shown->reduce_prosperity != prosperity.lost &&
                   prosperityAt(player, world.now() - 1).lost != prosperity.lost) {
            const WorldCastleRecord castle = castleRecordOf(player);
            pushToWatchers(world, castle.pos, cmd::SlgCastleChange, {.castle_info = {castle}});
        }
        return nextCastleChange(player);
    });
}

/// What the map shows of the player's guild and name follows them as they change: the castle, and the mines that the
/// player's troops gather on with their gatherings. Those who watch them see the change, as they see the map's others.
void showOwnRecords(Player& player) {
    World& world = player.world;
    if (readSide(player).pos != 0) showCastle(player);
    for (const auto& [team, troop] : readSide(player).troops) {
        if (troop.info.state != SLG_TEAM_STATE::Gatter || troop.info.collect_state.empty()) continue;
        const int key = troop.info.collect_state.front().pos;
        WorldCollectRecord* collect = changeInBuckets(objectsOf(world).collects, key);
        if (!collect || collect->player_id != player.uid()) continue;
        collect->league_id = leagueOf(player);
        collect->name = nameOf(player);
        pushToWatchers(world, key, cmd::SlgCollectChange, {.collect_info = {*collect}});
        if (WorldMineRecord* mine = changeInBuckets(objectsOf(world).mines, key);
            mine && mine->player_id == player.uid()) {
            mine->name = nameOf(player);
            pushToWatchers(world, key, cmd::SlgMineChange, {.mine_info = {*mine}});
        }
    }
}

void areaPush(Player& player) {
    player.push(cmd::SlgArea, areaRecordOf(player));
}

void placeCastle(Player& player, int key) {
    WorldSide& side = sideOf(player);
    if (side.pos != 0 && eraseFrom(objectsOf(player.world).castles, side.pos)) {
        pushToWatchers(player.world, side.pos, cmd::SlgCastleChange, {.del_castle = {side.pos}});
    }
    side.pos = key;
    side.castleState = SLG_MY_CASTLE_STATE::Nomarl;
    showCastle(player);
}

/// Whether a castle stands within `reach` tiles of the tile.
bool castleWithin(World& world, int key, int reach) {
    const SlgGrid centre = convertKeyToGrid(key);
    const WorldObjects& objects = readObjects(world);
    for (int dx = -reach; dx <= reach; ++dx) {
        for (int dy = -reach; dy <= reach; ++dy) {
            if (findIn(objects.castles, convetGridToKey(centre.x + dx, centre.y + dy))) return true;
        }
    }
    return false;
}

// ---- Troops

}  // namespace

std::optional<int> freeTileNear(World& world, int key, int maxArea, int clearance) {
    const SlgGrid centre = convertKeyToGrid(key);
    for (int ring = 0; ring < SlgMapGridCnt; ++ring) {
        for (int dx = -ring; dx <= ring; ++dx) {
            for (int dy = -ring; dy <= ring; ++dy) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                const int tile = convetGridToKey(centre.x + dx, centre.y + dy);
                if (isFreeTile(world, tile) && calcGridAreaIdByKey(tile) <= maxArea &&
                    (clearance == 0 || !castleWithin(world, tile, clearance)))
                    return tile;
            }
        }
    }
    return {};
}

s2c_slg_area areaRecordOf(Player& player) {
    const WorldSide& side = sideOf(player);
    return {
        .area_now = calcGridAreaIdByKey(side.pos), .area_max = side.areaMax, .area_award_got = takenAreaAwards(player)};
}

int walkSeconds(Player& player, int from, int to) {
    return calcMarchSeconds(from, to, slgSpeedFactor(worldParamsOf(player).expedition_speed));
}

int64_t speedUpPrice(World& world, double endTime, bool groupMarch, bool toFairyLand) {
    const std::optional<int64_t> price =
        slgSpeedUpPrice(marchSecondsLeft(endTime, world.preciseNow()), groupMarch, toFairyLand);
    require(price.has_value(), code::CaveArriving);
    return *price;
}

WorldTroop& troopOf(Player& player, int team) {
    WorldTroop& troop = sideOf(player).troops[team];
    troop = troopAsItStands(player, team);
    return troop;
}

WorldTroop troopAsItStands(const Player& player, int team) {
    WorldTroop troop = readAt(readSide(player).troops, team);
    troop.info.id = team;
    const LineUp lineUp = readAt(player.state<LineUps>().troops, team);
    troop.info.att_queue.clear();
    for (const int attendant : lineUp.attendants) {
        if (attendant != 0) troop.info.att_queue.push_back({.att_id = attendant});
    }
    troop.info.tal_info.clear();
    // The client files each talisman in the slot of its kind, which it reads from the template.
    for (const int64_t talisman : lineUp.talismans) {
        if (const TalismanWireRecord* held = talisman == 0 ? nullptr : findTalisman(player, talisman))
            troop.info.tal_info.push_back({.id = talisman, .tid = held->tid});
    }
    troop.info.power = troopPower(player, lineUp);
    // Each attendant's soldiers, up to its most, as the client counts them.
    troop.info.soldier_num = 0;
    troop.info.max_soldier = 0;
    const auto& owned = player.state<Attendants>().owned;
    for (const SlgTeamAtt& attendant : troop.info.att_queue) {
        const auto held = owned.find(attendant.att_id);
        if (held == owned.end()) continue;
        const int64_t most = AttendantRules::calcSoldierMax(held->first, held->second.level, held->second.breach);
        troop.info.soldier_num += std::min<int64_t>(held->second.soldiers, most);
        troop.info.max_soldier += most;
    }
    return troop;
}

void requireOpenTroop(Player& player, int team) {
    require(team >= 1 && team <= 5, ResultCode::Failed);
    require(mayUseFunction(player, TEAM_DEPLOY_SYSTEM(team)), ResultCode::NotOpen);
}

void requireOpenSystems(Player& player, const std::vector<int>& systems) {
    for (const int system : systems) require(mayUseFunction(player, system), ResultCode::NotOpen);
}

std::vector<int> marchSystemsOf(const UnitInfo& target) {
    // A fairy land names its level with its land.
    return marchSystems(target.opp_type, target.opp_type == SLG_UNIT_TYPE::Cave ? target.id % 10 : target.id);
}

std::vector<int> attendantsOf(const WorldTroop& troop) {
    std::vector<int> tids;
    for (const SlgTeamAtt& attendant : troop.info.att_queue) tids.push_back(attendant.att_id);
    return tids;
}

bool isFreeToMarch(const WorldTroop& troop) {
    return troop.lineId == 0 && (troop.info.state == SLG_TEAM_STATE::Idle || troop.info.state == SLG_TEAM_STATE::Def);
}

void pushTroop(Player& player, int team) {
    player.push(cmd::SlgTeamUpdate, {.queue = {troopOf(player, team).info}});
    player.announce(TroopTold{team});
}

void pushChangedTroops(Player& player) {
    if (!player.isOnline()) return;
    // A copy, since a push writes the troops and their line-ups.
    const std::map<int, LineUp> lineUps = std::as_const(player).state<LineUps>().troops;
    for (const auto& [team, lineUp] : lineUps) {
        const auto& troops = readSide(player).troops;
        const auto held = troops.find(team);
        const int64_t shown = held == troops.end() ? -1 : held->second.info.power;
        if (shown != troopPower(player, lineUp)) pushTroop(player, team);
    }
}

namespace {

int endOf(int key, int size) {
    return key * 10 + size;
}

int sizeAt(const World& world, int key) {
    const WorldObjects& objects = readObjects(world);
    if (const WorldMonsterRecord* monster = findIn(objects.monsters, key)) return footprintOf(*monster);
    if (const WorldMineRecord* mine = findIn(objects.mines, key)) return footprintOf(*mine);
    if (const WorldCaveRecord* cave = findIn(objects.caves, key)) return footprintOf(*cave);
    return findIn(objects.castles, key) ? 1 : 0;
}

}  // namespace

UnitInfo unitAt(const World& world, int key) {
    const WorldObjects& objects = readObjects(world);
    UnitInfo unit{.pos = key};
    if (const WorldMonsterRecord* monster = findIn(objects.monsters, key)) {
        const WorldMonsterRow* row = WorldMonsterConfig.find(monster->npc_id);
        unit.opp_type = SLG_UNIT_TYPE::Monster;
        unit.id = monster->npc_id;
        unit.name = row ? row->name : "";
    } else if (const WorldMineRecord* mine = findIn(objects.mines, key)) {
        unit.opp_type = SLG_UNIT_TYPE::Mine;
        unit.id = mine->npc_id;
        unit.player_id = mine->player_id;
        unit.name = mine->name;
    } else if (const WorldCastleRecord* castle = findIn(objects.castles, key)) {
        unit.opp_type = SLG_UNIT_TYPE::Castle;
        unit.id = castle->lv;
        unit.player_id = castle->player_id;
        unit.name = castle->name;
        unit.dh = castle->dh;
        // The home's, as it is now: the map keeps the figure that the castle was last put with (`showCastleChanges`).
        const Player* owner = world.findPlayer(castle->player_id);
        const Prosperity prosperity =
            owner ? prosperityOf(*owner) : Prosperity{castle->totle_prosperity, castle->reduce_prosperity};
        unit.totle_prosperity = prosperity.total;
        unit.reduce_prosperity = prosperity.lost;
    } else if (const WorldCaveRecord* cave = findIn(objects.caves, key)) {
        const WorldFairyLandRow* row = WorldFairyLandConfig.find(cave->npc_id);
        unit.opp_type = SLG_UNIT_TYPE::Cave;
        // A fairy land names its level with its land: level × 10 + land. Its standing hit points are what a report
        // shows as its prosperity, out of its whole.
        unit.id = std::max(cave->lv, 1) * 10 + cave->npc_id;
        unit.name = row ? row->sName : "";
        unit.totle_prosperity = cave->total_hp;
        unit.reduce_prosperity = cave->left_hp;
    }
    return unit;
}

namespace {

/// A march heading for one of a player's units: the castle (0) or a gathering troop.
struct Incoming {
    int attacked = 0;
    const WorldLineRecord* line = nullptr;
    const Player* attacker = nullptr;
};

std::vector<Incoming> incomingOn(Player& player) {
    std::vector<Incoming> incoming;
    const WorldSide& side = readSide(player);
    const WorldObjects& objects = readObjects(player.world);
    for (const auto& [id, line] : objects.lines) {
        if (line.state != SLG_WORLD_LINE_STATE::Atk || objects.owners.at(id).uid == player.uid()) continue;
        const int target = line.end_pos / 10;
        std::optional<int> attacked;
        if (target == side.pos) attacked = 0;
        for (const auto& [team, troop] : side.troops) {
            if (troop.info.state == SLG_TEAM_STATE::Gatter && !troop.info.collect_state.empty() &&
                troop.info.collect_state.front().pos == target) {
                attacked = team;
            }
        }
        if (attacked) incoming.push_back({*attacked, &line, &player.world.player(objects.owners.at(id).uid)});
    }
    return incoming;
}

/// The attacks now heading for a player's castle or troops, one entry for each unit attacked: the soonest march
/// with the count of all of them.
s2c_slg_be_ack attacksOn(Player& player) {
    s2c_slg_be_ack attacks;
    for (const Incoming& march : incomingOn(player)) {
        const auto same = std::ranges::find(attacks.info, march.attacked, &SlgBeAckEntry::id);
        if (same != attacks.info.end()) {
            ++same->num;
            if (march.line->end_time >= same->ack_time) continue;
        }
        SlgBeAckEntry entry{.id = march.attacked,
                            .ack_time = march.line->end_time,
                            .ack_start_time = march.line->start_time,
                            .unit_info = unitAt(player.world, readSide(*march.attacker).pos),
                            .num = same != attacks.info.end() ? same->num : 1};
        if (same != attacks.info.end())
            *same = entry;
        else
            attacks.info.push_back(entry);
    }
    return attacks;
}

void tellTheAttacked(World& world, int target) {
    for (Player* player : world.onlinePlayers()) {
        if (readSide(*player).pos == target) player->push(cmd::SlgBeAck, attacksOn(*player));
    }
}

void showLine(World& world, const WorldLineRecord& line) {
    pushToWatchers(world, line.start_pos / 10, cmd::SlgLineChange, {.line_info = {line}});
    if (converGridKeyToBigGrid(line.start_pos / 10) != converGridKeyToBigGrid(line.end_pos / 10)) {
        pushToWatchers(world, line.end_pos / 10, cmd::SlgLineChange, {.line_info = {line}});
    }
}

void startLine(Player& player, int team, int from, int to, SLG_WORLD_LINE_STATE state, const UnitInfo& target) {
    World& world = player.world;
    WorldObjects& objects = objectsOf(world);
    WorldTroop& troop = troopOf(player, team);
    const double now = double(world.now());
    WorldLineRecord line{.id = world.newId(),
                         .start_pos = endOf(from, sizeAt(world, from)),
                         .end_pos = endOf(to, sizeAt(world, to)),
                         .start_time = now,
                         .end_time = now + walkSeconds(player, from, to),
                         .state = state,
                         .line_type = state == SLG_WORLD_LINE_STATE::Atk ? 1 : 2,
                         .player_id = player.uid()};
    for (const SlgTeamAtt& attendant : troop.info.att_queue) {
        line.soldier_info.push_back({.name = nameOf(player), .soldier_num = 100, .att_tids = {attendant.att_id}});
    }
    objects.lines.set(line.id, line);
    objects.owners.set(line.id, {.uid = player.uid(), .team = team});
    objects.linesByGrid.change(converGridKeyToBigGrid(from)).insert(line.id);
    objects.linesByGrid.change(converGridKeyToBigGrid(to)).insert(line.id);
    troop.lineId = line.id;
    troop.info.state = state == SLG_WORLD_LINE_STATE::Atk ? SLG_TEAM_STATE::Atk : SLG_TEAM_STATE::Back;
    troop.info.line_state = {{.start_time = line.start_time, .end_time = line.end_time, .opp_info = target}};
    troop.info.collect_state.clear();
    showLine(world, line);
    pushTroop(player, team);
    if (state == SLG_WORLD_LINE_STATE::Atk) tellTheAttacked(world, to);
}

void endLine(World& world, int64_t id, bool inBattle) {
    WorldObjects& objects = objectsOf(world);
    const auto found = objects.lines.find(id);
    if (found == objects.lines.end()) return;
    const WorldLineRecord line = found->second;
    objects.lines.erase(id);
    objects.owners.erase(id);
    for (const int end : {line.start_pos / 10, line.end_pos / 10}) {
        const int grid = converGridKeyToBigGrid(end);
        if (const std::set<int64_t>* ids = objects.linesByGrid.findEntry(grid); ids && ids->contains(id))
            objects.linesByGrid.change(grid).erase(id);
    }
    s2c_slg_line_change change;
    (inBattle ? change.bat_del_line : change.del_line).push_back(id);
    pushToWatchers(world, line.start_pos / 10, cmd::SlgLineChange, change);
    if (converGridKeyToBigGrid(line.start_pos / 10) != converGridKeyToBigGrid(line.end_pos / 10)) {
        pushToWatchers(world, line.end_pos / 10, cmd::SlgLineChange, change);
    }
    if (line.state == SLG_WORLD_LINE_STATE::Atk) tellTheAttacked(world, line.end_pos / 10);
}

void comeHome(Player& player, int team) {
    WorldTroop& troop = troopOf(player, team);
    troop.lineId = 0;
    troop.info.state =
        team == kDefenceTroop && !troop.info.att_queue.empty() ? SLG_TEAM_STATE::Def : SLG_TEAM_STATE::Idle;
    pushTroop(player, team);
}

void goBack(Player& player, int team, int from, SLG_WORLD_LINE_STATE state) {
    startLine(player, team, from, sideOf(player).pos, state, unitAt(player.world, sideOf(player).pos));
}

void fightMonster(Player& player, int team, int key) {
    World& world = player.world;
    WorldObjects& objects = objectsOf(world);
    const WorldMonsterRecord* monster = findIn(objects.monsters, key);
    const WorldMonsterRow* row = monster ? WorldMonsterConfig.find(monster->npc_id) : nullptr;
    if (!row) return goBack(player, team, key, SLG_WORLD_LINE_STATE::DirBack);
    s2c_slg_war_report report{.ack_unit = unitAt(world, sideOf(player).pos), .def_unit = unitAt(world, key)};
    const std::optional<FightSide> defenders = monsterDefenders(row->id);
    const std::optional<BattleReport> fight =
        defenders ? fightOnTheMap(player, team, *defenders, stagedSectionOf(*row)) : std::nullopt;
    // Without a fight to show, the troop's power decides.
    const bool won = fight ? fight->result == 1 : winsUnfought(troopOf(player, team).info.power, row->recom_power);
    report.bat_result = won ? 1 : 0;
    if (fight) report.battle_list.push_back(monsterBattle(reportTroopOf(player, team), fight, won));
    if (won) {
        WorldSide& side = sideOf(player);
        const bool first = side.killed.insert(row->id).second;
        side.killLv = std::max(side.killLv, row->lv);
        report.awards = row->drop_award;
        if (first) report.awards.insert(report.awards.end(), row->first_award.begin(), row->first_award.end());
        player.grant(report.awards, E_SOURCE::INIT);
        if (row->type == SLG_MON_TYPE::Nomarl || row->type == SLG_MON_TYPE::Locate) {
            objects.fallen.change().push_back({.monster = {.pos = key, .npc_id = row->id, .left_hp = fullHp(*row)},
                                               .back = double(world.now()) + kMonsterReturnSeconds});
        }
        const WorldMonsterRecord fell = *monster;
        eraseFrom(objects.monsters, key);
        countMonster(world, fell, -1);
        pushToWatchers(world, key, cmd::SlgMonsterChange, {.bat_del_monster = {key}});
        player.push(cmd::SlgMonKillInfo, {.kill_ids = {side.killed.begin(), side.killed.end()}, .lv = side.killLv});
        player.announce(WorldMonsterKilled{.monsterId = row->id, .level = row->lv});
    }
    fileWarReport(player, report);
    goBack(player, team, key, SLG_WORLD_LINE_STATE::FightBack);
}

/// Whether a troop arriving at the tile now strikes a fairy land: one standing, in its open fight.
bool isStrikable(World& world, int key) {
    const WorldCaveRecord* land = findIn(readObjects(world).caves, key);
    return land && land->left_hp > 0 && isFairyLandFightOpen(world, land->npc_id);
}

/// The troop strikes the land for its power, which the contest scores, and the land's watchers see its hit points
/// fall; at any other time the troop only turns back.
void strikeFairyLand(Player& player, int team, int key) {
    if (!isStrikable(player.world, key)) return goBack(player, team, key, SLG_WORLD_LINE_STATE::DirBack);
    WorldCaveRecord* land = changeInBuckets(objectsOf(player.world).caves, key);
    const int64_t damage = std::min(land->left_hp, std::max<int64_t>(1, troopOf(player, team).info.power));
    land->left_hp -= damage;
    pushToWatchers(player.world, key, cmd::SlgCaveHurt, {.pos = key, .value = damage});
    scoreFairyLandStrike(player, land->npc_id, damage);
    goBack(player, team, key, SLG_WORLD_LINE_STATE::FightBack);
}

void beginGathering(Player& player, int team, int key, int seconds = kGatherSeconds) {
    World& world = player.world;
    WorldObjects& objects = objectsOf(world);
    if (!findIn(objects.mines, key) || findIn(objects.collects, key))
        return goBack(player, team, key, SLG_WORLD_LINE_STATE::DirBack);
    WorldMineRecord* mine = changeInBuckets(objects.mines, key);
    const double now = double(world.now());
    WorldCollectRecord collect{.pos = key,
                               .player_id = player.uid(),
                               .league_id = leagueOf(player),
                               .name = nameOf(player),
                               .soldier_lv = worldParamsOf(player).soldier_lv,
                               .start_time = now,
                               .end_time = now + seconds};
    putIn(objects.collects, collect);
    mine->player_id = player.uid();
    mine->name = nameOf(player);
    pushToWatchers(world, key, cmd::SlgCollectChange, {.collect_info = {collect}});
    pushToWatchers(world, key, cmd::SlgMineChange, {.mine_info = {*mine}});
    WorldTroop& troop = troopOf(player, team);
    troop.lineId = 0;
    troop.info.state = SLG_TEAM_STATE::Gatter;
    troop.info.line_state.clear();
    troop.info.collect_state = {
        {.pos = key, .start_time = collect.start_time, .end_time = collect.end_time, .opp_info = unitAt(world, key)}};
    pushTroop(player, team);
}

/// The troop gathering on the mine leaves it with its yield, and the mine is free again.
void leaveMine(Player& player, int key) {
    World& world = player.world;
    WorldObjects& objects = objectsOf(world);
    if (WorldMineRecord* mine = changeInBuckets(objects.mines, key)) {
        const WorldMineRow* row = WorldMineConfig.find(mine->npc_id);
        if (row) {
            const auto amount = int64_t(std::ceil(row->base_speed.num * double(kGatherSeconds) / 3600));
            player.grant({row->base_speed.withNum(amount)}, E_SOURCE::INIT);
        }
        mine->player_id = 0;
        mine->name.clear();
        pushToWatchers(world, key, cmd::SlgMineChange, {.mine_info = {*mine}});
    }
    eraseFrom(objects.collects, key);
    pushToWatchers(world, key, cmd::SlgCollectChange, {.del_collect = {key}});
}

void endGathering(Player& player, int team) {
    WorldTroop& troop = troopOf(player, team);
    if (troop.info.collect_state.empty()) return comeHome(player, team);
    const int key = troop.info.collect_state.front().pos;
    leaveMine(player, key);
    goBack(player, team, key, SLG_WORLD_LINE_STATE::DirBack);
}

/// Whether the player may attack the castle of the owner: another's, and not a guild mate's as they stand now.
bool mayAttack(Player& player, Player& owner) {
    return owner.uid() != player.uid() && mayAttackCastle(leagueOf(player), leagueOf(owner));
}

/// The castle on the tile that a troop of the player's may besiege now: one it may attack, and not protected.
bool isBesiegeable(Player& player, int key) {
    const WorldCastleRecord* castle = findIn(readObjects(player.world).castles, key);
    if (!castle) return false;
    Player& owner = player.world.player(castle->player_id);
    return mayAttack(player, owner) && !isProtected(owner);
}

void besiege(Player& player, int team, int key) {
    World& world = player.world;
    const WorldCastleRecord* castle = findIn(readObjects(world).castles, key);
    if (!castle || castle->player_id == player.uid()) return goBack(player, team, key, SLG_WORLD_LINE_STATE::DirBack);
    Player& defender = world.player(castle->player_id);
    // The owner has joined the attacker's guild during the march: the troop turns back, with nothing to report.
    if (!mayAttack(player, defender)) return goBack(player, team, key, SLG_WORLD_LINE_STATE::DirBack);
    s2c_slg_war_report report{.ack_unit = unitAt(world, sideOf(player).pos), .def_unit = unitAt(world, key)};
    if (!isBesiegeable(player, key)) {
        // A protected castle is shut: the troop turns back unfought, and both sides are told so by a report with
        // no battle, lost to the attacker.
        fileWarReport(player, report);
        report.bat_report_part = 2;
        fileWarReport(defender, report);
        return goBack(player, team, key, SLG_WORLD_LINE_STATE::DirBack);
    }
    const std::optional<BattleReport> fight =
        fightOnTheMap(player, team, playerSide(defender, fightersOf(defender, 5), troopTalismans(defender, 5)), 0);
    const bool won = !fight || fight->result == 1;
    report.bat_result = won ? 1 : 0;
    if (fight) {
        const ReportTroop attackers = reportTroopOf(player, team);
        const ReportTroop defence = reportTroopOf(defender, 5);
        report.battle_list.push_back(
            {.bat_replay_id = fight->id.value_or(0),
             .bat_result = report.bat_result,
             // A fight on the map takes no soldiers from either troop.
             .soldier_info = {
                 {.battle_part = 1, .queue = {attackers}, .soldier_dec = 0},
                 {.battle_part = 2, .queue = {defence}, .soldier_dec = 0, .bat_recover = 0, .revover_tech = 0}}});
    }
    if (!won) {
        fileWarReport(player, report);
        report.bat_report_part = 2;
        fileWarReport(defender, report);
        return goBack(player, team, key, SLG_WORLD_LINE_STATE::FightBack);
    }
    const int64_t total = prosperityOf(defender).total;
    report.def_prosperity_dec = loseProsperity(defender, (total + kSiegeShare - 1) / kSiegeShare);
    // The attacker's castle gains nothing by a siege; its report shows it as it stands.
    report.ack_prosperity_add = 0;
    for (const E_BUILDING_SOURCE resource :
         {E_BUILDING_SOURCE::SPRING, E_BUILDING_SOURCE::LEAF, E_BUILDING_SOURCE::GRASS, E_BUILDING_SOURCE::CRYSTAL}) {
        const int64_t taken = defender.chargeUpTo(AttrTriple(resource), kPlunder);
        if (taken > 0) report.awards.push_back(AttrTriple(resource, taken));
    }
    player.grant(report.awards, E_SOURCE::INIT);
    fileWarReport(player, report);
    report.bat_report_part = 2;
    fileWarReport(defender, report);
    showCastle(defender);
    const Prosperity left = prosperityOf(defender);
    if (checkCastleIsRuins(left.lost, left.total)) {
        sideOf(defender).castleState = SLG_MY_CASTLE_STATE::Ruins;
        if (defender.isOnline()) defender.push(cmd::SlgWorldPosState, {.op = 0, .state = SLG_MY_CASTLE_STATE::Ruins});
    }
    goBack(player, team, key, SLG_WORLD_LINE_STATE::FightBack);
}

void arrive(World& world, int64_t id) {
    WorldObjects& objects = objectsOf(world);
    const WorldLineRecord line = objects.lines.at(id);
    const MarchOwner owner = objects.owners.at(id);
    Player& player = world.player(owner.uid);
    const int target = line.end_pos / 10;
    if (line.state != SLG_WORLD_LINE_STATE::Atk) {
        endLine(world, id, false);
        return comeHome(player, owner.team);
    }
    const SLG_UNIT_TYPE kind = unitAt(world, target).opp_type;
    const bool fights = kind == SLG_UNIT_TYPE::Monster ||
                        (kind == SLG_UNIT_TYPE::Castle && isBesiegeable(player, target)) ||
                        (kind == SLG_UNIT_TYPE::Cave && isStrikable(world, target));
    endLine(world, id, fights);
    switch (kind) {
        case SLG_UNIT_TYPE::Monster: return fightMonster(player, owner.team, target);
        case SLG_UNIT_TYPE::Mine: return beginGathering(player, owner.team, target);
        case SLG_UNIT_TYPE::Castle: return besiege(player, owner.team, target);
        case SLG_UNIT_TYPE::Cave: return strikeFairyLand(player, owner.team, target);
        default: return goBack(player, owner.team, target, SLG_WORLD_LINE_STATE::DirBack);
    }
}

/// A located monster whose told time has run out leaves its tile as one that falls does, without a fight: the counts
/// drop, its watchers see it go, and it stands there again, with a new time, after the same while.
void leaveWhenTimeIsUp(World& world, double now) {
    WorldObjects& objects = objectsOf(world);
    std::vector<std::pair<int, double>> due;
    for (const auto& [key, endTime] : objects.leaving) {
        if (endTime <= now) due.emplace_back(key, endTime);
    }
    for (const auto& [key, endTime] : due) {
        objects.leaving.erase(key);
        // One that fell meanwhile, or stands there again with a time not yet told, stays.
        const WorldMonsterRecord* monster = findIn(objects.monsters, key);
        if (!monster || monster->end_time != endTime) continue;
        const WorldMonsterRecord left = *monster;
        const WorldMonsterRow* row = WorldMonsterConfig.find(left.npc_id);
        const int64_t whole = row ? fullHp(*row) : left.left_hp;
        objects.fallen.change().push_back(
            {.monster = {.pos = key, .npc_id = left.npc_id, .left_hp = whole}, .back = now + kMonsterReturnSeconds});
        eraseFrom(objects.monsters, key);
        countMonster(world, left, -1);
        pushToWatchers(world, key, cmd::SlgMonsterChange, {.del_monster = {key}});
    }
}

/// Worlds saved before located monsters left the map kept their told times alone: each such monster leaves at its
/// time, or at the next second when that has passed.
void listFormerTimes(World& world) {
    WorldObjects& objects = objectsOf(world);
    for (const auto& [grid, bucket] : objects.monsters) {
        for (const auto& [key, monster] : bucket) {
            if (monster.end_time <= 0 || objects.leaving.contains(key)) continue;
            const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
            if (row && row->type == SLG_MON_TYPE::Locate) objects.leaving.set(key, monster.end_time);
        }
    }
}

/// What the clock changes of the map, each second: a line that arrives, a monster that stands again, one whose time
/// is up. The map's entries are opened for changing only as one of them does.
void advance(World& world) {
    const double now = double(world.now());
    WorldObjects& objects = objectsOf(world);
    std::vector<int64_t> arrived;
    for (const auto& [id, line] : objects.lines) {
        if (line.end_time <= now) arrived.push_back(id);
    }
    for (const int64_t id : arrived) arrive(world, id);
    leaveWhenTimeIsUp(world, now);
    // A fallen monster stands again once its time is up and its tiles are free.
    for (size_t i = 0; i < objects.fallen->size();) {
        const WorldMonsterRecord monster = (*objects.fallen)[i].monster;
        if ((*objects.fallen)[i].back > now || !footprintFree(world, monster.pos, footprintOf(monster))) {
            ++i;
            continue;
        }
        putIn(objects.monsters, monster);
        countMonster(world, monster, 1);
        pushToWatchers(world, monster.pos, cmd::SlgMonsterChange, {.monster_info = {monster}});
        objects.fallen.change().erase(objects.fallen.change().begin() + std::ptrdiff_t(i));
    }
    // A gathering ends on the second it is over; a troop is looked at then, and when its owner's records change.
    world.forEachDue("Gathering", [now](Player& player) {
        const auto gatheringTroops = [&player](const auto& each) {
            for (const auto& [team, troop] : readSide(player).troops) {
                const auto& gathering = troop.info.collect_state;
                if (troop.info.state == SLG_TEAM_STATE::Gatter && !gathering.empty())
                    each(team, gathering.front().end_time);
            }
        };
        std::vector<int> over;
        gatheringTroops([&](int team, double end) {
            if (end <= now) over.push_back(team);
        });
        for (const int team : over) endGathering(player, team);
        int64_t soonest = 0;
        gatheringTroops([&](int, double end) {
            const auto at = int64_t(std::ceil(end));
            if (soonest == 0 || at < soonest) soonest = at;
        });
        return soonest;
    });
}

// ---- Requests

s2c_slg_my_map_info myMapInfo(Player& player) {
    s2c_slg_my_map_info info{.pos = sideOf(player).pos, .help_info = sideOf(player).help};
    for (int team = 1; team <= 5; ++team) info.queue.push_back(troopOf(player, team).info);
    info.helpers = sideOf(player).helpers;
    // The player's world state comes with the areas open to the castle.
    if (sideOf(player).pos != 0) areaPush(player);
    return info;
}

void war(Player& player, int key, int team) {
    requireOpenTroop(player, team);
    WorldSide& side = sideOf(player);
    require(side.castleState == SLG_MY_CASTLE_STATE::Nomarl, code::NoCastle);
    WorldTroop& troop = troopOf(player, team);
    require(isFreeToMarch(troop), code::TroopBusy);
    require(isManned(troop.info), ResultCode::NoLineUp);
    const SlgGrid tile = convertKeyToGrid(key);
    require(tile.x >= 1 && tile.y >= 1 && tile.x <= SlgMapGridCnt && tile.y <= SlgMapGridCnt, code::NoTarget);
    require(key != side.pos, code::NoTarget);
    const UnitInfo target = unitAt(player.world, key);
    if (target.opp_type == SLG_UNIT_TYPE::Monster) {
        const WorldMonsterRow* monster = WorldMonsterConfig.find(target.id);
        require(!monster || marchesAloneOn(monster->type), code::GroupMonster);
        require(monster && mayMarchOnMonster(*monster, side.killLv), code::MonsterTooStrong);
    }
    if (target.opp_type == SLG_UNIT_TYPE::Castle && target.player_id != player.uid()) {
        if (Player* owner = player.world.findPlayer(target.player_id))
            require(mayAttack(player, *owner), code::GuildMate);
    }
    if (target.opp_type == SLG_UNIT_TYPE::Cave) require(mayContestFairyLand(leagueOf(player)), LeagueCode::NotInLeague);
    // Troops sent against a castle or a fairy land end the sender's protection, which a newcomer's may not.
    const bool attack = (target.opp_type == SLG_UNIT_TYPE::Castle && target.player_id != player.uid()) ||
                        target.opp_type == SLG_UNIT_TYPE::Cave;
    if (attack) require(!inNewcomerProtection(player), code::NewcomerProtected);
    // Hunting, gathering, plunder and the fairy-land contest open on their own, after the world map; a newcomer hears
    // first of the protection, as the castle's and the fairy land's panels tell it.
    requireOpenSystems(player, marchSystemsOf(target));
    // The spirit goes before anything moves.
    const WorldMonsterRow* monster =
        target.opp_type == SLG_UNIT_TYPE::Monster ? WorldMonsterConfig.find(target.id) : nullptr;
    if (marchTakesSpirit(target.opp_type, monster ? monster->type : SLG_MON_TYPE::Nomarl))
        spendMarchSpirit(player, attendantsOf(troop));
    if (attack && endProtection(player)) showCastle(player);
    fillTroopAsItLeaves(player, team);
    startLine(player, team, side.pos, key, SLG_WORLD_LINE_STATE::Atk, target);
    spendSprite(player, target);
}

WorldTroop& marchingTroop(Player& player, int team) {
    WorldTroop& troop = troopOf(player, team);
    require(troop.lineId != 0 && readObjects(player.world).lines.contains(troop.lineId), code::NotMarching);
    return troop;
}

s2c_slg_war_cost speedUp(Player& player, int team) {
    require(team >= 1 && team <= 5, ResultCode::Failed);
    const SLG_TEAM_STATE state = troopOf(player, team).info.state;
    // A troop seated in a forming team (Team_Atk) is at home: only a started hunt is sped up.
    if (state == SLG_TEAM_STATE::Team_Fight || state == SLG_TEAM_STATE::Team_Back)
        return {.used_gold = speedUpGroupMarch(player)};
    WorldTroop& troop = marchingTroop(player, team);
    WorldLineRecord& line = objectsOf(player.world).lines.change(troop.lineId);
    const double now = double(player.world.now());
    const UnitInfo target = troop.info.line_state.empty() ? UnitInfo{} : troop.info.line_state.front().opp_info;
    const int64_t gold = speedUpPrice(player.world, line.end_time, false, target.opp_type == SLG_UNIT_TYPE::Cave);
    player.charge({{E_CURRENCY_ATTR::GOLD, gold}});
    line.end_time = now + std::max(0.0, (line.end_time - now) / 2);
    troop.info.line_state.front().end_time = line.end_time;
    showLine(player.world, line);
    pushTroop(player, team);
    if (line.state == SLG_WORLD_LINE_STATE::Atk) tellTheAttacked(player.world, line.end_pos / 10);
    return {.used_gold = gold};
}

s2c_slg_war_cost recall(Player& player, int team) {
    WorldTroop& troop = troopOf(player, team);
    if (troop.info.state == SLG_TEAM_STATE::Gatter && troop.lineId == 0) {
        endGathering(player, team);
        return {};
    }
    marchingTroop(player, team);
    const WorldLineRecord line = readObjects(player.world).lines.at(troop.lineId);
    require(line.state == SLG_WORLD_LINE_STATE::Atk, code::NotMarching);
    const int64_t gold = recallPrice();
    player.charge({{E_CURRENCY_ATTR::GOLD, gold}});
    endLine(player.world, line.id, false);
    goBack(player, team, line.end_pos / 10, SLG_WORLD_LINE_STATE::DirBack);
    return {.used_gold = gold};
}

/// Whether a monster of that row answers a search of that kind: an ordinary monster of the sub-type, or a group
/// monster of the sub-type, of sub-type 0 when the table has none of the sub-type asked for.
bool answersSearch(const WorldMonsterRow& row, SearchTargetType kind, int subKind) {
    if (kind == SearchTargetType::Monster) return row.type == SLG_MON_TYPE::Nomarl && row.subtype == subKind;
    if (kind != SearchTargetType::TeamMon || row.type != SLG_MON_TYPE::TeamMon) return false;
    const auto& byType = *SlgMonsterMaxLv;
    const auto group = byType.find(int(SLG_MON_TYPE::TeamMon));
    const bool ownKind = group != byType.end() && group->second.contains(subKind);
    return row.subtype == (ownKind ? subKind : 0);
}

/// The nearest target of the kind, sub-type and level to the castle: a monster, or a mine nobody gathers. Finding
/// nothing is an answer, with tile 0.
s2c_slg_search worldSearch(Player& player, int kind, int subKind, int level) {
    const WorldObjects& objects = readObjects(player.world);
    const auto asked = SearchTargetType(kind);
    std::optional<int> best;
    const int home = sideOf(player).pos;
    const auto consider = [&](int key) {
        if (!best || calcGridDistance(home, key) < calcGridDistance(home, *best)) best = key;
    };
    if (asked == SearchTargetType::Mine) {
        for (const auto& [grid, bucket] : objects.mines) {
            for (const auto& [key, mine] : bucket) {
                const WorldMineRow* row = WorldMineConfig.find(mine.npc_id);
                if (row && row->type == subKind && row->lv == level && mine.player_id == 0) consider(key);
            }
        }
    } else {
        for (const auto& [grid, bucket] : objects.monsters) {
            for (const auto& [key, monster] : bucket) {
                // Monsters of a location or a treasure have their own ways, and are never searched.
                const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
                if (row && row->lv == level && answersSearch(*row, asked, subKind)) consider(key);
            }
        }
    }
    return s2c_slg_search{.pos = best.value_or(0)};
}

s2c_slg_castle_state worldPosState(Player& player, int op) {
    WorldSide& side = sideOf(player);
    constexpr int kRebuild = 1;
    constexpr int kPlace = 2;
    if (op == kPlace) {
        require(side.castleState == SLG_MY_CASTLE_STATE::NotInit, code::CastlePlaced);
        // Near the demo castle, yet with room around it, so that the new castle is seen as itself.
        const std::optional<int> tile = freeTileNear(player.world, kDemoCastle, 1, kCastleClearance);
        require(tile.has_value(), code::TileTaken);
        placeCastle(player, *tile);
        player.push(cmd::SlgCastlePos, {.pos = *tile});
        areaPush(player);
    } else if (op == kRebuild) {
        require(side.castleState == SLG_MY_CASTLE_STATE::Ruins, code::NotRuins);
        side.castleState = SLG_MY_CASTLE_STATE::Nomarl;
        restoreProsperity(player);
        showCastle(player);
    }
    return {.op = op, .state = side.castleState};
}

/// The player's guild sees its help lines come and go, and the castles at their ends change their controls.
void tellGuildLines(Player& player, const s2c_slg_help_lines_change& lines) {
    for (Player* mate : player.world.onlinePlayers()) {
        if (leagueOf(*mate) != 0 && leagueOf(*mate) == leagueOf(player)) mate->push(cmd::SlgLeagueHelpLinesChange, lines);
    }
}

void tellGarrison(Player& player, Player& owner, const s2c_slg_help_lines_change& lines) {
    tellGuildLines(player, lines);
    const WorldSide& side = readSide(player);
    const WorldSide& ownerSide = readSide(owner);
    player.push(cmd::SlgHelpUpdate, {.help_info = side.help, .helpers = side.helpers});
    if (owner.isOnline()) owner.push(cmd::SlgHelpUpdate, {.help_info = ownerSide.help, .helpers = ownerSide.helpers});
}

/// The player's garrison comes home from the mate's castle with its help line, wherever the line starts: the lines of
/// the mate's other helpers start at their castles, and any other line to the castle is this one's.
void withdrawGarrison(Player& player, Player& owner) {
    WorldSide& side = sideOf(player);
    WorldSide& ownerSide = sideOf(owner);
    std::erase_if(ownerSide.helpers, [&](const SlgHelper& helper) { return helper.player_id == player.uid(); });
    std::set<int> othersFrom;
    for (const SlgHelper& helper : ownerSide.helpers) {
        if (const Player* other = player.world.findPlayer(helper.player_id)) othersFrom.insert(readSide(*other).pos);
    }
    s2c_slg_help_lines_change lines;
    std::erase_if(objectsOf(player.world).helpLines.change(), [&](const LeagueHelpLine& line) {
        const bool ours = line.end_pos == side.help.pos && !othersFrom.contains(line.start_pos);
        if (ours) lines.del_info.push_back(line);
        return ours;
    });
    side.help = {};
    tellGarrison(player, owner, lines);
}

/// The player's garrison comes home from wherever it stands.
void leaveGarrison(Player& player) {
    const int64_t owner = readSide(player).help.player_id;
    if (owner == 0) return;
    if (Player* guarded = player.world.findPlayer(owner))
        withdrawGarrison(player, *guarded);
    else
        sideOf(player).help = {};
}

/// A castle's garrisons are its guild mates' (31100 lists them all): as a player leaves the guild, its own garrison
/// comes home, and so does every garrison in its castle.
void sendGarrisonsHome(Player& player) {
    leaveGarrison(player);
    std::vector<int64_t> helpers;
    for (const SlgHelper& helper : readSide(player).helpers) helpers.push_back(helper.player_id);
    for (const int64_t uid : helpers) {
        if (Player* guard = player.world.findPlayer(uid); guard && readSide(*guard).help.player_id == player.uid())
            withdrawGarrison(*guard, player);
        else
            std::erase_if(sideOf(player).helpers, [uid](const SlgHelper& helper) { return helper.player_id == uid; });
    }
}

/// A world saved while garrisons stayed on after their players parted keeps those of guild mates alone, and no entry
/// of a castle's garrisons whose troop is elsewhere.
void sendPartedGarrisonsHome(World& world) {
    for (Player& owner : world.playersToChange()) {
        std::vector<int64_t> helpers;
        for (const SlgHelper& helper : readSide(owner).helpers) helpers.push_back(helper.player_id);
        for (const int64_t uid : helpers) {
            Player* guard = world.findPlayer(uid);
            if (!guard || readSide(*guard).help.player_id != owner.uid()) {
                std::erase_if(sideOf(owner).helpers,
                              [uid](const SlgHelper& helper) { return helper.player_id == uid; });
            } else if (leagueOf(owner) == 0 || leagueOf(*guard) != leagueOf(owner)) {
                withdrawGarrison(*guard, owner);
            }
        }
    }
    for (Player& guard : world.playersToChange()) {
        const int64_t owner = readSide(guard).help.player_id;
        const Player* guarded = owner != 0 ? world.findPlayer(owner) : nullptr;
        if (owner != 0 && (!guarded || std::ranges::none_of(readSide(*guarded).helpers, [&](const SlgHelper& helper) {
                return helper.player_id == guard.uid();
            })))
            sideOf(guard).help = {};
    }
}

/// Every troop that is away comes home at once, wherever it is: on a march or its way back, on a mine, on the guide's
/// private march, in a hunt, or garrisoning a guild mate's castle.
void bringTroopsHome(Player& player) {
    leaveHuntsForMove(player);
    recallPrivateMarches(player);
    leaveGarrison(player);
    std::vector<int> teams;
    for (const auto& [team, troop] : readSide(player).troops) teams.push_back(team);
    for (const int team : teams) {
        WorldTroop& troop = troopOf(player, team);
        if (troop.lineId != 0) {
            endLine(player.world, troop.lineId, false);
        } else if (troop.info.state == SLG_TEAM_STATE::Gatter && !troop.info.collect_state.empty()) {
            leaveMine(player, troop.info.collect_state.front().pos);
        } else {
            continue;
        }
        troop.info.line_state.clear();
        troop.info.collect_state.clear();
        comeHome(player, team);
    }
}

/// The garrisons in a castle that has moved stay in it: their lines end at its new tile, and each helper hears where
/// it is. The old lines go in a change of their own before the new ones come, since a line is known by its start.
void keepGarrisonsWith(Player& owner, int from) {
    const int to = readSide(owner).pos;
    s2c_slg_help_lines_change gone;
    s2c_slg_help_lines_change come;
    const auto moved = [from](const LeagueHelpLine& line) { return line.end_pos == from; };
    if (std::ranges::any_of(*readObjects(owner.world).helpLines, moved)) {
        for (LeagueHelpLine& line : objectsOf(owner.world).helpLines.change()) {
            if (!moved(line)) continue;
            gone.del_info.push_back(line);
            line.end_pos = to;
            come.add_info.push_back(line);
        }
    }
    if (!gone.del_info.empty()) {
        tellGuildLines(owner, gone);
        tellGuildLines(owner, come);
    }
    for (const SlgHelper& helper : readSide(owner).helpers) {
        Player* guard = owner.world.findPlayer(helper.player_id);
        if (!guard) continue;
        sideOf(*guard).help.pos = to;
        if (guard->isOnline())
            guard->push(cmd::SlgHelpUpdate, {.help_info = readSide(*guard).help, .helpers = readSide(*guard).helpers});
    }
}

/// The client has asked first whether troops that are away may be called home; the move brings them.
void moveCastle(Player& player, int key) {
    WorldSide& side = sideOf(player);
    require(side.castleState == SLG_MY_CASTLE_STATE::Nomarl, code::NoCastle);
    require(isFreeTile(player.world, key), code::TileTaken);
    require(calcGridAreaIdByKey(key) <= side.areaMax, code::AreaLocked);
    if (player.holds(AttrTriple::item(kMoveItem)) > 0) {
        player.charge({AttrTriple::item(kMoveItem, 1)});
    } else {
        player.charge({{E_CURRENCY_ATTR::GOLD, systemParam<int64_t>(kMovePriceParam)}});
    }
    bringTroopsHome(player);
    const int from = side.pos;
    placeCastle(player, key);
    keepGarrisonsWith(player, from);
    player.push(cmd::SlgCastlePos, {.pos = key});
    areaPush(player);
    // Marches on the old tile no longer come for this castle.
    player.push(cmd::SlgBeAck, attacksOn(player));
    player.announce(CastleMoved{});
}

s2c_slg_map_info mapInfo(Player& player, const std::vector<int>& grids) {
    require(int(grids.size()) <= kMostGrids, code::TooManyGrids);
    sideOf(player).listened = grids;
    const WorldObjects& objects = readObjects(player.world);
    s2c_slg_map_info info;
    std::set<int64_t> lines;
    for (const int grid : grids) {
        const auto add = [grid](auto& buckets, auto& into) {
            const auto bucket = buckets.find(grid);
            if (bucket == buckets.end()) return;
            for (const auto& [key, record] : bucket->second) into.push_back(record);
        };
        add(objects.mines, info.mine_info);
        add(objects.monsters, info.monster_info);
        add(objects.collects, info.collect_info);
        add(objects.castles, info.castle_info);
        add(objects.caves, info.fairy_land_info);
        if (const auto found = objects.linesByGrid.find(grid); found != objects.linesByGrid.end()) {
            lines.insert(found->second.begin(), found->second.end());
        }
    }
    std::vector<int64_t> shown(lines.begin(), lines.end());
    std::ranges::stable_partition(shown, [&](int64_t id) { return objects.owners.at(id).uid == player.uid(); });
    shown.resize(std::min(shown.size(), kMostLinesShown));
    for (const int64_t id : shown) info.line_info.push_back(objects.lines.at(id));
    // Names, levels and guilds change elsewhere; the castles show them as they are now.
    for (WorldCastleRecord& castle : info.castle_info) {
        if (Player* owner = player.world.findPlayer(castle.player_id)) castle = castleRecordOf(*owner);
    }
    return info;
}

void helpLeague(Player& player, int castleKey, int64_t ownerId) {
    WorldSide& side = sideOf(player);
    Player* owner = player.world.findPlayer(ownerId);
    require(owner != nullptr, ResultCode::NoSuchPlayer);
    if (castleKey == 0) {
        require(side.help.player_id == ownerId, code::NoGarrison);
        return withdrawGarrison(player, *owner);
    }
    WorldSide& ownerSide = sideOf(*owner);
    requireOpenTroop(player, kDefenceTroop);
    require(leagueOf(player) != 0 && leagueOf(player) == leagueOf(*owner), ResultCode::Failed);
    require(ownerSide.pos == castleKey && side.help.player_id == 0, ResultCode::Failed);
    require(std::ssize(ownerSide.helpers) < mostGarrisons(), code::GarrisonsFull);
    const WorldTroop& defence = troopOf(player, kDefenceTroop);
    require(isManned(defence.info), ResultCode::NoLineUp);
    require(mayGarrison(defence.info), code::NoGarrisonSoldiers);
    side.help = {.pos = castleKey, .player_id = ownerId};
    ownerSide.helpers.push_back(
        {.player_id = player.uid(), .name = nameOf(player), .dh = rankOf(player), .queue = defence.info});
    const LeagueHelpLine line{.start_pos = side.pos, .end_pos = castleKey};
    objectsOf(player.world).helpLines.change().push_back(line);
    tellGarrison(player, *owner, {.add_info = {line}});
}

// ---- Seeds

/// Whether an object of that side may stand anchored at the tile: all its tiles free, none the demo castle's.
bool footprintFree(World& world, int key, int size) {
    const SlgGrid anchor = convertKeyToGrid(key);
    for (int dx = 0; dx < size; ++dx) {
        for (int dy = 0; dy < size; ++dy) {
            const int tile = convetGridToKey(anchor.x - dx, anchor.y - dy);
            if (tile == kDemoCastle || !isFreeTile(world, tile)) return false;
        }
    }
    return true;
}

/// Beside the demo castle, so that its first view holds a precious mine.
constexpr int kPreciousMine = 3911;
constexpr SlgGrid kPreciousMineNear{63, 50};

void seedBesideTheDemoCastle(World& world) {
    const std::optional<int> tile = freeTileNear(world, convetGridToKey(kPreciousMineNear.x, kPreciousMineNear.y), 2);
    if (tile && footprintFree(world, *tile, 1)) putIn(objectsOf(world).mines, {.pos = *tile, .npc_id = kPreciousMine});
}

void seedObjects(World& world) {
    WorldObjects& objects = objectsOf(world);
    const std::vector<int> monsterKinds = {10101, 10102, 10103, 10201, 10202, 20101, 30101, 40101, 60001};
    const std::vector<int> mineKinds = {1001, 1101, 1201, 1301, 1401, 1002, 1102};
    int n = 0;
    for (int x = 30; x <= 120; x += 3) {
        for (int y = 20; y <= 110; y += 3) {
            const int key = convetGridToKey(x + (n % 2), y + (n / 7) % 2);
            ++n;
            if (n % 3 == 0) {
                const WorldMineRecord mine{.pos = key, .npc_id = mineKinds[n % mineKinds.size()]};
                if (footprintFree(world, key, footprintOf(mine))) putIn(objects.mines, mine);
            } else {
                const int npc = monsterKinds[n % monsterKinds.size()];
                const WorldMonsterRow* row = WorldMonsterConfig.find(npc);
                const WorldMonsterRecord monster{.pos = key, .npc_id = npc, .left_hp = row ? fullHp(*row) : 1};
                if (footprintFree(world, key, footprintOf(monster))) putIn(objects.monsters, monster);
            }
        }
    }
    seedBesideTheDemoCastle(world);
    for (const WorldFairyLandRow& land : WorldFairyLandConfig) {
        const int key = convetGridToKey(land.pos.x, land.pos.y);
        putIn(objects.caves, {.pos = key, .npc_id = land.id, .lv = 1, .left_hp = 3'000'000, .total_hp = 3'000'000});
    }
}

/// Where the rivals live, around the demo castle.
constexpr std::array<std::pair<int, int>, 8> kRivalOffsets = {
    {{6, 0}, {-6, 2}, {3, 6}, {-4, -5}, {8, -4}, {-8, 6}, {0, 9}, {10, 7}}};
constexpr int kMarchingRival = 1;
constexpr int kMarchReach = 8;

/// Sends the marching rival's first troop at a monster beside the demo castle, whenever it is home and nobody plays
/// the account: once someone logs in as the rival, its marches are theirs to send.
void keepRivalMarching(World& world) {
    Player* marcher = world.findAccount("rival" + std::to_string(kMarchingRival));
    if (marcher && (marcher->profile() != Profile::Rival || marcher->account().rivalNumber != kMarchingRival))
        marcher = nullptr;
    // Not while it is out, gathering or seated in a group team; read first without opening its records for changing,
    // which would have the clock's schedules look at it again.
    if (!marcher || marcher->isOnline() || readSide(*marcher).pos == 0) return;
    if (const auto first = readSide(*marcher).troops.find(1);
        first != readSide(*marcher).troops.end() && !isFreeToMarch(first->second))
        return;
    if (!isFreeToMarch(troopOf(*marcher, 1))) return;
    for (const auto& [grid, bucket] : readObjects(world).monsters) {
        for (const auto& [key, monster] : bucket) {
            if (calcGridDistance(key, kDemoCastle) > kMarchReach || key == sideOf(*marcher).pos) continue;
            return startLine(*marcher, 1, sideOf(*marcher).pos, key, SLG_WORLD_LINE_STATE::Atk, unitAt(world, key));
        }
    }
}

/// The free mine nearest to the tile, of the kind asked for.
std::optional<int> freeMineNear(World& world, int key, bool precious) {
    std::optional<int> best;
    for (const auto& [grid, bucket] : readObjects(world).mines) {
        for (const auto& [tile, mine] : bucket) {
            const WorldMineRow* row = WorldMineConfig.find(mine.npc_id);
            if (!row || (row->mine_type == SLG_MINE_TYPE::Precious) != precious || mine.player_id != 0) continue;
            if (findIn(readObjects(world).collects, tile)) continue;
            if (!best || calcGridDistance(key, tile) < calcGridDistance(key, *best)) best = tile;
        }
    }
    return best;
}

/// Rival 2's second troop gathers on an ordinary mine and rival 3's on the precious one beside the demo castle, for the
/// day, so that their first troops stay free to march; rival 7's castle lies in ruins.
constexpr int kOrdinaryGatherer = 2;
constexpr int kPreciousGatherer = 3;
constexpr int kGatheringTroop = 2;
constexpr int kRuinedRival = 7;
constexpr int kSeededGatherSeconds = 24 * 3600;

void seedRival(Player& rival) {
    const int number = rival.account().rivalNumber;
    const auto [dx, dy] = kRivalOffsets[(number - 1) % kRivalOffsets.size()];
    const SlgGrid demo = convertKeyToGrid(kDemoCastle);
    const std::optional<int> tile = freeTileNear(rival.world, convetGridToKey(demo.x + dx, demo.y + dy), 2);
    if (tile && *tile != kDemoCastle) placeCastle(rival, *tile);
    // Its first troop is led by its strongest attendant and a gathering troop by the next, since an attendant marches
    // with one troop only and only for the player who holds it.
    const std::vector<int> leaders = strongestAttendants(rival, 2);
    LineUp& troop = rival.state<LineUps>().troops[1];
    if (std::ranges::all_of(troop.attendants, [](int id) { return id == 0; }) && !leaders.empty())
        troop.attendants[0] = leaders[0];
    if (sideOf(rival).pos == 0) return;
    if (number == kOrdinaryGatherer || number == kPreciousGatherer) {
        const int from = number == kPreciousGatherer ? kDemoCastle : sideOf(rival).pos;
        const std::optional<int> mine = freeMineNear(rival.world, from, number == kPreciousGatherer);
        if (mine && leaders.size() > 1) {
            rival.state<LineUps>().troops[kGatheringTroop].attendants[0] = leaders[1];
            beginGathering(rival, kGatheringTroop, *mine, kSeededGatherSeconds);
        }
    } else if (number == kRuinedRival) {
        loseProsperity(rival, prosperityOf(rival).total);
        sideOf(rival).castleState = SLG_MY_CASTLE_STATE::Ruins;
        showCastle(rival);
    }
}

}  // namespace

WorldObjects& objectsOf(World& world) {
    return world.state<WorldObjects>();
}

WorldSide& sideOf(Player& player) {
    return player.state<WorldSide>();
}

const WorldObjects& readObjects(const World& world) {
    return world.state<WorldObjects>();
}

const WorldSide& readSide(const Player& player) {
    return player.state<WorldSide>();
}

FEATURE(World) {
    after("Deploy");
    onWorldSeed(seedObjects);
    onLoad(listFormerTimes);
    onLoad(sendPartedGarrisonsHome);
    onSeed(Profile::MidGame, [](Player& p) {
        placeCastle(p, kDemoCastle);
        sideOf(p).areaMax = 2;
    });
    onSeed(Profile::Rival, seedRival);
    onSecond([](World& world) {
        advance(world);
        keepRivalMarching(world);
    });
    onSecond(showCastleChanges);
    onLogin([](Player& p) {
        sideOf(p).listened.clear();
        // The map's record is put anew only when it differs from the castle's: those who watch would be told nothing
        // new.
        const int pos = readSide(p).pos;
        if (pos == 0) return;
        const WorldCastleRecord* shown = findIn(readObjects(p.world).castles, pos);
        if (!shown || toValue(*shown) != toValue(castleRecordOf(p))) showCastle(p);
    });
    onLogout([](Player& p) { sideOf(p).listened.clear(); });
    onEvent<PowerRefreshed>([](Player& p, const PowerRefreshed&) { pushChangedTroops(p); });
    onEvent<LeavingLeague>([](Player& p, const LeavingLeague&) { sendGarrisonsHome(p); });
    onEvent<OwnLeagueChanged>([](Player& p, const OwnLeagueChanged&) { showOwnRecords(p); });
    onEvent<OwnNameChanged>([](Player& p, const OwnNameChanged&) { showOwnRecords(p); });

    on(cmd::SlgMyMapInfo, myMapInfo);
    on(cmd::SlgWar, E_SYSTEM_ID::SLG_MAP, war);
    on(cmd::SlgWarSpeedUp, E_SYSTEM_ID::SLG_MAP, speedUp);
    on(cmd::SlgWarBackNow, E_SYSTEM_ID::SLG_MAP, recall);
    on(cmd::SlgHelpLeague, E_SYSTEM_ID::SLG_MAP, helpLeague);
    on(cmd::SlgKickHelpLeague, E_SYSTEM_ID::SLG_MAP, [](Player& p, int64_t helperId) {
        Player* helper = p.world.findPlayer(helperId);
        require(helper && sideOf(*helper).help.player_id == p.uid(), code::NoGarrison);
        helpLeague(*helper, 0, p.uid());
    });
    on(cmd::SlgSpy, E_SYSTEM_ID::SLG_MAP, [](Player& p, int key) {
        const SlgGrid tile = convertKeyToGrid(key);
        require(tile.x >= 1 && tile.y >= 1 && tile.x <= SlgMapGridCnt && tile.y <= SlgMapGridCnt, code::NoTarget);
        require(key != sideOf(p).pos, code::NoTarget);
        const UnitInfo target = unitAt(p.world, key);
        require(maySpyOn(target.opp_type, holdsPrivateObjectAt(p, key)), code::NoSpyTarget);
        if (target.opp_type == SLG_UNIT_TYPE::Cave) {
            requireOpenSystems(p, marchSystemsOf(target));
            require(mayContestFairyLand(leagueOf(p)), LeagueCode::NotInLeague);
        }
        p.charge(spyPrice());
        fileSpyReport(p, key);
    });
    on(cmd::SlgMonKillInfo, [](Player& p) {
        const WorldSide& side = sideOf(p);
        return s2c_slg_kill_info{.kill_ids = {side.killed.begin(), side.killed.end()}, .lv = side.killLv};
    });
    on(cmd::SlgSetDefQueue, [](Player& p, int flag) {
        if (flag != 0) requireOpenTroop(p, kDefenceTroop);
        WorldTroop& defence = troopOf(p, kDefenceTroop);
        // Out on a march, or held by a group team (a world saved before no team took it), it keeps its state.
        require(isFreeToMarch(defence), code::TroopBusy);
        defence.info.state = flag != 0 ? SLG_TEAM_STATE::Def : SLG_TEAM_STATE::Idle;
        pushTroop(p, kDefenceTroop);
    });
    on(cmd::SlgMoveCastle, moveCastle);
    on(cmd::SlgLeagueHelpLines, [](Player& p) {
        s2c_slg_help_lines lines;
        for (const LeagueHelpLine& line : *readObjects(p.world).helpLines) {
            // By the helper's guild as it stands, which the castle's record shows only once the castle changes.
            const WorldCastleRecord* from = findIn(readObjects(p.world).castles, line.start_pos);
            Player* helper = from ? p.world.findPlayer(from->player_id) : nullptr;
            if (helper && leagueOf(p) != 0 && leagueOf(*helper) == leagueOf(p)) lines.info.push_back(line);
        }
        return lines;
    });
    on(cmd::SlgBeAck, attacksOn);
    on(cmd::SlgBeAckDetail, [](Player& p, int team) {
        s2c_slg_be_ack_detail detail;
        std::vector<Incoming> marches = incomingOn(p);
        std::erase_if(marches, [&](const Incoming& march) { return march.attacked != team; });
        std::ranges::stable_sort(marches, {}, [](const Incoming& march) { return march.line->end_time; });
        marches.resize(std::min(marches.size(), kMostAttackersShown));
        for (const Incoming& march : marches) {
            Player& attacker = p.world.player(march.attacker->uid());
            const PlayerHeadInfo head = headOf(attacker);
            detail.info.push_back({.ack_time = march.line->end_time,
                                   .avator = head.avatar,
                                   .pendant = head.pendant,
                                   .title = head.title,
                                   .name = nameOf(attacker),
                                   .dh = rankOf(attacker),
                                   .castle_lv = int(castleLevelOf(attacker)),
                                   .pos = readSide(attacker).pos});
        }
        return detail;
    });
    on(cmd::SlgWorldSearch, worldSearch);
    on(cmd::SlgWorldPosState, worldPosState);
    on(cmd::SlgMapInfo, mapInfo);
    // The home's prosperity, quoted with 0 and bought back whole with 1.
    on(cmd::SlgBuyProsperity, [](Player& p, int flag) {
        const AttrList price = {{E_CURRENCY_ATTR::GOLD, kProsperityGold}};
        int64_t restored = prosperityOf(p).lost;
        if (flag == 1) {
            require(restored > 0, ResultCode::Failed);
            p.charge(price);
            restored = restoreProsperity(p);
            if (sideOf(p).pos != 0) showCastle(p);
        }
        const Prosperity now = prosperityOf(p);
        return s2c_slg_prosperity{.flag = flag,
                                  .cost = price,
                                  .totle_prosperity = now.total,
                                  .reduce_prosperity = now.lost,
                                  .cost_gold = kProsperityGold,
                                  .add_num = restored};
    });
    on(cmd::SlgTinyMap, [](Player& p, std::optional<int> gathering) {
        s2c_slg_tiny_map map;
        for (const auto& [grid, bucket] : readObjects(p.world).castles) {
            for (const auto& [key, castle] : bucket) {
                if (castle.player_id == p.uid() || (leagueOf(p) != 0 && castle.league_id == leagueOf(p))) {
                    map.castle_info.push_back(
                        {.pos = key, .player_id = castle.player_id, .league_id = castle.league_id});
                }
            }
        }
        // Asked with 1 for the guild's gathering place, which is its leader's castle: that goes first.
        if (gathering == 1) {
            std::ranges::stable_partition(map.castle_info, [&](const SlgTinyMapCastle& castle) {
                Player* owner = p.world.findPlayer(castle.player_id);
                return owner && castle.player_id != p.uid() && leagueJobOf(*owner) == int(E_LEAGUE_JOB::LEADER);
            });
        }
        for (const auto& [grid, bucket] : readObjects(p.world).caves) {
            for (const auto& [key, cave] : bucket) map.fairy_land_info.push_back(cave);
        }
        return map;
    });
}

}  // namespace server
