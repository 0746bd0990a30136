// The fairy-land contest over the world's four fairy lands: its clock (round, state and the lands in the round), the
// lands' holders and conquerors with their likes, the supplies bought for a fight, the levies of the holders, the
// contest log and the conquerors' show of a new round.
#include <algorithm>
#include <cmath>

#include "config/ShopConfig.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "protocol/league.h"
#include "server/Feature.h"
#include "server/features/home.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "server/features/rank_board.h"
#include "server/features/shop.h"
#include "server/features/world.h"
#include "types/ShopType.h"

namespace server {

namespace code {
constexpr int NoSuchLand = 31301001;
constexpr int LikedEnough = 31302001;
constexpr int NoConqueror = 31302002;
constexpr int LikedAlready = 31302003;
constexpr int NoSuchSupply = 31322001;
constexpr int SupplySoldOut = 31322002;
constexpr int LandNotOpen = 31322003;
constexpr int SoldiersFull = 31322004;
constexpr int NoShare = 31351001;
constexpr int NoLevyLeft = 31351002;
constexpr int NotAConqueror = 14000101;
constexpr int NoShareInLand = 14000102;
constexpr int LandTooLow = 14000103;
}  // namespace code

namespace {

constexpr int kCaveTimesParam = 157;
constexpr int kCaveDaysParam = 232;
constexpr int kDailyLikesParam = 163;
constexpr int kRounds = 10;
constexpr int kLevies = 3;
/// Time-text codes of a land record: open today, open on the round's next contest day, not in this round.
constexpr int kOpenToday = 1;
constexpr int kOpenNextDay = 2;
constexpr int kNotInRound = 4;
constexpr int kGuildBoostLog = 175;
constexpr int kAttackLog = 171;

struct ContestConquerorState {
    int place = 0;
    int64_t uid = 0;
    int64_t likes = 0;
    std::set<int64_t> likers;
    FIELDS(place, uid, likes, likers)
};

struct ContestLand {
    int level = 1;
    int conquered = 0;
    int64_t league = 0;
    std::vector<ContestConquerorState> conquerors;
    /// This round's fight: guild → score, player → score.
    std::map<int64_t, int64_t> guildScores;
    std::map<int64_t, int64_t> playerScores;
    FIELDS(level, conquered, league, conquerors, guildScores, playerScores)
};

/// The contest as the world keeps it.
struct Contest {
    bool seeded = false;
    std::map<int, ContestLand> lands;
    /// What the clock last told the players.
    int round = 0;
    SLG_CAVE_OPEN_STATE state = SLG_CAVE_OPEN_STATE::NotOpen;
    std::vector<int> openList;
    FIELDS(seeded, lands, round, state, openList)
};

/// A player's own side of the contest.
struct ContestSide {
    int liked = 0;
    int64_t likedDay = -1;
    std::map<int, SlgCavePlayer> lands;
    /// Land → supply → times bought in `boughtRound`.
    std::map<int, std::map<int, int>> bought;
    int boughtRound = 0;
    FIELDS(liked, likedDay, lands, bought, boughtRound)
};

s2c_slg_cave_state clockOf(World& world) {
    s2c_slg_cave_state state{.round = int(world.day() % kRounds) + 1};
    for (const WorldFairyLandRow& land : WorldFairyLandConfig) {
        if (std::ranges::count(land.open_round, state.round) > 0) state.open_list.push_back(land.id);
    }
    if (!isOneOfToday(world, kCaveDaysParam)) return state;
    constexpr std::array kByPhase = {SLG_CAVE_OPEN_STATE::NotOpen, SLG_CAVE_OPEN_STATE::Preview,
                                     SLG_CAVE_OPEN_STATE::Open, SLG_CAVE_OPEN_STATE::NotOpen};
    state.fl_state = kByPhase[std::min(phaseOf(world, kCaveTimesParam), 3)];
    return state;
}

/// The level whose conquest range holds the count; the one it had when no row does.
int levelAfter(int landId, int conquered, int level) {
    for (const WorldFairyLandLvRow& row : WorldFairyLandLvConfig) {
        if (row.id % 10 == landId && row.time_range.size() == 2 && row.time_range[0] <= conquered &&
            (row.time_range[1] == 0 || conquered <= row.time_range[1]))
            level = row.id / 10;
    }
    return level;
}

void seedContest(World& world, Contest& contest) {
    contest.seeded = true;
    const auto hold = [&](int landId, const char* guild, int conquered, std::vector<int> rivals) {
        ContestLand& land = contest.lands[landId];
        land.league = leagueNamed(world, guild);
        land.conquered = conquered;
        land.level = levelAfter(landId, conquered, land.level);
        int place = 0;
        for (const int rival : rivals) {
            Player& player = rival == 0 ? world.playerOf(World::kDemoAccount) : world.rival(rival);
            land.conquerors.push_back({.place = ++place, .uid = player.uid(), .likes = 12 - 3 * place});
        }
    };
    for (const WorldFairyLandRow& row : WorldFairyLandConfig) contest.lands[row.id];
    world.rival(6);  // the guilds come with their members
    hold(1, "青云门", 5, {1, 0, 3});
    hold(2, "天音寺", 1, {6, 7});
    // The fight for land 1 has begun: 天音寺 attacks, 青云门 defends.
    ContestLand& first = contest.lands[1];
    const std::array<std::pair<int, int64_t>, 4> scores = {{{6, 520000}, {7, 310000}, {1, 450000}, {2, 200000}}};
    for (const auto& [rival, score] : scores) {
        Player& player = world.rival(rival);
        first.playerScores[player.uid()] = score;
        first.guildScores[leagueOf(player)] += score;
    }
}

Contest& contestOf(World& world) {
    Contest& contest = world.state<Contest>();
    if (!contest.seeded) seedContest(world, contest);
    return contest;
}

ContestLand& landOf(World& world, int landId) {
    require(WorldFairyLandConfig.contains(landId), code::NoSuchLand);
    return contestOf(world).lands[landId];
}

ContestSide& sideOfContest(Player& p) {
    ContestSide& side = p.state<ContestSide>();
    if (side.likedDay != p.world.day()) {
        side.likedDay = p.world.day();
        side.liked = 0;
    }
    const int round = clockOf(p.world).round;
    if (side.boughtRound != round) {
        side.boughtRound = round;
        side.bought.clear();
    }
    return side;
}

std::string landNameOf(int landId) {
    return WorldFairyLandConfig.get(landId).sName;
}

bool inRound(World& world, int landId) {
    const s2c_slg_cave_state clock = clockOf(world);
    return std::ranges::count(clock.open_list, landId) > 0;
}

SlgCaveInfo recordOf(Player& viewer, int landId) {
    World& world = viewer.world;
    const ContestLand& land = landOf(world, landId);
    const s2c_slg_cave_state clock = clockOf(world);
    SlgCaveInfo info{.id = landId,
                     .fl_level = land.level,
                     .league_id = land.league,
                     .league_name = leagueNameOf(world, land.league),
                     .conquered_num = land.conquered};
    if (inRound(world, landId)) {
        info.state = isOneOfToday(world, kCaveDaysParam) ? kOpenToday : kOpenNextDay;
        if (clock.fl_state != SLG_CAVE_OPEN_STATE::NotOpen) info.def_league_id = land.league;
    } else {
        info.state = kNotInRound;
    }
    for (const ContestConquerorState& conqueror : land.conquerors) {
        Player& player = world.player(conqueror.uid);
        const PlayerHeadInfo head = headOf(player);
        info.conquerors.push_back({.id = conqueror.place,
                                   .player_name = head.name,
                                   .dh = head.dh,
                                   .sex = head.avatar % 2 == 0 ? 2 : 1,
                                   .liked = conqueror.likers.contains(viewer.uid()) ? 1 : 0,
                                   .liked_num = conqueror.likes,
                                   .avatar = head.avatar,
                                   .pendant = head.pendant});
    }
    return info;
}

s2c_slg_cave_lands landsFor(Player& viewer) {
    s2c_slg_cave_lands lands;
    for (const WorldFairyLandRow& row : WorldFairyLandConfig) lands.fairy_land_info.push_back(recordOf(viewer, row.id));
    return lands;
}

/// Every other player online hears of a land that has changed, as that player sees it; the one who changed it hears
/// the reply.
void tellLand(World& world, int landId, int64_t changedBy) {
    for (Player* player : world.onlinePlayers()) {
        if (player->uid() != changedBy)
            player->push(cmd::SlgCaveDetail, {.fairy_land_info = {recordOf(*player, landId)}});
    }
}

void tellLog(World& world, int text, std::vector<Value> values) {
    for (Player* player : world.onlinePlayers())
        player->push(cmd::SlgCaveLog, {.lan_id = text, .content_list = values});
}

s2c_slg_cave_supply suppliesOf(Player& p, int landId) {
    s2c_slg_cave_supply supply{.id = landId};
    for (const WorldFairyLandSupplyRow& row : WorldFairyLandSupplyConfig)
        supply.supply_list.push_back({.id = row.id, .bought = sideOfContest(p).bought[landId][row.id]});
    return supply;
}

/// Adds to the fight's scores of the player and of the player's guild; a guild's first score against the holder is
/// logged as its attack.
void score(Player& p, ContestLand& land, int landId, int64_t amount) {
    land.playerScores[p.uid()] += amount;
    const int64_t guild = leagueOf(p);
    if (guild == 0) return;
    const bool attacking = !land.guildScores.contains(guild) && guild != land.league;
    land.guildScores[guild] += amount;
    if (attacking) tellLog(p.world, kAttackLog, {nameOf(p), leagueNameOf(p.world, guild), landNameOf(landId)});
}

/// The land's record on the world map, none before the map has its lands.
const WorldCaveRecord* mapRecordOf(const World& world, int landId) {
    const WorldFairyLandRow* row = WorldFairyLandConfig.find(landId);
    if (!row) return nullptr;
    return findInBuckets(readObjects(world).caves, convetGridToKey(row->pos.x, row->pos.y));
}

/// The land's record changes as its watchers see; the map is opened for changing only when it does.
void changeOnMap(World& world, const WorldCaveRecord& cave, auto&& change) {
    WorldCaveRecord changed = cave;
    change(changed);
    if (changed.lv == cave.lv && changed.left_hp == cave.left_hp) return;
    *changeInBuckets(objectsOf(world).caves, changed.pos) = changed;
    pushToWatchers(world, changed.pos, cmd::SlgCaveChange, {.fairy_land_info = {changed}});
}

/// A land whose fight is over stands whole again.
void restoreLand(World& world, int landId) {
    if (const WorldCaveRecord* cave = mapRecordOf(world, landId))
        changeOnMap(world, *cave, [](WorldCaveRecord& record) { record.left_hp = record.total_hp; });
}

/// The map, and every report and panel that reads it, shows each land at the level its conquests have raised it to.
/// The contest's level is the one kept; a world saved before the map showed it takes it at its first second.
void showLevelsOnMap(World& world, const Contest& contest) {
    for (const auto& [landId, land] : contest.lands) {
        if (const WorldCaveRecord* cave = mapRecordOf(world, landId))
            changeOnMap(world, *cave, [&](WorldCaveRecord& record) { record.lv = land.level; });
    }
}

/// The fight of a land is over: the guild that scored most holds it, its best three are its conquerors, and every
/// scorer of that guild has a share of the levies.
void endFight(World& world, int landId) {
    restoreLand(world, landId);
    ContestLand& land = contestOf(world).lands[landId];
    if (land.guildScores.empty()) return;
    const auto best = std::ranges::max_element(land.guildScores, {}, &std::pair<const int64_t, int64_t>::second);
    if (best->first != land.league) {
        land.league = best->first;
        ++land.conquered;
        land.level = levelAfter(landId, land.conquered, land.level);
    }
    std::vector<std::pair<int64_t, int64_t>> scorers;
    for (const auto& [uid, score] : land.playerScores) {
        if (Player* player = world.findPlayer(uid); player && leagueOf(*player) == land.league)
            scorers.emplace_back(uid, score);
    }
    std::ranges::sort(scorers, [](const auto& a, const auto& b) { return a.second > b.second; });
    land.conquerors.clear();
    int place = 0;
    for (const auto& [uid, score] : scorers) {
        ++place;
        if (place <= 3) land.conquerors.push_back({.place = place, .uid = uid});
        world.player(uid).state<ContestSide>().lands[landId] = {
            .id = landId, .last_conqueror_id = place, .levy_num = kLevies, .fl_level = land.level};
    }
    land.guildScores.clear();
    land.playerScores.clear();
}

/// The contest's boards: 1000 × land + 1 the players outside the holding guild, + 2 its members, + 3 the guilds.
void answerBoard(Player& asker, const BoardQuery& query) {
    const int landId = query.boardType / 1000;
    const int kind = query.boardType % 1000;
    if (!WorldFairyLandConfig.contains(landId) || kind < 1 || kind > 3) return;
    World& world = asker.world;
    const ContestLand& land = contestOf(world).lands[landId];
    query.answered = true;
    std::vector<std::pair<int64_t, int64_t>> ranked;
    std::map<int64_t, int> members;
    for (const auto& [uid, score] : land.playerScores) {
        Player* player = world.findPlayer(uid);
        if (!player) continue;
        ++members[leagueOf(*player)];
        const bool defender = leagueOf(*player) != 0 && leagueOf(*player) == land.league;
        if (kind != 3 && defender == (kind == 2)) ranked.emplace_back(uid, score);
    }
    if (kind == 3) ranked.assign(land.guildScores.begin(), land.guildScores.end());
    std::ranges::sort(
        ranked, [](const auto& a, const auto& b) { return std::tie(b.second, a.first) < std::tie(a.second, b.first); });
    const int64_t own = kind == 3 ? leagueOf(asker) : asker.uid();
    int place = 0;
    for (const auto& [id, score] : ranked) {
        ++place;
        rec_rank_entry entry{.type = query.boardType, .rank = place, .subvalue = score};
        if (kind == 3) {
            entry.nick = leagueNameOf(world, id);
            entry.value = int64_t(members[id]);
        } else {
            Player& player = world.player(id);
            const PlayerHeadInfo head = headOf(player);
            entry.player_id = id;
            entry.nick = head.name;
            entry.value = leagueNameOf(world, leagueOf(player));
            entry.dh = head.dh;
            entry.avatar = head.avatar;
            entry.pendant = head.pendant;
            entry.title = head.title;
        }
        if (id == own && own != 0) query.self = {.rank = place, .value = entry.value, .subvalue = score};
        query.entries.push_back(std::move(entry));
    }
}

/// A land's shop sells to a conqueror of its last conquest, or to a sharer while the player's guild holds it, and
/// only goods that the land's level has reached.
void checkShopBuyer(Player& p, const ShopGoodsBought& bought) {
    const ShopRow* row = ShopConfig.find(bought.goodsId);
    if (!row) return;
    const int landId = row->page - int(E_SHOP_TYPE::SLG_CAVE_SHOP);
    if (!WorldFairyLandConfig.contains(landId)) return;
    const ContestLand& land = landOf(p.world, landId);
    const auto& shares = sideOfContest(p).lands;
    const auto share = shares.find(landId);
    require(share != shares.end() && share->second.last_conqueror_id != -1 && land.league != 0, code::NotAConqueror);
    require(share->second.last_conqueror_id != 0 || leagueOf(p) == land.league, code::NoShareInLand);
    require(caveLevelGatePasses(row->fairyLand_lv, land.level), code::LandTooLow);
}

/// Each second reads the contest, and opens it for changing only when the clock has moved it on.
void tickClock(World& world) {
    if (!std::as_const(world).state<Contest>().seeded) contestOf(world);
    const Contest& told = std::as_const(world).state<Contest>();
    const s2c_slg_cave_state clock = clockOf(world);
    showLevelsOnMap(world, told);
    if (clock.round == told.round && clock.fl_state == told.state && clock.open_list == told.openList) return;
    Contest& contest = contestOf(world);
    const bool fightEnded = contest.state == SLG_CAVE_OPEN_STATE::Open && clock.fl_state != SLG_CAVE_OPEN_STATE::Open;
    if (fightEnded) {
        for (const int landId : contest.openList) endFight(world, landId);
        showLevelsOnMap(world, contest);
    }
    contest.round = clock.round;
    contest.state = clock.fl_state;
    contest.openList = clock.open_list;
    for (Player* player : world.onlinePlayers()) {
        player->push(cmd::SlgCaveState, clock);
        if (fightEnded) player->push(cmd::SlgCaveConquerors, landsFor(*player));
    }
}

s2c_slg_cave_my_info myInfoOf(Player& p) {
    ContestSide& side = sideOfContest(p);
    s2c_slg_cave_my_info info{.tdy_liked = side.liked};
    for (const auto& [id, land] : side.lands) info.fairy_land_player.push_back(land);
    return info;
}

}  // namespace

bool isFairyLandFightOpen(World& world, int landId) {
    return clockOf(world).fl_state == SLG_CAVE_OPEN_STATE::Open && inRound(world, landId);
}

int64_t fairyLandHolder(World& world, int landId) {
    if (!WorldFairyLandConfig.contains(landId)) return 0;
    return contestOf(world).lands[landId].league;
}

int64_t fairyLandWorth(World& world, int landId, int64_t left, int64_t total) {
    const WorldFairyLandRoundRow* round = WorldFairyLandRoundConfig.find(clockOf(world).round * 10 + landId);
    if (!round) round = WorldFairyLandRoundConfig.find(int(WorldFairyLandRoundConfig.size()));
    if (!round) return 0;
    const double share = total > 0 ? double(std::max<int64_t>(left, 0)) / double(total) : 1;
    return int64_t(std::floor(double(round->res_num) * share));
}

void scoreFairyLandStrike(Player& striker, int landId, int64_t damage) {
    if (!WorldFairyLandConfig.contains(landId)) return;
    score(striker, contestOf(striker.world).lands[landId], landId, damage);
}

FEATURE(Contest) {
    after("League");
    after("World");
    onSecond(tickClock);
    onEvent<BoardQuery>(answerBoard);
    onEvent<ShopGoodsBought>(checkShopBuyer);
    onSeed(Profile::MidGame, [](Player& p) {
        // The mid-game account took second place in its old guild's conquest of land 1.
        p.state<ContestSide>().lands[1] = {.id = 1, .last_conqueror_id = 2, .levy_num = 2, .fl_level = 2};
        p.state<ContestSide>().lands[2] = {.id = 2, .last_conqueror_id = -1, .levy_num = 1, .fl_level = 1};
    });
    onLogin([](Player& p) { p.pushAfterReply(cmd::SlgCaveState, clockOf(p.world)); });

    on(cmd::SlgCaveState, [](Player& p) { return clockOf(p.world); });
    on(cmd::SlgCaveDetail, [](Player& p) { return landsFor(p); });
    on(cmd::SlgCaveLand, [](Player& p, int landId) {
        require(WorldFairyLandConfig.find(landId) != nullptr, ResultCode::Failed);
        const SlgCaveInfo record = recordOf(p, landId);
        s2c_slg_cave_land land{.league_id = record.league_id,
                               .league_name = record.league_name,
                               .def_league_id = record.def_league_id,
                               .conquered_num = record.conquered_num,
                               .state = record.state};
        // The marches heading for the land: the holder's defend it, everyone else's attack it.
        const WorldFairyLandRow& row = WorldFairyLandConfig.get(landId);
        const int key = convetGridToKey(row.pos.x, row.pos.y);
        const WorldObjects& objects = readObjects(p.world);
        for (const auto& [id, line] : objects.lines) {
            if (line.end_pos / 10 != key) continue;
            const auto owner = objects.owners.find(id);
            Player* marcher = owner == objects.owners.end() ? nullptr : p.world.findPlayer(owner->second.uid);
            const bool holder = marcher && record.league_id != 0 && leagueOf(*marcher) == record.league_id;
            ++(holder ? land.def_num : land.ack_num);
        }
        return land;
    });
    on(cmd::SlgCaveConquerors, [](Player& p) { return landsFor(p); });
    on(cmd::SlgCaveLike, E_SYSTEM_ID::SLG_MAP, [](Player& p, int landId, int place) {
        ContestLand& land = landOf(p.world, landId);
        ContestSide& side = sideOfContest(p);
        require(side.liked < systemParam<int>(kDailyLikesParam), code::LikedEnough);
        const auto conqueror = std::ranges::find(land.conquerors, place, &ContestConquerorState::place);
        require(conqueror != land.conquerors.end(), code::NoConqueror);
        require(conqueror->likers.insert(p.uid()).second, code::LikedAlready);
        ++conqueror->likes;
        ++side.liked;
        tellLand(p.world, landId, p.uid());
        return s2c_slg_cave_like{.id = landId, .conqueror_id = place, .tdy_liked = side.liked};
    });
    on(cmd::SlgCaveMyInfo, myInfoOf);
    // The day's likes start again, for a player who stays in the game too.
    onDayChange([](Player& p) {
        if (p.isOnline()) p.push(cmd::SlgCaveMyInfo, myInfoOf(p));
    });
    on(cmd::SlgCaveCollect, E_SYSTEM_ID::SLG_MAP, [](Player& p, int landId) {
        const ContestLand& held = landOf(p.world, landId);
        SlgCavePlayer& share = found(sideOfContest(p).lands, landId, code::NoShare);
        require(share.last_conqueror_id != 0, code::NoShare);
        require(share.levy_num > 0, code::NoLevyLeft);
        const WorldFairyLandLevyRow* bracket =
            caveLevyBracket(landId, held.level, std::max(share.last_conqueror_id, 0));
        require(bracket != nullptr, code::NoShare);
        p.charge(bracket->cost);
        p.grant(bracket->award, E_SOURCE::INIT);
        --share.levy_num;
        share.fl_level = held.level;
        return s2c_slg_cave_levy{.fairy_land_player = share, .awards = bracket->award};
    });
    on(cmd::SlgCaveSupplyInfo, [](Player& p, int landId) {
        landOf(p.world, landId);
        return suppliesOf(p, landId);
    });
    on(cmd::SlgCaveSupply, E_SYSTEM_ID::SLG_MAP, [](Player& p, int landId, int supplyId) {
        ContestLand& land = landOf(p.world, landId);
        requireOpenSystems(p, fairyLandSystems(landId));
        require(mayContestFairyLand(leagueOf(p)), LeagueCode::NotInLeague);
        require(clockOf(p.world).fl_state == SLG_CAVE_OPEN_STATE::Open && inRound(p.world, landId), code::LandNotOpen);
        const WorldFairyLandSupplyRow& row = found(WorldFairyLandSupplyConfig.find(supplyId), code::NoSuchSupply);
        int& bought = sideOfContest(p).bought[landId][supplyId];
        require(bought < row.limit_num, code::SupplySoldOut);
        const std::optional<AttrTriple> price = row.priceAfter(bought);
        require(price.has_value(), code::NoSuchSupply);
        p.charge({*price});
        if (row.effect() == WorldFairyLandSupplyRow::kSoldierEffect)
            require(giveHomeSoldiers(p, row.value()) > 0, code::SoldiersFull);
        ++bought;
        score(p, land, landId, row.score);
        if (const int64_t guild = leagueOf(p); guild != 0 && row.limit_type == 2)
            tellLog(p.world, kGuildBoostLog, {nameOf(p), leagueNameOf(p.world, guild)});
        p.push(cmd::SlgCaveSupplyInfo, suppliesOf(p, landId));
        return CodeReply{};
    });
}

}  // namespace server
