/*
 * Keeps the client's cache of world-map objects, filled by the reply to a map request and then by
 * server pushes, and drops the parts that fall out of the subscription. Objects lie in buckets by
 * big grid and then by tile key, with private ones in separate stores that the lookups by key try
 * first; a shared tile index leads from a covered tile to the anchor of a larger object. Handlers
 * update the cache before they pass a push on, save for cave damage, so listeners read the new
 * state. Entering the map runs from beforTransToSlg through afterTransToSlg to setMapShowComplte.
 * Jumps, league help lines and the choice of music build on the same state.
 */
#include "ui/slg/SlgMapCom.h"

#include <algorithm>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "types/GlobalEvent.h"
#include "ui/chat/ChatUI.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIManager.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgBaseCom.h"
#include "util/sound_util.h"

GAME_MODULE(SlgMapCom)

namespace {

/// A private record at the key wins over a public one.
template <class Record>
const Record* findPrivateFirst(const SlgGridBuckets<Record>& own, const SlgGridBuckets<Record>& shared, int key) {
    // Both lookups give null when the key is absent, so the result is null only when neither store
    // holds it.
    const Record* record = findInBuckets(own, key);
    return record ? record : findInBuckets(shared, key);
}

/// Castles and gathering troops stand on one tile.
template <class Record>
int footprintOf(const Record&) {
    // Overload resolution prefers a more specific footprintOf for a record type, so this template
    // serves only the types without one.
    return 1;
}

// Record types without an objSize field compile to an empty body, which lets addGridRecord treat
// all types alike.
template <class Record>
void setFootprint(Record& record, int size) {
    if constexpr (requires { record.objSize; }) record.objSize = size;
}

// Sets the flag only on record types that have one; for the others the call does nothing.
template <class Record>
void markPrivate(Record& record) {
    if constexpr (requires { record.bPrivate; }) record.bPrivate = true;
}

/// The covered tiles of a footprint anchored at its largest tile.
std::vector<int> footprintTiles(int anchor, int size) {
    // The anchor holds the highest x and y, so the square runs back from it: size 2 at (10, 20)
    // gives x 9 to 10 and y 19 to 20, four keys in all.
    const SlgGrid grid = convertKeyToGrid(anchor);
    std::vector<int> tiles;
    for (int x = grid.x - size + 1; x <= grid.x; ++x) {
        for (int y = grid.y - size + 1; y <= grid.y; ++y) tiles.push_back(convetGridToKey(x, y));
    }
    return tiles;
}

// Deleting the last record leaves its bucket behind empty, so empty buckets have to be skipped
// before begin() is read.
template <class Record>
std::optional<int> firstIn(const SlgGridBuckets<Record>& buckets) {
    for (const auto& [grid, bucket] : buckets) {
        if (!bucket.empty()) return bucket.begin()->first;
    }
    return {};
}

}  // namespace

// Most handlers work on a copy of the push, because adding a record writes its footprint or split
// line ends back into it. Listeners are then notified with that completed copy rather than with
// the raw message.
SlgMapCom::SlgMapCom() {
    registerNetHandler(cmd::SlgMonsterChange, [this](const s2c_slg_monster_change& pushed) {
        s2c_slg_monster_change change = pushed;
        // Deletions run before additions, so a key that stands in both lists ends up present with
        // its new record. The other handlers with deletion lists for map objects keep the same
        // order.
        for (const int key : change.bat_del_monster) delGridRecord(p_worldMonsterMap, key, true);
        for (const int key : change.del_monster) delGridRecord(p_worldMonsterMap, key, true);
        for (WorldMonsterRecord& monster : change.monster_info) addGridRecord(p_worldMonsterMap, monster, true);
        Game.notify(cmd::SlgMonsterChange, change);
    });
    registerNetHandler(cmd::SlgCollectChange, [this](const s2c_slg_collect_change& pushed) {
        s2c_slg_collect_change change = pushed;
        for (const int key : change.del_collect) delGridRecord(p_worldCollectMap, key, false);
        for (WorldCollectRecord& collect : change.collect_info) addGridRecord(p_worldCollectMap, collect, false);
        Game.notify(cmd::SlgCollectChange, change);
    });
    registerNetHandler(cmd::SlgCastleChange, [this](const s2c_slg_castle_change& pushed) {
        s2c_slg_castle_change change = pushed;
        for (const int key : change.del_castle) delGridRecord(p_worldCastleMap, key, false);
        for (WorldCastleRecord& castle : change.castle_info) addGridRecord(p_worldCastleMap, castle, false);
        Game.notify(cmd::SlgCastleChange, change);
    });
    registerNetHandler(cmd::SlgLineChange, [this](const s2c_slg_line_change& pushed) {
        s2c_slg_line_change change = pushed;
        for (const int64_t id : change.bat_del_line) p_worldLineMap.erase(id);
        for (const int64_t id : change.del_line) p_worldLineMap.erase(id);
        for (WorldLineRecord& line : change.line_info) addLine(p_worldLineMap, line);
        Game.notify(cmd::SlgLineChange, change);
    });
    // This push carries no deletion list: a cave record is only replaced here, and leaves the
    // cache when its big grid is dropped or everything is cleared.
    registerNetHandler(cmd::SlgCaveChange, [this](const s2c_slg_cave_change& pushed) {
        s2c_slg_cave_change change = pushed;
        for (WorldCaveRecord& cave : change.fairy_land_info) addGridRecord(p_worldCaveMap, cave, true);
        Game.notify(cmd::SlgCaveChange, change);
    });
    registerNetHandler(cmd::SlgMineChange, [this](const s2c_slg_mine_change& pushed) {
        s2c_slg_mine_change change = pushed;
        for (const int key : change.del_mine) delGridRecord(p_worldMineMap, key, true);
        for (WorldMineRecord& mine : change.mine_info) addGridRecord(p_worldMineMap, mine, true);
        Game.notify(cmd::SlgMineChange, change);
    });
    registerNetHandler(cmd::SlgCaveHurt, [this](const s2c_slg_cave_hurt& hurt) {
        // Damage to a cave outside the cache changes nothing here, but the push is still passed on
        // below.
        if (const WorldCaveRecord* found = getWorldCaveData(hurt.pos)) {
            // The views hear the old value before the record changes.
            Game.notify(GlobalEvent::SLG_CAVE_HP_CHANGE,
                        Value::map({{"pos", hurt.pos},
                                    {"oldValue", found->left_hp},
                                    {"change", saturatingSub(int64_t(0), hurt.value)}}));
            int64_t& left = p_worldCaveMap[converGridKeyToBigGrid(hurt.pos)][hurt.pos].left_hp;
            left = saturatingSub(left, hurt.value);
        }
        Game.notify(cmd::SlgCaveHurt, hurt);
    });
    // The lines come whole: those held are dropped as they arrive, so that none counts twice.
    registerNetHandler(cmd::SlgLeagueHelpLines, [this](const s2c_slg_help_lines& lines) {
        // A reply with another code keeps the lines already held; only the notification below goes
        // out.
        if (lines.code == 0) {
            p_tLeagueHelpPosData.clear();
            p_tLeagueBeHelpPosData.clear();
            for (const LeagueHelpLine& line : lines.info) addHelpLine(line);
            Game.notify(GlobalEvent::SLG_UPDATA_ALL_CASTLE);
        }
        Game.notify(cmd::SlgLeagueHelpLines, lines);
    });
    registerNetHandler(cmd::SlgLeagueHelpLinesChange, [this](const s2c_slg_help_lines_change& change) {
        for (const LeagueHelpLine& line : change.add_info) {
            addHelpLine(line);
            raiseHelpChange(line);
        }
        for (const LeagueHelpLine& line : change.del_info) {
            delHelpLine(line);
            raiseHelpChange(line);
        }
        Game.notify(cmd::SlgLeagueHelpLinesChange, change);
    });
    // Private objects go into their own stores and are flagged first, so both the cached record
    // and the one listeners receive carry the mark.
    registerNetHandler(cmd::SlgPrivateObjects, [this](const s2c_slg_private_objects& pushed) {
        s2c_slg_private_objects objects = pushed;
        for (WorldMineRecord& mine : objects.mine_info) {
            markPrivate(mine);
            addGridRecord(p_privateworldMineMap, mine, true);
        }
        for (WorldMonsterRecord& monster : objects.monster_info) {
            markPrivate(monster);
            addGridRecord(p_privateworldMonsterMap, monster, true);
        }
        for (WorldCollectRecord& collect : objects.collect_info) {
            markPrivate(collect);
            addGridRecord(p_privateworldCollectMap, collect, false);
        }
        for (WorldCastleRecord& castle : objects.castle_info) {
            markPrivate(castle);
            addGridRecord(p_privateworldCastleMap, castle, false);
        }
        for (WorldLineRecord& line : objects.line_info) {
            markPrivate(line);
            addLine(p_privateworldLineMap, line);
        }
        Game.notify(cmd::SlgPrivateObjects, objects);
    });
    // Touches the private stores only; a public record at the same key stays and is what the
    // lookups return from then on.
    registerNetHandler(cmd::SlgPrivateRemoved, [this](const s2c_slg_private_removed& removed) {
        for (const int key : removed.mine_info) delGridRecord(p_privateworldMineMap, key, true);
        for (const int key : removed.monster_info) delGridRecord(p_privateworldMonsterMap, key, true);
        for (const int key : removed.collect_info) delGridRecord(p_privateworldCollectMap, key, false);
        for (const int key : removed.castle_info) delGridRecord(p_privateworldCastleMap, key, false);
        for (const int64_t id : removed.line_info) p_privateworldLineMap.erase(id);
        for (const int64_t id : removed.bat_line_info) p_privateworldLineMap.erase(id);
        Game.notify(cmd::SlgPrivateRemoved, removed);
    });
    registerEventListener(GlobalEvent::ON_LEAGUE_CHANGE, [this] { onLeagueChange(); });
}

// ---- The cache

template <class Record>
void SlgMapCom::addGridRecord(SlgGridBuckets<Record>& buckets, Record& record, bool withFootprint) {
    // Creates the bucket on first use. A record already held at the same tile key is overwritten
    // at the end.
    auto& bucket = buckets[converGridKeyToBigGrid(record.pos)];
    if (withFootprint) {
        const int size = footprintOf(record);
        setFootprint(record, size);
        // Only objects larger than one tile enter the tile index; for the rest the tile key is
        // already the record key, and openObjectInfo falls back to it.
        if (size > 1) {
            std::vector<int>& covered = p_tActorAnchorPosToBlock[record.pos];
            covered.clear();
            for (const int tile : footprintTiles(record.pos, size)) {
                p_tActorBlockToAnchorPos[tile] = record.pos;
                covered.push_back(tile);
            }
        }
    }
    // Stored last, so that the cached copy includes the footprint size set above.
    bucket[record.pos] = record;
}

// An unknown key is ignored. The record is looked up before anything is erased, because its
// footprint decides whether the tile index needs clearing too.
template <class Record>
void SlgMapCom::delGridRecord(SlgGridBuckets<Record>& buckets, int key, bool withFootprint) {
    const auto bucket = buckets.find(converGridKeyToBigGrid(key));
    if (bucket == buckets.end()) return;
    const auto record = bucket->second.find(key);
    if (record == bucket->second.end()) return;
    if (withFootprint && footprintOf(record->second) > 1) {
        if (const auto covered = p_tActorAnchorPosToBlock.find(key); covered != p_tActorAnchorPosToBlock.end()) {
            for (const int tile : covered->second) {
                // A tile is freed only while it still points to this anchor, as a later object may
                // have claimed it. With size 2 at (10, 20) and then size 2 at (11, 20), the tiles
                // with x 10 belong to the second, and deleting the first frees only those with x
                // 9.
                if (const auto at = p_tActorBlockToAnchorPos.find(tile);
                    at != p_tActorBlockToAnchorPos.end() && at->second == key) {
                    p_tActorBlockToAnchorPos.erase(at);
                }
            }
            p_tActorAnchorPosToBlock.erase(covered);
        }
    }
    bucket->second.erase(record);
}

void SlgMapCom::addLine(std::map<int64_t, WorldLineRecord>& lines, WorldLineRecord& line) {
    // Line ends travel as tile key × 10 + footprint; they are split here, once.
    if (!line.converted) {
        // The size is read before the position is overwritten: 123453 gives size 3 and tile key
        // 12345. The converted flag matters because a second pass over a plain key such as 12345
        // would take 5 for the size and 1234 for the key.
        line.start_size = line.start_pos % 10;
        line.start_pos = transGridKeyCenter(line.start_pos / 10, line.start_size);
        line.end_size = line.end_pos % 10;
        line.end_pos = transGridKeyCenter(line.end_pos / 10, line.end_size);
        line.converted = true;
    }
    lines[line.id] = line;
}

// Only adds or overwrites; records the reply does not mention stay. Clearing out old grids is the
// work of onListenGridChange, which preReqMapInfo calls before the request.
void SlgMapCom::applyMapInfo(s2c_slg_map_info& info) {
    for (WorldMineRecord& mine : info.mine_info) addGridRecord(p_worldMineMap, mine, true);
    for (WorldMonsterRecord& monster : info.monster_info) addGridRecord(p_worldMonsterMap, monster, true);
    for (WorldCollectRecord& collect : info.collect_info) addGridRecord(p_worldCollectMap, collect, false);
    for (WorldCastleRecord& castle : info.castle_info) addGridRecord(p_worldCastleMap, castle, false);
    for (WorldLineRecord& line : info.line_info) addLine(p_worldLineMap, line);
    for (WorldCaveRecord& cave : info.fairy_land_info) addGridRecord(p_worldCaveMap, cave, true);
}

// Like the other record getters, this returns a pointer into the cache, or null. It must not be
// kept across a deletion, a change of subscription or clearData.
const WorldMineRecord* SlgMapCom::getWorldMineData(int key) const {
    return findPrivateFirst(p_privateworldMineMap, p_worldMineMap, key);
}

const WorldMonsterRecord* SlgMapCom::getWorldMonsterData(int key) const {
    return findPrivateFirst(p_privateworldMonsterMap, p_worldMonsterMap, key);
}

const WorldCollectRecord* SlgMapCom::getWorldColoectData(int key) const {
    return findPrivateFirst(p_privateworldCollectMap, p_worldCollectMap, key);
}

const WorldCastleRecord* SlgMapCom::getWorldCastleData(int key) const {
    return findPrivateFirst(p_privateworldCastleMap, p_worldCastleMap, key);
}

// Caves have no private store, so there is just one place to look.
const WorldCaveRecord* SlgMapCom::getWorldCaveData(int key) const {
    return findInBuckets(p_worldCaveMap, key);
}

const WorldLineRecord* SlgMapCom::getWorldLineData(int64_t id) const {
    // Lines are keyed by id instead of tile, but the private one wins here as well.
    if (const auto line = p_privateworldLineMap.find(id); line != p_privateworldLineMap.end()) return &line->second;
    const auto line = p_worldLineMap.find(id);
    return line == p_worldLineMap.end() ? nullptr : &line->second;
}

std::optional<int> SlgMapCom::getOnePrivateMinePos() const {
    return firstIn(p_privateworldMineMap);
}

std::optional<int> SlgMapCom::getOnePrivateMonterPos() const {
    return firstIn(p_privateworldMonsterMap);
}

bool SlgMapCom::openObjectInfo(int key) {
    // A click on any covered tile is first led to the anchor, since records are stored under that
    // key alone. Mines are tried before monsters and monsters before caves; castles and gathering
    // troops are not looked up and give false.
    const int anchor = checkActorBlock(key).value_or(key);
    if (const WorldMineRecord* mine = getWorldMineData(anchor)) {
        Game.slgCom->openSlgMineInfo(*mine);
    } else if (const WorldMonsterRecord* monster = getWorldMonsterData(anchor)) {
        Game.slgCom->openSlgMonsterInfo(*monster);
    } else if (const WorldCaveRecord* land = getWorldCaveData(anchor)) {
        Game.slgCom->openSlgCaveInfo(*land);
    } else {
        return false;
    }
    return true;
}

// Expects the anchor key, and does nothing when no private mine is cached there. It searches the
// store itself because the getter hands out const records.
void SlgMapCom::markPrivateMineAttacked(int key) {
    const auto bucket = p_privateworldMineMap.find(converGridKeyToBigGrid(key));
    if (bucket == p_privateworldMineMap.end()) return;
    if (const auto mine = bucket->second.find(key); mine != bucket->second.end())
        mine->second.bPrivateAllReadyBeAck = true;
}

// Empty for a tile under a one-tile object as well as for bare ground, so an empty result does not
// mean that the tile is free.
std::optional<int> SlgMapCom::checkActorBlock(int key) const {
    const auto anchor = p_tActorBlockToAnchorPos.find(key);
    if (anchor == p_tActorBlockToAnchorPos.end()) return {};
    return anchor->second;
}

// Null for an unknown anchor and for a one-tile object, neither of which has an entry in the
// index.
const std::vector<int>* SlgMapCom::getActorBlockList(int anchorKey) const {
    const auto covered = p_tActorAnchorPosToBlock.find(anchorKey);
    return covered == p_tActorAnchorPosToBlock.end() ? nullptr : &covered->second;
}

// ---- Help lines

void SlgMapCom::reqLeagueHelpPosData() {
    // No callback is given: the handler registered for this command in the constructor replaces
    // both help maps.
    request(cmd::SlgLeagueHelpLines, {0});
}

// The two maps mirror each other: one leads from a helper to the castle it helps, the other from
// that castle to all its helpers. Both must change together, or getHelpDesPos and getHelpersCount
// disagree.
void SlgMapCom::addHelpLine(const LeagueHelpLine& line) {
    p_tLeagueHelpPosData[line.start_pos] = line.end_pos;
    p_tLeagueBeHelpPosData[line.end_pos].push_back(line.start_pos);
}

void SlgMapCom::delHelpLine(const LeagueHelpLine& line) {
    p_tLeagueHelpPosData.erase(line.start_pos);
    // The castle's entry stays even when its last helper goes; the empty list then counts as 0.
    if (const auto helpers = p_tLeagueBeHelpPosData.find(line.end_pos); helpers != p_tLeagueBeHelpPosData.end()) {
        std::erase(helpers->second, line.start_pos);
    }
}

void SlgMapCom::raiseHelpChange(const LeagueHelpLine& line) {
    // A line that starts at the player's own castle refreshes all castles, any other line just the
    // castles at its two ends. The handler calls this after the maps have changed, so the views
    // read the new counts.
    if (line.start_pos == Game.slgCom->getSelfPos()) {
        Game.notify(GlobalEvent::SLG_UPDATA_ALL_CASTLE);
        return;
    }
    Game.notify(GlobalEvent::SLG_UPDATE_CASTLE, line.start_pos);
    Game.notify(GlobalEvent::SLG_UPDATE_CASTLE, line.end_pos);
}

void SlgMapCom::onLeagueChange() {
    // A league ID of 0 means no league, so the lines are dropped at once. Otherwise the held lines
    // stay until the requested set arrives and replaces them, which raises the refresh of all
    // castles a second time.
    if (Game.playerDB->getLeagueID() == 0) {
        p_tLeagueHelpPosData.clear();
        p_tLeagueBeHelpPosData.clear();
        Game.notify(GlobalEvent::SLG_DEL_ALL_LEAGUE_HELP);
    } else {
        reqLeagueHelpPosData();
    }
    Game.notify(GlobalEvent::SLG_UPDATA_ALL_CASTLE);
}

// Returns 0 for a castle that helps nobody, a key that jumpToSlgMapPosByKey ignores.
int SlgMapCom::getHelpDesPos(int castleKey) const {
    const auto helped = p_tLeagueHelpPosData.find(castleKey);
    return helped == p_tLeagueHelpPosData.end() ? 0 : helped->second;
}

int SlgMapCom::getSelfPlayerHelpPos() const {
    return getHelpDesPos(Game.slgCom->getSelfPos());
}

int SlgMapCom::getHelpersCount(int castleKey) const {
    const auto helpers = p_tLeagueBeHelpPosData.find(castleKey);
    return helpers == p_tLeagueBeHelpPosData.end() ? 0 : int(helpers->second.size());
}

// ---- Subscription

std::vector<int> SlgMapCom::calcViewBigGrids(int key, int w, int h) {
    // Samples tiles around the centre and collects the big grids they fall in. The defaults give
    // 13 rows of 5 tiles, so 65 samples.
    const SlgGrid centre = convertKeyToGrid(key);
    std::vector<int> grids;
    for (int i = -h; i <= h; ++i) {
        for (int j = -w; j <= w; ++j) {
            // Each row moves both x and y by one. Around (100, 100) with the defaults, the first
            // row has y 94 and x 92 to 96, the last y 106 and x 104 to 108.
            const int x = centre.x + i + j;
            const int y = centre.y + i;
            // Tiles count from 1, so samples beyond the map edge are left out and a view near the
            // border may yield fewer grids.
            if (x < 1 || x > SlgMapGridCnt || y < 1 || y > SlgMapGridCnt) continue;
            const int grid = converGridToBigGrid(x, y);
            if (std::ranges::find(grids, grid) == grids.end()) grids.push_back(grid);
        }
    }
    return grids;
}

// Evicts the objects of each big grid that leaves the subscription, and keeps those of grids that
// remain. It sends nothing itself: reqMapInfo has to follow to fetch the new grids. Lines are not
// stored by grid, so they stay until they are deleted by id or clearData runs.
void SlgMapCom::onListenGridChange(const std::vector<int>& bigGrids) {
    const auto kept = [&](int grid) { return std::ranges::find(bigGrids, grid) != bigGrids.end(); };
    for (const int grid : p_tCurListenGrid) {
        if (kept(grid)) continue;
        p_worldMineMap.erase(grid);
        p_worldMonsterMap.erase(grid);
        p_worldCastleMap.erase(grid);
        p_worldCollectMap.erase(grid);
        p_worldCaveMap.erase(grid);
        p_privateworldMineMap.erase(grid);
        p_privateworldMonsterMap.erase(grid);
        p_privateworldCastleMap.erase(grid);
        p_privateworldCollectMap.erase(grid);
    }
    // The index is pruned by the big grid of the anchor, not of the tile. An object that straddles
    // two grids thus keeps or loses all its tiles together, in step with its record.
    for (auto tile = p_tActorBlockToAnchorPos.begin(); tile != p_tActorBlockToAnchorPos.end();) {
        if (kept(converGridKeyToBigGrid(tile->second))) {
            ++tile;
            continue;
        }
        // Several tiles share one anchor, so this finds something only for the first of them. It
        // must come before the next line, which ends the entry it reads.
        p_tActorAnchorPosToBlock.erase(tile->second);
        tile = p_tActorBlockToAnchorPos.erase(tile);
    }
    // Replaced last, because the loop above compares the old list with the new one.
    p_tCurListenGrid = bigGrids;
}

void SlgMapCom::reqMapInfo(const std::vector<int>& bigGrids, Task done) {
    request(cmd::SlgMapInfo, {counted(bigGrids)}, [this, done](const s2c_slg_map_info& reply) {
        // The cache is filled before listeners and the done callback run, so both can read it. A
        // reply with a nonzero code changes no data, yet both still run.
        s2c_slg_map_info info = reply;
        if (info.code == 0) applyMapInfo(info);
        Game.notify(cmd::SlgMapInfo, info);
        done();
    });
}

void SlgMapCom::setCenterGridPos(int x, int y) {
    centre_ = {x, y};
}

// ---- Entering and leaving

void SlgMapCom::preReqMapInfo() {
    // Lowering the flag makes isInSlgMap false while the map loads and lets setMapShowComplte take
    // effect again.
    p_bMapShowComplte = false;
    const std::vector<int> grids = calcViewBigGrids(Game.slgCom->getSelfPos());
    // The old grids must be evicted and the new list recorded before the request goes out.
    onListenGridChange(grids);
    reqMapInfo(grids);
}

// Everything waits for the castle request to call back, since preReqMapInfo starts from the
// player's own position. The new map is held in m_oslgmap until afterTransToSlg puts it into the
// scene.
void SlgMapCom::beforTransToSlg(const WorldMapEntry& entry) {
    Game.slgCom->reqInitWorlCastle({this, [this, entry] {
                                        preReqMapInfo();
                                        m_oslgmap = make<CCslgMapUI>(this, entry);
                                    }});
}

void SlgMapCom::afterTransToSlg() {
    // Does nothing when no map has been prepared, or when it has already been handed to the scene.
    if (!m_oslgmap) return;
    m_oslgmap->addToScene();
    m_oslgmap = nullptr;
}

bool SlgMapCom::checkTransLoading() const {
    return p_bMapShowComplte;
}

// Both halves are needed. While loading, the grid list is filled but the flag is still down; after
// afterSlgMapClose the flag is still up but clearData has emptied the list.
bool SlgMapCom::isInSlgMap() const {
    return !p_tCurListenGrid.empty() && p_bMapShowComplte;
}

void SlgMapCom::setMapShowComplte() {
    // Takes effect once per entry; repeated calls neither reset the bullet count nor notify again.
    if (p_bMapShowComplte) return;
    p_bMapShowComplte = true;
    p_nMapBulletCount = 0;
    // The guild's garrisons made while the player was away or outside the guild.
    if (Game.playerDB->isInLeague()) reqLeagueHelpPosData();
    Game.notify(GlobalEvent::SLG_MAP_LOAD_COMPLETE);
}

// The flag for the finished display is left as it is, and the emptied grid list is what marks the
// map as left. The closing request carries no grids.
void SlgMapCom::afterSlgMapClose() {
    Game.tinyCom->clearMem();
    clearData();
    checkChangeBGM();
    printInfo("world map closed: memory no longer in use released");
    reqMapInfo({});
}

// Clears the cached objects and the subscription only. Help lines, the tiles last viewed, the
// remembered music and the loading flag survive; clear() resets those as well.
void SlgMapCom::clearData() {
    p_worldMineMap.clear();
    p_worldMonsterMap.clear();
    p_worldCollectMap.clear();
    p_worldCastleMap.clear();
    p_worldCaveMap.clear();
    p_worldLineMap.clear();
    p_privateworldMineMap.clear();
    p_privateworldMonsterMap.clear();
    p_privateworldCollectMap.clear();
    p_privateworldCastleMap.clear();
    p_privateworldLineMap.clear();
    p_tActorBlockToAnchorPos.clear();
    p_tActorAnchorPosToBlock.clear();
    p_tCurListenGrid.clear();
    centre_ = {1, 1};
}

void SlgMapCom::clear() {
    m_oslgmap = nullptr;
    // A layer already marked dirty is left alone instead of being destroyed a second time.
    if (UIer* map = Game.uiManager->getLayer(Place::WorldMap); map && !map->isDirty()) map->destroy();
    clearData();
    p_tLeagueHelpPosData.clear();
    p_tLeagueBeHelpPosData.clear();
    p_lastViewGridData.clear();
    p_bMapShowComplte = false;
    p_nMapBulletCount = 0;
    // With the remembered key gone, the next playBgMusic starts its music even if the same one was
    // asked for before.
    lastMusic_.clear();
}

// Matters only while the map is shown. clearData empties the grid list, so a second call returns
// at the first line.
void SlgMapCom::onNetClose() {
    if (!isInSlgMap()) return;
    clearData();
    reqMapInfo({});
    Game.transSceneCom->transToScene(Place::Home);
}

// ---- Jumps

void SlgMapCom::doJump(int tileKey, const Task& arrived, bool noPointer) {
    // With the map open the view moves in place and the callback runs at once. Otherwise the scene
    // change carries the target tile and the callback along.
    if (auto* map = Game.uiManager->getLayer<CCslgMapUI>(); map && !map->isDirty()) {
        map->jumpToMapGridByKey(tileKey, true, !noPointer);
        arrived();
        return;
    }
    const SlgGrid grid = convertKeyToGrid(tileKey);
    Game.transSceneCom->transToScene(
        Place::WorldMap,
        {.gridPos = Vec2{double(grid.x), double(grid.y)}, .bNotZhiyin = noPointer, .fCallBack = arrived});
}

void SlgMapCom::jumpToSlgMapPosByKey(int tileKey, Task arrived, bool noConfirm, bool noPointer) {
    if (tileKey <= 0) return;
    if (noConfirm) {
        doJump(tileKey, arrived, noPointer);
    } else {
        const SlgGrid grid = convertKeyToGrid(tileKey);
        // Only the second button jumps. The target, callback and pointer choice are captured by
        // value because the dialog outlives this call.
        Game.tinyCom->showModalDialog(
            {.content = formatText(stringCfgCom.content("slg_movecastle_tips5"), grid.x, grid.y),
             .callback1 = {this, [](bool) {}},
             .callback2 = {this, [this, tileKey, arrived, noPointer](bool) { doJump(tileKey, arrived, noPointer); }}});
    }
    // The chat closes in both cases, even while the dialog still waits for an answer.
    if (auto* chat = Game.uiManager->getLayer<ChatUI>(); chat && !chat->isDirty()) chat->onClose();
}

// Ignores the call when either coordinate is missing, and jumps without asking because it passes
// true for noConfirm.
void SlgMapCom::jumpToSlgMapPos(std::optional<int> x, std::optional<int> y, Task arrived, bool noPointer) {
    if (!x || !y) return;
    jumpToSlgMapPosByKey(convetGridToKey(*x, *y), std::move(arrived), true, noPointer);
}

// ---- Music

void SlgMapCom::playBgMusic(std::string_view key) {
    // The exchange stores the new key and compares the previous one with it, so two calls with the
    // same key play it once.
    if (std::exchange(lastMusic_, key) != key) common_util::playSoundByConfig(lastMusic_);
}

// The first match wins: an attack on the player, then the world map, then a mystery dungeon, then
// the main city. In the battle scene the music is left alone unless inBattle is set.
void SlgMapCom::checkChangeBGM(bool inBattle) {
    if (Game.getScenceIdx() == SCENCE_ID::BATTLE && !inBattle) return;
    if (Game.slgCom->isBeAttack()) return playBgMusic(SLG_BGM_TYPE::SLG_CAVE);
    if (Game.uiManager->isOpen(Place::WorldMap)) {
        for (const int landId : WorldFairyLandConfig.getIds()) {
            const WorldFairyLandRow& land = WorldFairyLandConfig.at(landId);
            // A fairy land changes the music only when its tile is among those last viewed and it
            // is open at this time; one such land is enough.
            if (p_lastViewGridData.contains(convetGridToKey(land.pos.x, land.pos.y)) &&
                Game.slgCom->checkCaveInTimeOpen(landId)) {
                return playBgMusic(SLG_BGM_TYPE::SLG_CAVE);
            }
        }
        return playBgMusic(SLG_BGM_TYPE::SLG_NORMAL);
    }
    if (Game.uiManager->isOpen(Place::Mystery)) {
        const MysteryRow* dungeon = MysteryConfig.find(Game.mysteryLogicCom->getCurMysteryId());
        // A dungeon without a config row or without music of its own falls back to the city music.
        return playBgMusic(dungeon && !dungeon->bg_music.empty() ? std::string_view(dungeon->bg_music)
                                                                 : SLG_BGM_TYPE::MAIN_CITY);
    }
    playBgMusic(SLG_BGM_TYPE::MAIN_CITY);
}

void SlgMapCom::checkPlayBgmMusic(const std::set<int>& tiles) {
    // Stored before the check, which reads these tiles to find fairy lands in view.
    p_lastViewGridData = tiles;
    checkChangeBGM();
}
