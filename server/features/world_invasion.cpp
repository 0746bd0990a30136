// The devil invasion: on the days of parameter 188's activity, between its open and end times, ten rounds of devils
// march on the castles of every guild's members. A castle holds when its defence troop is as strong as the round's
// devil; three fallen defences end a member's day. Everything follows from the clock and the troops, so the state
// (31400), the members' standings (31401), the log (31402) and the guilds' board (23000, board 500) always agree.
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "server/Feature.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "server/features/rank_board.h"
#include "server/features/world.h"

namespace server {

namespace {

constexpr int kInvadeTimesParam = 188;
constexpr int kInvadeDaysParam = 231;
constexpr int kRounds = 10;
/// Of a round's seconds, the devils march for this share and fight for the rest.
constexpr double kMarchShare = 2.0 / 3;
constexpr int kFallsThatEnd = 3;
constexpr int64_t kScorePerDefence = 100;
constexpr int kLeagueBoard = 500;
constexpr int kLogHeld = 190;
constexpr int kLogFell = 191;
constexpr int kLogRound = 192;
constexpr int kLogEnded = 193;

/// Where today's invasion stands.
struct InvasionClock {
    bool today = false;
    /// 0 before the ready time … 3 after the end.
    int phase = 0;
    int64_t openAt = 0;
    int64_t roundSeconds = 1;
    /// Rounds begun by now, 0 to 10.
    int begun = 0;
};

InvasionClock clockOf(World& world) {
    InvasionClock clock{.today = isOneOfToday(world, kInvadeDaysParam), .phase = phaseOf(world, kInvadeTimesParam)};
    const auto times = systemParam<std::vector<int64_t>>(kInvadeTimesParam);
    if (times.size() < 3) return clock;
    const int64_t dayStart = world.now() - secondsIntoChinaDay(world);
    clock.openAt = dayStart + times[1];
    clock.roundSeconds = std::max<int64_t>(1, (times[2] - times[1]) / kRounds);
    if (!clock.today || clock.phase < 2) return clock;
    clock.begun = int(std::min<int64_t>(kRounds, (world.now() - clock.openAt) / clock.roundSeconds + 1));
    return clock;
}

/// The devil of a round: the ordinary monsters by level, one level a round.
int devilOfRound(int round) {
    int chosen = 0;
    for (const WorldMonsterRow& row : WorldMonsterConfig) {
        if (row.type == SLG_MON_TYPE::Nomarl && row.subtype == 2 && row.lv <= round) chosen = row.id;
    }
    return chosen;
}

/// A member's day so far: the rounds fought out (those whose fight time has passed).
struct MemberDay {
    int held = 0;
    int fell = 0;
    /// Round → whether it held, for the log.
    std::vector<std::pair<int, bool>> fights;
    int monster = 0;
};

MemberDay dayOf(const Player& member, const InvasionClock& clock, const World& world) {
    MemberDay day;
    if (clock.begun == 0 || readSide(member).pos == 0) return day;
    const int64_t power = troopAsItStands(member, kDefenceTroop).info.power;
    for (int round = 1; round <= clock.begun && day.fell < kFallsThatEnd; ++round) {
        const int devil = devilOfRound(round);
        const WorldMonsterRow* row = WorldMonsterConfig.find(devil);
        const int64_t foughtAt =
            clock.openAt + (round - 1) * clock.roundSeconds + int64_t(double(clock.roundSeconds) * kMarchShare);
        if (world.now() < foughtAt) {
            day.monster = devil;
            break;
        }
        const bool held = row && power >= row->recom_power;
        (held ? day.held : day.fell) += 1;
        day.fights.emplace_back(round, held);
    }
    return day;
}

bool isActive(const Player& member) {
    return readSide(member).pos != 0 && !troopAsItStands(member, kDefenceTroop).info.att_queue.empty();
}

/// The player's guild, the player among them, by uid; none without a guild.
std::vector<const Player*> membersOf(Player& p) {
    const std::vector<Player*> members = playersOfLeague(p.world, leagueOf(p));
    return {members.begin(), members.end()};
}

/// Where the running round stands: its devils march (flag 0) until they fight (flag 1), and the next moment.
struct RoundStage {
    int flag = 0;
    int64_t next = 0;
};

std::optional<RoundStage> stageOf(const InvasionClock& clock, World& world) {
    if (clock.begun == 0 || clock.phase != 2) return std::nullopt;
    const int64_t roundStart = clock.openAt + (clock.begun - 1) * clock.roundSeconds;
    const int64_t fightAt = roundStart + int64_t(double(clock.roundSeconds) * kMarchShare);
    if (world.now() < fightAt) return RoundStage{.flag = 0, .next = fightAt};
    return RoundStage{.flag = 1, .next = roundStart + clock.roundSeconds};
}

s2c_slg_invade stateFor(Player& p) {
    World& world = p.world;
    const InvasionClock clock = clockOf(world);
    s2c_slg_invade invade{.round = clock.begun};
    if (clock.today && clock.phase >= 3) invade.finish_round = kRounds;
    if (const auto stage = stageOf(clock, world)) {
        invade.flag = stage->flag;
        invade.next_time = double(stage->next);
    }
    for (const Player* member : membersOf(p)) {
        const MemberDay day = dayOf(*member, clock, world);
        const PlayerHeadInfo head = headOf(*member);
        SlgInvadeMember entry{.player_id = member->uid(),
                              .name = nameOf(*member),
                              .dh = rankOf(*member),
                              .avator = head.avatar,
                              .pendant = head.pendant,
                              .title = head.title,
                              .di_state = SLG_MON_INVADE_STATE::NOTACT,
                              .monster_id = day.monster,
                              .def_num = day.held,
                              .pos = readSide(*member).pos};
        if (isActive(*member)) entry.di_state = SLG_MON_INVADE_STATE(std::min(day.fell, 2));
        if (member == &p) invade.di_state = entry.di_state;
        invade.member_list.push_back(entry);
    }
    return invade;
}

s2c_slg_invade_rank ranksFor(Player& p) {
    const InvasionClock clock = clockOf(p.world);
    s2c_slg_invade_rank ranks;
    for (const Player* member : membersOf(p)) {
        const MemberDay day = dayOf(*member, clock, p.world);
        ranks.rank_info.push_back({.player_id = member->uid(),
                                   .name = nameOf(*member),
                                   .dh = rankOf(*member),
                                   .round = day.held,
                                   .score = day.held * kScorePerDefence});
    }
    return ranks;
}

ContentParam text(const std::string& value) {
    return {E_CONTENT_TYPE::STRING, {value}};
}

/// Newest first.
s2c_slg_invade_log logFor(Player& p) {
    World& world = p.world;
    const InvasionClock clock = clockOf(world);
    std::vector<SlgInvadeLogEntry> lines;
    for (int round = 1; round <= clock.begun; ++round) {
        lines.push_back({.lan_id = kLogRound,
                         .params = {text(std::to_string(round))},
                         .time = clock.openAt + (round - 1) * clock.roundSeconds});
    }
    for (const Player* member : membersOf(p)) {
        const MemberDay day = dayOf(*member, clock, world);
        for (const auto& [round, held] : day.fights) {
            const WorldMonsterRow* devil = WorldMonsterConfig.find(devilOfRound(round));
            lines.push_back(
                {.lan_id = held ? kLogHeld : kLogFell,
                 .params = {text(nameOf(*member)), text(std::to_string(round)), text(devil ? devil->name : "")},
                 .time = clock.openAt + (round - 1) * clock.roundSeconds +
                         int64_t(double(clock.roundSeconds) * kMarchShare)});
        }
    }
    if (clock.today && clock.phase >= 3) {
        lines.push_back({.lan_id = kLogEnded,
                         .params = {text(std::to_string(kRounds))},
                         .time = clock.openAt + kRounds * clock.roundSeconds});
    }
    std::ranges::stable_sort(lines, [](const auto& a, const auto& b) { return a.time > b.time; });
    return {.log_info = lines};
}

/// The invasion's moments as the players online last heard them: its phase, its round and the round's stage.
struct InvasionTold {
    bool today = false;
    int phase = 0;
    int round = 0;
    int flag = -1;
    FIELDS(today, phase, round, flag)
};

/// The invasion readies, opens, marches, fights and ends by the clock alone: each of those moments tells every
/// player online the state it leaves, with the guild's standings, as login asks for it.
void tellInvasionChanges(World& world) {
    const InvasionClock clock = clockOf(world);
    const auto stage = stageOf(clock, world);
    const InvasionTold now{
        .today = clock.today, .phase = clock.phase, .round = clock.begun, .flag = stage ? stage->flag : -1};
    InvasionTold& told = world.state<InvasionTold>();
    if (std::tie(told.today, told.phase, told.round, told.flag) == std::tie(now.today, now.phase, now.round, now.flag))
        return;
    const bool wasToday = told.today;
    told = now;
    // On other days the times pass too, with nothing to tell; the first of them tells that the invasion is over.
    if (!clock.today && !wasToday) return;
    for (Player* player : world.onlinePlayers()) player->push(cmd::SlgInvade, stateFor(*player));
}

/// Board 500: the guilds by their members' defences, then by id.
void answerBoard(Player& asker, const BoardQuery& query) {
    if (query.boardType != kLeagueBoard) return;
    query.answered = true;
    World& world = asker.world;
    const InvasionClock clock = clockOf(world);
    std::map<int64_t, int64_t> defences;
    for (const Player& player : world.players()) {
        if (leagueOf(player) == 0) continue;
        defences[leagueOf(player)] += dayOf(player, clock, world).held;
    }
    std::vector<std::pair<int64_t, int64_t>> ranked(defences.begin(), defences.end());
    std::erase_if(ranked, [](const auto& entry) { return entry.second <= 0; });
    std::ranges::sort(
        ranked, [](const auto& a, const auto& b) { return std::tie(b.second, a.first) < std::tie(a.second, b.first); });
    int place = 0;
    for (const auto& [league, count] : ranked) {
        ++place;
        query.entries.push_back({.type = kLeagueBoard,
                                 .rank = place,
                                 .nick = leagueNameOf(world, league),
                                 .value = count,
                                 .subvalue = count * kScorePerDefence});
        if (league == leagueOf(asker))
            query.self = {.rank = place, .value = count, .subvalue = count * kScorePerDefence};
    }
}

}  // namespace

FEATURE(WorldInvasion) {
    after("World");
    after("League");
    onEvent<BoardQuery>(answerBoard);
    // The state is the login's, as its pushes go to every player online; the view's boards and log are the function's.
    on(cmd::SlgInvade, stateFor);
    onSecond(tellInvasionChanges);
    on(cmd::SlgInvadeRank, E_SYSTEM_ID::SLG_MON_INVADE, ranksFor);
    on(cmd::SlgInvadeLog, E_SYSTEM_ID::SLG_MON_INVADE, logFor);
}

}  // namespace server
