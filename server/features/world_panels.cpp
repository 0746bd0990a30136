// What the world map's info panels ask of the world: the sprite that marches spend each day, when a precious mine or
// a timed monster leaves the map, and a fairy land's holder with its attackers and defenders.
#include <algorithm>
#include <set>

#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "protocol/result_code.h"
#include "server/Feature.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "server/features/world.h"

namespace server {

namespace code {
constexpr int NoPreciousMine = 31220001;
constexpr int NoTimedMonster = 31222001;
}  // namespace code

namespace {

constexpr int kPreciousTimesParam = 142;
/// A timed monster that the world placed without an end stays this long after it is first asked about.
constexpr double kTimedMonsterLife = 3600;

/// The sprite that the player's marches on monsters and mines have spent today.
struct WorldSprite {
    int64_t day = -1;
    int64_t num = 0;
    FIELDS(day, num)
};

WorldSprite& spriteOf(Player& player) {
    WorldSprite& sprite = player.state<WorldSprite>();
    if (sprite.day != player.world.day()) sprite = {.day = player.world.day(), .num = 0};
    return sprite;
}

/// Every kind of target stands near the demo castle: the nearest mines become a plain and a precious one, the
/// nearest single-tile ordinary monsters one of the lowest level, one far too strong and one located.
void seedTargetsNearDemo(World& world) {
    constexpr int kDemoCastle = 60 * 1000 + 48;
    constexpr std::array kMines = {1101, 3911};
    constexpr std::array kMonsters = {10101, 10110, 20101};
    WorldObjects& objects = objectsOf(world);
    const auto byDistance = [](auto& buckets) {
        std::vector<std::pair<int, int>> keys;
        for (const auto& [grid, bucket] : buckets) {
            for (const auto& [key, record] : bucket) keys.emplace_back(calcGridDistance(kDemoCastle, key), key);
        }
        std::ranges::sort(keys);
        return keys;
    };
    size_t mine = 0;
    for (const auto& [distance, key] : byDistance(objects.mines)) {
        if (mine == kMines.size()) break;
        changeInBuckets(objects.mines, key)->npc_id = kMines[mine++];
    }
    std::set<int> taken;
    for (const int wanted : kMonsters) {
        const WorldMonsterRow* kind = WorldMonsterConfig.find(wanted);
        for (const auto& [distance, key] : byDistance(objects.monsters)) {
            const WorldMonsterRecord& record = *findInBuckets(objects.monsters, key);
            const WorldMonsterRow* row = WorldMonsterConfig.find(record.npc_id);
            if (!kind || !row || row->size != kind->size || taken.contains(key)) continue;
            changeInBuckets(objects.monsters, key)->npc_id = wanted;
            taken.insert(key);
            break;
        }
    }
}

}  // namespace

void spendSprite(Player& player, const UnitInfo& target) {
    if (target.opp_type == SLG_UNIT_TYPE::Monster || target.opp_type == SLG_UNIT_TYPE::Mine) ++spriteOf(player).num;
}

std::pair<SLG_UNIT_TYPE, int> objectOn(World& world, int key) {
    const WorldObjects& objects = readObjects(world);
    if (const WorldMonsterRecord* monster = findInBuckets(objects.monsters, key))
        return {SLG_UNIT_TYPE::Monster, monster->npc_id};
    if (const WorldMineRecord* mine = findInBuckets(objects.mines, key)) return {SLG_UNIT_TYPE::Mine, mine->npc_id};
    if (const WorldCastleRecord* castle = findInBuckets(objects.castles, key))
        return {SLG_UNIT_TYPE::Castle, castle->lv};
    return {SLG_UNIT_TYPE::Empty, 0};
}

FEATURE(WorldPanels) {
    after("World");
    after("League");
    onWorldSeed(seedTargetsNearDemo);
    // A castle's panel names its owner's guild from the player card.
    onEvent<CardQuery>([](const Player& p, const CardQuery& query) {
        if (const int64_t league = leagueOf(p); league != 0) query.card.league_name = leagueNameOf(p.world, league);
    });
    on(cmd::SlgSpriteNum, [](Player& p) { return s2c_slg_sprite{.num = spriteOf(p).num}; });

    on(cmd::SlgPreciousMine, [](Player& p, int key) {
        const WorldMineRecord* mine = findInBuckets(readObjects(p.world).mines, key);
        const WorldMineRow* row = mine ? WorldMineConfig.find(mine->npc_id) : nullptr;
        require(row && row->mine_type == SLG_MINE_TYPE::Precious, code::NoPreciousMine);
        // A precious mine leaves when the precious-mine activity next ends.
        const auto times = systemParam<std::vector<int64_t>>(kPreciousTimesParam);
        const int64_t end = times.size() >= 3 ? times[2] : 0;
        int64_t leaves = p.world.now() - secondsIntoChinaDay(p.world) + end;
        if (leaves <= p.world.now()) leaves += World::kSecondsPerDay;
        return s2c_slg_end_time{.end_time = double(leaves)};
    });

    on(cmd::SlgMonsterTime, [](Player& p, int key) {
        const WorldMonsterRecord* monster = findInBuckets(readObjects(p.world).monsters, key);
        const WorldMonsterRow* row = monster ? WorldMonsterConfig.find(monster->npc_id) : nullptr;
        require(row && (row->type == SLG_MON_TYPE::Locate || row->type == SLG_MON_TYPE::TreasureMon),
                code::NoTimedMonster);
        if (monster->end_time <= 0) {
            const double endTime = double(p.world.now()) + kTimedMonsterLife;
            changeInBuckets(objectsOf(p.world).monsters, key)->end_time = endTime;
            // A located monster leaves the map when its time is up; a treasure monster waits for its hunter.
            if (row->type == SLG_MON_TYPE::Locate) objectsOf(p.world).leaving.set(key, endTime);
        }
        return s2c_slg_end_time{.end_time = monster->end_time};
    });
}

}  // namespace server
