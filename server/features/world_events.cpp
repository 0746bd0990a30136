// The world map's timed features and keepsakes: favourites, the world activity and devil invasion, the treasure
// hunt with its boxes, the compass, and the private objects of a new player.
#include <algorithm>

#include "config/DungeonConfig.h"
#include "config/SystemParamConfig.h"
#include "config/VipConfig.h"
#include "config/WorldMapConfig.h"
#include "protocol/result_code.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "server/features/deploy.h"
#include "server/features/game_system.h"
#include "server/features/player.h"
#include "server/features/social.h"
#include "server/features/world.h"
#include "server/features/world_events.h"
#include "types/DeployType.h"

namespace server {

namespace code {
constexpr int FavoritesFull = 31141001;
constexpr int NoSuchFavorite = 31141002;
constexpr int NoTreasureHunt = 31160001;
constexpr int HuntRunning = 31160002;
constexpr int NoTreasureMap = 31160003;
constexpr int GuideUsedUp = 31160004;
constexpr int NoEvent = 31161001;
constexpr int NoBox = 31132001;
constexpr int NoBoxThere = 31162001;
constexpr int CompassUsedUp = 31224001;
constexpr int NothingTracked = 31224002;
constexpr int NoPrivateObject = 31261001;
constexpr int TroopBusy = 31101001;
}  // namespace code

namespace {

constexpr int kFavoriteLimitParam = 130;
constexpr int kGuideUsesParam = 180;
constexpr int kFreeBoxesParam = 183;
constexpr int kGuardianPriceParam = 176;
constexpr int kBoxPriceParam = 184;
constexpr int kInvadeTimesParam = 188;
constexpr int kInvadeDaysParam = 231;
constexpr int kPreciousTimesParam = 142;
constexpr int kSpecialMineDaysParam = 230;
constexpr int kHuntReach = 12;
constexpr int kTreasureEvents = 6;
constexpr int kScriptedAttackSeconds = 30;
constexpr int kSecondsADay = 86400;
/// What each new day puts into the world treasure box.
const AttrList kDailyWorldBox = {AttrTriple::item(10212, 2), {E_CURRENCY_ATTR::SILVER, 5000}};
/// Days of the server run in UTC+8; the week starts on a Thursday at time 0.
constexpr int kChinaOffset = 8 * 3600;

/// The objects that a new player's guide places for that player alone, and the troops marching on them.
struct PrivateWorld {
    std::map<int, WorldMonsterRecord> monsters;
    std::map<int, WorldMineRecord> mines;
    /// Line id → the troop on it; lines end at their target, or at home when `back`.
    struct March {
        int team = 0;
        int target = 0;
        double end_time = 0;
        bool back = false;
        FIELDS(team, target, end_time, back)
    };
    std::map<int64_t, March> marches;
    FIELDS(monsters, mines, marches)
};

/// What a guardian leaves to the player who beats it or pays it off.
const AttrList kGuardianTreasure = {{E_CURRENCY_ATTR::SILVER, 15000}, AttrTriple::item(10212, 1)};

/// The player's line-up fights the guardian of the event's section; the fight goes to the battle scene, and its record
/// carries the treasure when it is won. Whether it was won.
bool fightGuardian(Player& player, const TreasureMapEventRow& event, int section) {
    require(std::ranges::find(event.params, section) != event.params.end(), code::NoEvent);
    const DungeonRow& guardian = found(DungeonConfig.find(section), code::NoEvent);
    const int kind = toInt(E_DEPLOY_TYPE::ATTENDANT);
    const std::vector<int> attendants = fightingAttendants(player, kind, {});
    require(std::ranges::any_of(attendants, [](int tid) { return tid != 0; }), ResultCode::NoLineUp);
    BattleReport record = simulateFight(playerSide(player, attendants, fightingTalismans(player, kind)),
                                        monsterSide(guardian.monster_id, guardian.commend_power),
                                        {.scene = section, .seed = player.world.random.next()});
    const bool won = record.result == 1;
    if (won) addAwards(record, kGuardianTreasure);
    pushFight(player, std::move(record));
    return won;
}

/// The answer to a settled or fought event: what it brought, and the event still waiting (none once settled), which
/// the client keeps in place of its own.
s2c_slg_treasure_event tellEvent(const s2c_slg_treasure_event& waiting, int op, const AttrList& awards) {
    s2c_slg_treasure_event reply{.op = op, .event_id = waiting.event_id, .question_id = waiting.question_id};
    for (const AttrTriple& thing : awards)
        reply.awards.push_back({.type = thing.type, .tid = thing.subtype, .num = thing.num});
    return reply;
}

void startPrivateMarch(Player& player, int team, int from, int to, bool back) {
    const double now = double(player.world.now());
    const int64_t id = player.world.newId();
    const double end = now + walkSeconds(player, from, to);
    player.state<PrivateWorld>().marches[id] = {
        .team = team, .target = back ? from : to, .end_time = end, .back = back};
    WorldTroop& troop = troopOf(player, team);
    troop.info.state = back ? SLG_TEAM_STATE::Back : SLG_TEAM_STATE::Atk;
    troop.info.line_state = {
        {.start_time = now, .end_time = end, .opp_info = {.opp_type = SLG_UNIT_TYPE::Monster, .pos = to}}};
    pushTroop(player, team);
    player.push(cmd::SlgPrivateObjects,
                {.line_info = {{.id = id,
                                .start_pos = from * 10 + 1,
                                .end_pos = to * 10 + 1,
                                .start_time = now,
                                .end_time = end,
                                .state = back ? SLG_WORLD_LINE_STATE::FightBack : SLG_WORLD_LINE_STATE::Atk,
                                .line_type = back ? 2 : 1,
                                .player_id = player.uid()}}});
}

/// The troop of a private line is home, and the line gone from its player's map.
void endPrivateMarch(Player& player, int64_t id, int team) {
    player.push(cmd::SlgPrivateRemoved, {.line_info = {id}});
    WorldTroop& troop = troopOf(player, team);
    troop.info.state = SLG_TEAM_STATE::Idle;
    troop.info.line_state.clear();
    pushTroop(player, team);
}

/// A private march that has arrived: the monster falls to any troop, a mine yields at once; then the troop comes home.
void arrivePrivately(Player& player, int64_t id) {
    PrivateWorld& world = player.state<PrivateWorld>();
    const PrivateWorld::March march = world.marches.at(id);
    world.marches.erase(id);
    if (march.back) return endPrivateMarch(player, id, march.team);
    s2c_slg_private_removed removed{.line_info = {id}};
    if (const auto monster = world.monsters.find(march.target); monster != world.monsters.end()) {
        if (const WorldMonsterRow* row = WorldMonsterConfig.find(monster->second.npc_id)) player.grant(row->drop_award);
        world.monsters.erase(monster);
        removed.monster_info.push_back(march.target);
        removed.bat_line_info.push_back(id);
        removed.line_info.clear();
    } else if (const auto mine = world.mines.find(march.target); mine != world.mines.end()) {
        if (const WorldMineRow* row = WorldMineConfig.find(mine->second.npc_id)) player.grant({row->base_speed});
        world.mines.erase(mine);
        removed.mine_info.push_back(march.target);
    }
    player.push(cmd::SlgPrivateRemoved, removed);
    startPrivateMarch(player, march.team, march.target, readSide(player).pos, true);
}

void advancePrivately(World& world) {
    const double now = double(world.now());
    // A march arrives on the second it ends; its player is looked at then, and when its records change.
    world.forEachDue("PrivateMarches", [now](Player& player) {
        std::vector<int64_t> arrived;
        for (const auto& [id, march] : std::as_const(player).state<PrivateWorld>().marches) {
            if (march.end_time <= now) arrived.push_back(id);
        }
        for (const int64_t id : arrived) arrivePrivately(player, id);
        int64_t soonest = 0;
        for (const auto& [id, march] : std::as_const(player).state<PrivateWorld>().marches) {
            const auto at = int64_t(std::ceil(march.end_time));
            if (soonest == 0 || at < soonest) soonest = at;
        }
        return soonest;
    });
}

}  // namespace

bool holdsPrivateObjectAt(const Player& player, int key) {
    const PrivateWorld& world = player.state<PrivateWorld>();
    return world.monsters.contains(key) || world.mines.contains(key);
}

void recallPrivateMarches(Player& player) {
    if (std::as_const(player).state<PrivateWorld>().marches.empty()) return;
    // The objects stay where they are, for the guide's next march.
    for (const auto& [id, march] : std::exchange(player.state<PrivateWorld>().marches, {}))
        endPrivateMarch(player, id, march.team);
}

WorldKeepsakes& keepsakesOf(Player& player) {
    WorldKeepsakes& kept = player.state<WorldKeepsakes>();
    const int64_t today = player.world.day();
    if (kept.boxDay != today) {
        kept.boxDay = kept.trackDay = today;
        kept.boxesToday = kept.mineTracks = kept.monsterTracks = 0;
    }
    return kept;
}

void fillWorldBox(Player& player, const AttrList& awards) {
    AttrList& box = keepsakesOf(player).worldBox;
    const bool wasEmpty = box.empty();
    for (const AttrTriple& thing : awards) {
        if (thing.num <= 0) continue;
        const auto same = std::ranges::find_if(box, [&](const AttrTriple& held) { return held.is(thing); });
        if (same != box.end()) {
            same->num += thing.num;
        } else {
            box.push_back(thing);
        }
    }
    if (wasEmpty && !box.empty()) player.push(cmd::SlgTreasureBoxNew, {});
}

namespace {

s2c_slg_activity activityOf(World& world) {
    constexpr std::array kByPhase = {SLG_ACT_STATE::NOT_OPEN, SLG_ACT_STATE::READY, SLG_ACT_STATE::OPEN,
                                     SLG_ACT_STATE::FINISH};
    if (isOneOfToday(world, kInvadeDaysParam)) {
        return {.type = SLG_ACT_TYPE::MON_INVADE, .state = kByPhase[std::min(phaseOf(world, kInvadeTimesParam), 3)]};
    }
    if (isOneOfToday(world, kSpecialMineDaysParam)) {
        return {.type = SLG_ACT_TYPE::PRECIOUS_MINE,
                .state = kByPhase[std::min(phaseOf(world, kPreciousTimesParam), 3)]};
    }
    return {};
}

/// The world activity as the players online last heard it, so that the clock tells each change of it once.
struct WorldActivityTold {
    int type = 0;
    int state = 0;
    FIELDS(type, state)
};

/// An activity that opens, starts or ends reaches every player online at that moment, as login asks for it.
void tellActivityChanges(World& world) {
    const s2c_slg_activity now = activityOf(world);
    WorldActivityTold& told = world.state<WorldActivityTold>();
    if (told.type == int(now.type) && told.state == int(now.state)) return;
    told = {.type = int(now.type), .state = int(now.state)};
    world.broadcast(cmd::SlgActivity, now);
}

int trackAllowance(Player& player, int kind) {
    return findPrvgeCount(vipOf(player), VipPerk::kCompass, kind - 1);
}

std::optional<int> nearestWhere(Player& player, bool monsters, int wantedMonster) {
    const WorldObjects& objects = readObjects(player.world);
    const int home = sideOf(player).pos;
    std::optional<int> best;
    const auto consider = [&](int key) {
        if (!best || calcGridDistance(home, key) < calcGridDistance(home, *best)) best = key;
    };
    if (monsters) {
        for (const auto& [grid, bucket] : objects.monsters) {
            for (const auto& [key, monster] : bucket) {
                if (monster.npc_id == wantedMonster) consider(key);
            }
        }
    } else {
        for (const auto& [grid, bucket] : objects.mines) {
            for (const auto& [key, mine] : bucket) {
                const WorldMineRow* row = WorldMineConfig.find(mine.npc_id);
                if (row && row->mine_type == SLG_MINE_TYPE::Precious) consider(key);
            }
        }
    }
    return best;
}

/// The located monsters and precious mines of the world, by area, and the located monsters by kind. Made from the
/// world's objects once a start, at the first use, and then kept by each fall and return, so that nothing counts the
/// whole world for them again.
struct SpecialCounts {
    std::map<int, int> monsters;
    std::map<int, int> mines;
    std::map<int, int> kinds;
    /// Not saved: a world that starts counts anew, whatever its seeds changed meanwhile.
    bool made = false;
    FIELDS(monsters, mines, kinds)
};

bool isCounted(const WorldMonsterRecord& monster) {
    const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
    return row && row->type == SLG_MON_TYPE::Locate;
}

bool isCounted(const WorldMineRecord& mine) {
    const WorldMineRow* row = WorldMineConfig.find(mine.npc_id);
    return row && row->mine_type == SLG_MINE_TYPE::Precious;
}

SpecialCounts& specialCountsOf(World& world) {
    SpecialCounts& counts = world.state<SpecialCounts>();
    if (counts.made) return counts;
    counts = {.made = true};
    const WorldObjects& objects = readObjects(world);
    for (const auto& [grid, bucket] : objects.monsters) {
        for (const auto& [key, monster] : bucket) {
            if (!isCounted(monster)) continue;
            ++counts.monsters[calcGridAreaIdByKey(key)];
            ++counts.kinds[monster.npc_id];
        }
    }
    for (const auto& [grid, bucket] : objects.mines) {
        for (const auto& [key, mine] : bucket) {
            if (isCounted(mine)) ++counts.mines[calcGridAreaIdByKey(key)];
        }
    }
    return counts;
}

/// The areas that hold any, and every located monster's kind, as the client's count of them reads.
s2c_slg_spec_num specialCounts(World& world) {
    const SpecialCounts& counts = specialCountsOf(world);
    s2c_slg_spec_num record;
    for (const auto& [area, num] : counts.monsters) record.spec_monster.push_back({area, num});
    for (const auto& [area, num] : counts.mines) record.spec_mine.push_back({area, num});
    for (const auto& [kind, num] : counts.kinds)
        record.monster_list.insert(record.monster_list.end(), size_t(num), kind);
    return record;
}

s2c_slg_treasure_map treasureOp(Player& player, int op) {
    WorldKeepsakes& kept = keepsakesOf(player);
    s2c_slg_treasure_map& hunt = kept.treasure;
    constexpr int kQuery = 0, kGuide = 1, kDig = 2, kGiveUp = 3, kHigh = 12, kLow = 11;
    switch (op) {
        case kQuery: break;
        case kGuide:
            require(hunt.pos > 0, code::NoTreasureHunt);
            require(hunt.tips_times < systemParam<int>(kGuideUsesParam), code::GuideUsedUp);
            ++hunt.tips_times;
            break;
        case kDig: {
            require(hunt.pos > 0, code::NoTreasureHunt);
            // The map's kind picks the row, the row's subjects the question, guardian or thief.
            const int kind = int(player.world.random.between(1, kTreasureEvents));
            const int eventId = int(hunt.type) * 100 + kind;
            const TreasureMapEventRow* row = TreasureMapEventConfig.find(eventId);
            require(row != nullptr, ResultCode::Failed);
            const int subject =
                row->params.empty()
                    ? 0
                    : row->params[size_t(player.world.random.between(0, int64_t(row->params.size()) - 1))];
            kept.event = {.op = 4, .event_id = eventId, .question_id = subject};
            hunt = {.type = hunt.type};
            player.pushAfterReply(cmd::SlgTreasureEvent, kept.event);
            break;
        }
        case kGiveUp:
            // A treasure dug up and waiting for its choice is the one given up, and a hunt begun since goes on:
            // while an event waits, the hunt shows neither its compass nor its spot.
            if (kept.event.event_id != 0) {
                kept.event = {};
                break;
            }
            require(hunt.pos > 0, code::NoTreasureHunt);
            hunt = {.type = hunt.type};
            break;
        case kLow:
        case kHigh: {
            require(hunt.pos == 0, code::HuntRunning);
            // The client sends 13 less the item's place, counted from 1.
            const int item = TREASURE_MAP_ITEM[13 - op - 1];
            require(player.holds(AttrTriple::item(item)) > 0, code::NoTreasureMap);
            player.charge({AttrTriple::item(item, 1)});
            const SlgGrid home = convertKeyToGrid(sideOf(player).pos);
            const int dx = int(player.world.random.between(-kHuntReach, kHuntReach));
            const int dy = int(player.world.random.between(-kHuntReach, kHuntReach));
            hunt = {.type = op == kHigh ? TREASURE_MAP_ITEM_TYPE::HIGH : TREASURE_MAP_ITEM_TYPE::LOW,
                    .pos = convetGridToKey(std::clamp(home.x + dx, 2, 399), std::clamp(home.y + dy, 2, 399))};
            break;
        }
        default: refuse(ResultCode::Failed);
    }
    s2c_slg_treasure_map reply = hunt;
    reply.op = op;
    reply.state = kept.event.event_id != 0 ? 1 : 0;
    return reply;
}

}  // namespace

void countMonster(World& world, const WorldMonsterRecord& monster, int change) {
    if (change == 0 || !isCounted(monster)) return;
    SpecialCounts& counts = specialCountsOf(world);
    const int area = calcGridAreaIdByKey(monster.pos);
    const auto settle = [change](std::map<int, int>& by, int key) {
        if ((by[key] += change) <= 0) by.erase(key);
    };
    settle(counts.monsters, area);
    settle(counts.kinds, monster.npc_id);
    s2c_slg_spec_num record = specialCounts(world);
    // An area that has none left is told with 0, which takes it out of the list that the client keeps.
    if (!counts.monsters.contains(area)) record.spec_monster.push_back({area, 0});
    world.broadcast(cmd::SlgWorldSpecNum, record);
}

int64_t secondsIntoChinaDay(World& world) {
    return ((world.now() + kChinaOffset) % kSecondsADay + kSecondsADay) % kSecondsADay;
}

int chinaWeekday(World& world) {
    // 1970-01-01 was a Thursday (4).
    return int(((world.now() + kChinaOffset) / kSecondsADay + 4) % 7);
}

bool isOneOfToday(World& world, int param) {
    const auto days = systemParam<std::vector<int>>(param);
    return std::ranges::find(days, chinaWeekday(world)) != days.end();
}

/// Where the day stands against three times: before the first, between, after the last.
int phaseOf(World& world, int param) {
    const auto times = systemParam<std::vector<int64_t>>(param);
    const int64_t now = secondsIntoChinaDay(world);
    int phase = 0;
    for (const int64_t time : times) phase += now >= time ? 1 : 0;
    return phase;
}

FEATURE(WorldEvents) {
    after("World");
    onSeed(Profile::MidGame, [](Player& p) { keepsakesOf(p).worldBox = kDailyWorldBox; });
    onDayChange([](Player& p) {
        const WorldKeepsakes& yesterday = std::as_const(p).state<WorldKeepsakes>();
        const bool tracked = yesterday.mineTracks > 0 || yesterday.monsterTracks > 0;
        fillWorldBox(p, kDailyWorldBox);
        // The compass's uses start again with the day, for a player who stays in the game too; the world HUD's rows
        // read them anew on the counts that follow.
        const WorldKeepsakes& kept = keepsakesOf(p);
        p.push(cmd::SlgLuoPanInfo, {.mine_times = kept.mineTracks, .monster_times = kept.monsterTracks});
        if (tracked) p.push(cmd::SlgWorldSpecNum, specialCounts(p.world));
    });

    on(cmd::SlgFavorites, [](Player& p) { return s2c_slg_favorites{.list = sideOf(p).favorites}; });
    on(cmd::SlgAddFavorite, E_SYSTEM_ID::SLG_MAP, [](Player& p, int pos, int opt, std::string name, int type) {
        auto& favorites = sideOf(p).favorites;
        const auto found = std::ranges::find(favorites, pos, &FavoriteRecord::pos);
        constexpr int kAdd = 0, kDelete = 1;
        if (opt == kDelete) {
            require(found != favorites.end(), code::NoSuchFavorite);
            favorites.erase(found);
            return p.push(cmd::SlgFavoritesChange, {.del = {pos}});
        }
        if (opt == kAdd && found == favorites.end()) {
            require(int(favorites.size()) < systemParam<int>(kFavoriteLimitParam), code::FavoritesFull);
        } else {
            require(found != favorites.end() || opt == kAdd, code::NoSuchFavorite);
        }
        const SlgGrid tile = convertKeyToGrid(pos);
        require(tile.x >= 1 && tile.y >= 1 && tile.x <= SlgMapGridCnt && tile.y <= SlgMapGridCnt, ResultCode::Failed);
        require(name.size() <= 60, ResultCode::TooLong);
        require(type >= 0 && type <= 2, ResultCode::Failed);
        const auto [kind, id] = objectOn(p.world, pos);
        FavoriteRecord record{.pos = pos, .mark_name = name, .type = type, .opp_type = kind, .id = id};
        if (found != favorites.end()) {
            *found = record;
        } else {
            favorites.push_back(record);
        }
        p.push(cmd::SlgFavoritesChange, {.list = {record}});
    });

    on(cmd::SlgFavoriteShare, E_SYSTEM_ID::SLG_MAP, [](Player& p, E_CHAT_CHANNEL channel, int key) {
        const SlgGrid tile = convertKeyToGrid(key);
        require(tile.x >= 1 && tile.y >= 1 && tile.x <= SlgMapGridCnt && tile.y <= SlgMapGridCnt, ResultCode::Failed);
        sayInChat(p, channel, "快来这里：[1]", {{E_CONTENT_TYPE::SLG_POS, {std::to_string(key)}}});
    });
    on(cmd::SlgTreasureBox, [](Player& p) { return s2c_slg_treasure_box{.awards = keepsakesOf(p).worldBox}; });
    on(cmd::SlgTreasureBoxGain, [](Player& p) {
        AttrList& box = keepsakesOf(p).worldBox;
        require(!box.empty(), code::NoBox);
        p.grant(box, E_SOURCE::INIT);
        box.clear();
        p.pushAfterReply(cmd::SlgTreasureBox, {});
    });
    on(cmd::SlgTreasureMap, treasureOp);
    on(cmd::SlgTreasureEvent, [](Player& p, int op) {
        WorldKeepsakes& kept = keepsakesOf(p);
        if (op == 0) {
            s2c_slg_treasure_event event = kept.event;
            event.op = 0;
            return event;
        }
        require(kept.event.event_id != 0, code::NoEvent);
        const TreasureMapEventRow* row = TreasureMapEventConfig.find(kept.event.event_id);
        require(row != nullptr, code::NoEvent);
        AttrList awards;
        constexpr int kFight = 1, kPay = 2;
        switch (row->type) {
            case TREASURE_EVENT_TYPE::CHOICE_QUES2:
            case TREASURE_EVENT_TYPE::CHOICE_QUES3: {
                require(op >= 1 && op <= 3, ResultCode::Failed);
                const QuestionsRow* question = QuestionsConfig.find(kept.event.question_id);
                const bool right = question && question->corret == op;
                awards = right ? AttrList{{E_CURRENCY_ATTR::SILVER, 20000}, AttrTriple::item(10212, 2)}
                               : AttrList{{E_CURRENCY_ATTR::SILVER, 2000}};
                break;
            }
            case TREASURE_EVENT_TYPE::KILL_MON:
                require(op == kFight || op == kPay, ResultCode::Failed);
                if (op == kFight) {
                    // The treasure is won by beating the guardian; a lost fight leaves it guarded.
                    if (!fightGuardian(p, *row, kept.event.question_id)) return tellEvent(kept.event, op, {});
                } else if (const AttrList price = systemParam<AttrList>(kGuardianPriceParam); !price.empty()) {
                    p.charge({price.front()});
                }
                awards = kGuardianTreasure;
                break;
            default: refuse(code::NoEvent);
        }
        p.grant(awards, E_SOURCE::INIT);
        kept.event = {};
        return tellEvent(kept.event, op, awards);
    });
    on(cmd::SlgMapTreasureBox, [](Player& p, int key) {
        WorldKeepsakes& kept = keepsakesOf(p);
        if (key == 0) return s2c_slg_map_treasure_box{.used_num = kept.boxesToday};
        // Only a box that stands there opens, once.
        const WorldMonsterRecord* box = findInBuckets(readObjects(p.world).monsters, key);
        const WorldMonsterRow* row = box ? WorldMonsterConfig.find(box->npc_id) : nullptr;
        require(row && row->type == SLG_MON_TYPE::TreasureBox, code::NoBoxThere);
        if (kept.boxesToday >= systemParam<int>(kFreeBoxesParam)) {
            const AttrList price = systemParam<AttrList>(kBoxPriceParam);
            if (!price.empty()) p.charge({price.front()});
        }
        ++kept.boxesToday;
        const AttrList awards = !row->drop_award.empty()
                                    ? row->drop_award
                                    : AttrList{{E_CURRENCY_ATTR::SILVER, 2000}, AttrTriple::item(10212, 1)};
        p.grant(awards, E_SOURCE::INIT);
        const WorldMonsterRecord taken = *box;
        objectsOf(p.world).monsters.change(converGridKeyToBigGrid(key)).erase(key);
        countMonster(p.world, taken, -1);
        pushToWatchers(p.world, key, cmd::SlgMonsterChange, {.del_monster = {key}});
        return s2c_slg_map_treasure_box{.used_num = kept.boxesToday, .awards = awards};
    });

    on(cmd::SlgWorldSpecNum, [](Player& p) { return specialCounts(p.world); });
    on(cmd::SlgLuoPanInfo, [](Player& p) {
        const WorldKeepsakes& kept = keepsakesOf(p);
        return s2c_slg_luopan{.mine_times = kept.mineTracks, .monster_times = kept.monsterTracks};
    });
    on(cmd::SlgUseLuoPan, E_SYSTEM_ID::SLG_MAP, [](Player& p, int monsterId) {
        WorldKeepsakes& kept = keepsakesOf(p);
        const bool monsters = monsterId != 0;
        // The monster compass is the search's, whose track on the HUD waits for its own opening.
        if (monsters) require(mayUseFunction(p, toInt(E_SYSTEM_TYPE::SLG_XUNFANG)), ResultCode::NotOpen);
        int& used = monsters ? kept.monsterTracks : kept.mineTracks;
        require(used < trackAllowance(p, monsters ? 2 : 1), code::CompassUsedUp);
        const std::optional<int> found = nearestWhere(p, monsters, monsterId);
        require(found.has_value(), code::NothingTracked);
        ++used;
        return s2c_slg_luopan{.mine_times = kept.mineTracks, .monster_times = kept.monsterTracks, .pos = *found};
    });
    on(cmd::SlgActivity, [](Player& p) { return activityOf(p.world); });
    onSecond(tellActivityChanges);

    onSecond(advancePrivately);
    on(cmd::SlgInitPrivate, [](Player& p, int guideId, int kind) {
        const SlgPrivateRow* row = SlgPrivateConfig.find(guideId);
        require(row != nullptr && int(row->kind) == kind, code::NoPrivateObject);
        // Beside the castle, on a free tile that no castle's figure stands over, so that the guide shows it.
        const SlgGrid home = convertKeyToGrid(readSide(p).pos);
        const int beside = convetGridToKey(home.x + 2, home.y + 1);
        const int key = freeTileNear(p.world, beside, readSide(p).areaMax, 1).value_or(beside);
        PrivateWorld& world = p.state<PrivateWorld>();
        s2c_slg_private_objects objects;
        if (row->kind == SLG_PRIVATE_OBJ_TYPE::MINE) {
            objects.mine_info.push_back(world.mines[key] = {.pos = key, .npc_id = row->objectId});
        } else {
            objects.monster_info.push_back(world.monsters[key] = {.pos = key, .npc_id = row->objectId});
        }
        p.pushAfterReply(cmd::SlgPrivateObjects, objects);
    });
    on(cmd::SlgAckPrivate, E_SYSTEM_ID::SLG_MAP, [](Player& p, int team, int kind, int key) {
        const PrivateWorld& world = std::as_const(p).state<PrivateWorld>();
        const bool mine = kind == int(SLG_PRIVATE_OBJ_TYPE::MINE);
        const bool there = mine ? world.mines.contains(key) : world.monsters.contains(key);
        require(there, code::NoPrivateObject);
        // Gathering or hunting, as on the shared mines and monsters.
        requireOpenSystems(p, mine ? marchSystems(SLG_UNIT_TYPE::Mine, world.mines.at(key).npc_id)
                                   : marchSystems(SLG_UNIT_TYPE::Monster, world.monsters.at(key).npc_id));
        requireOpenTroop(p, team);
        WorldTroop& troop = troopOf(p, team);
        require(isFreeToMarch(troop), code::TroopBusy);
        require(isManned(troop.info), ResultCode::NoLineUp);
        for (const auto& [id, march] : world.marches) require(march.team != team, code::TroopBusy);
        // A private mine or monster takes the march's spirit as the shared ones do.
        spendMarchSpirit(p, attendantsOf(troop));
        startPrivateMarch(p, team, readSide(p).pos, key, false);
    });
    on(cmd::SlgPrivateBeAck, [](Player& p, int stage) {
        const double now = double(p.world.now());
        if (stage == 0) {
            p.pushAfterReply(cmd::SlgBeAck, {.info = {{.id = SlgNewPlayerBeAckTeam,
                                                       .ack_time = now + kScriptedAttackSeconds,
                                                       .ack_start_time = now}}});
        } else {
            p.pushAfterReply(cmd::SlgNewbieTeamUpdate, {});
        }
    });
}

}  // namespace server
