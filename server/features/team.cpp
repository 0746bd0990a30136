// Group teams: up to three players who hunt one team monster of the world map together.

#include "protocol/team.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "protocol/chat.h"
#include "protocol/friend.h"
#include "server/Feature.h"
#include "server/features/atlas.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/dungeon.h"
#include "server/features/game_system.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "server/features/social.h"
#include "server/features/waits.h"
#include "server/features/world.h"

namespace server {

namespace code {
constexpr int NoSuchTeam = 16010001;
constexpr int InTeam = 16010002;
constexpr int TeamLocked = 16010003;
constexpr int TeamFull = 16010004;
constexpr int AlreadyApplied = 16010005;
constexpr int TooManyApplications = 16010006;
constexpr int NotTeamMonster = 16010007;
constexpr int TooManyTeams = kTooManyTeams;
constexpr int ApplicantsFull = kTeamApplicantsFull;
constexpr int NotInTeam = 16012001;
constexpr int NotLeader = 16012002;
constexpr int NotMate = 16012003;
constexpr int NoApplication = 16013001;
constexpr int SeatTaken = 16015001;
constexpr int BadSeat = 16016001;
constexpr int NoTroop = 16020001;
constexpr int NoTarget = 16022001;
constexpr int TooFew = 16022002;
constexpr int NotAllReady = 16022003;
constexpr int BadLevel = 16023001;
constexpr int NotFriend = 16011001;
constexpr int NotHunting = 31102003;
}  // namespace code

/// A seat that someone holds, or that the leader has locked.
struct TeamSeat {
    int64_t uid = 0;
    E_TEAM_POS_STATE state = E_TEAM_POS_STATE::MEMBER;
    int ready = 0;
    /// Pays the hunt's cost at the start.
    int pays = 0;
    int queue = 0;
    /// The power of the troop as the team last told it, so that a change of the troop is told again.
    int64_t power = 0;
    /// What the troop was before it took the seat (at home; a defence troop seated in a world kept from before,
    /// guarding the castle), to go back to when it leaves.
    SLG_TEAM_STATE was = SLG_TEAM_STATE::Idle;
    FIELDS(uid, state, ready, pays, queue, power, was)
};

/// Where a started hunt stands.
enum class HuntStage { None = 0, Marching = 1, Fighting = 2, Returning = 3 };

struct GroupTeam {
    int64_t id = 0;
    int targetId = 0;
    int targetLv = 1;
    int targetPos = 0;
    E_TEAM_STATE state = E_TEAM_STATE::MAKING;
    std::map<int, TeamSeat> seats;
    std::vector<int64_t> applicants;
    std::vector<TeamChatEntry> chat;
    double createdAt = 0;
    HuntStage hunt = HuntStage::None;
    double stageEndsAt = 0;
    FIELDS(id, targetId, targetLv, targetPos, state, seats, applicants, chat, createdAt, hunt, stageEndsAt)
};

struct GroupTeams {
    std::map<int64_t, GroupTeam> teams;
    FIELDS(teams)
};

namespace {

using enum E_TEAM_POS_STATE;

constexpr size_t kChatKept = 50;
/// In bytes, as in the other channels, so that the lines kept go in one reply.
constexpr size_t kLongestChatLine = 500;
/// How long after its making a stand-in asks to join a team that has room.
constexpr double kStandInDelay = 5;
constexpr double kFightSeconds = 3;
/// A team whose members have all been away this long is dismissed, so that forgotten teams leave room for new ones.
constexpr int64_t kAwayTeamSeconds = World::kSecondsPerDay;

GroupTeams& teamsOf(World& world) {
    return world.state<GroupTeams>();
}

GroupTeam* teamOfPlayer(World& world, int64_t uid) {
    for (auto& [id, team] : teamsOf(world).teams) {
        for (const auto& [pos, seat] : team.seats) {
            if (seat.uid == uid && seat.state != LOCKED) return &team;
        }
    }
    return nullptr;
}

GroupTeam& myTeam(Player& p) {
    GroupTeam* team = teamOfPlayer(p.world, p.uid());
    require(team != nullptr, code::NotInTeam);
    return *team;
}

TeamSeat* seatOf(GroupTeam& team, int64_t uid) {
    for (auto& [pos, seat] : team.seats) {
        if (seat.uid == uid && seat.state != LOCKED) return &seat;
    }
    return nullptr;
}

int64_t leaderOf(const GroupTeam& team) {
    for (const auto& [pos, seat] : team.seats) {
        if (seat.state == LEADER) return seat.uid;
    }
    return 0;
}

GroupTeam& ledTeam(Player& p) {
    GroupTeam& team = myTeam(p);
    require(leaderOf(team) == p.uid(), code::NotLeader);
    return team;
}

std::vector<int64_t> membersOf(const GroupTeam& team) {
    std::vector<int64_t> members;
    for (const auto& [pos, seat] : team.seats) {
        if (seat.state != LOCKED) members.push_back(seat.uid);
    }
    return members;
}

/// A team's mate is at hand when connected; the rivals whom nobody plays, who join and get ready of their own accord,
/// are at hand by turns.
bool isPresent(Player& player) {
    return player.isOnline() || (isStandIn(player) && player.account().rivalNumber % 2 == 1);
}

/// The power of a mate's troop, counted as the troop's own record counts it; 0 for no troop.
int64_t matePower(Player& player, int queue) {
    return queue >= 1 && queue <= 5 ? troopOf(player, queue).info.power : 0;
}

bool isGroupMarchState(SLG_TEAM_STATE state) {
    return state == SLG_TEAM_STATE::Team_Atk || state == SLG_TEAM_STATE::Team_Fight ||
           state == SLG_TEAM_STATE::Team_Back;
}

void tellTroop(Player& owner, int queue) {
    if (owner.isOnline()) pushTroop(owner, queue);
}

/// The seat's troop goes back to what it was before it was seated, wherever the team's hunt has taken it.
void unseatTroop(Player& owner, TeamSeat& seat) {
    const int queue = std::exchange(seat.queue, 0);
    seat.power = 0;
    if (queue < 1 || queue > 5) return;
    WorldTroop& troop = troopOf(owner, queue);
    if (!isGroupMarchState(troop.info.state)) return;
    troop.info.state = seat.was;
    troop.info.line_state.clear();
    tellTroop(owner, queue);
}

/// A seated troop waits in the team as `Team_Atk`: its line-up may still change, but no other march takes it.
void seatTroop(Player& owner, TeamSeat& seat, int queue) {
    if (seat.queue == queue && troopOf(owner, queue).info.state == SLG_TEAM_STATE::Team_Atk) return;
    unseatTroop(owner, seat);
    WorldTroop& troop = troopOf(owner, queue);
    seat.was = troop.info.state;
    seat.queue = queue;
    troop.info.state = SLG_TEAM_STATE::Team_Atk;
    troop.info.line_state.clear();
    // Counted before the troop is told, so that the telling is no change of the team of its own.
    seat.power = troop.info.power;
    tellTroop(owner, queue);
}

/// Whether the seat's troop waits in it, with someone to march.
bool seatedTroopCanGo(Player& owner, const TeamSeat& seat) {
    if (seat.queue < 1 || seat.queue > 5) return false;
    const SlgTeamInfo& troop = troopOf(owner, seat.queue).info;
    return isManned(troop) && troop.state == SLG_TEAM_STATE::Team_Atk;
}

TeamListInfo listedOf(World& world, const GroupTeam& team, int64_t viewer) {
    TeamListInfo listed{.id = team.id,
                        .target_id = team.targetId,
                        .target_lv = team.targetLv,
                        .target_pos = team.targetPos,
                        .team_state = team.state,
                        .max_num = kTeamSeats,
                        .is_apply = std::ranges::count(team.applicants, viewer) > 0 ? 1 : 0};
    // The team's figures are those of the troops its members bring, as each mate's seat shows them.
    for (const auto& [pos, seat] : team.seats) {
        if (seat.state == LOCKED) continue;
        Player& member = world.player(seat.uid);
        const int64_t power = matePower(member, seat.queue);
        listed.member_list.push_back(seat.uid);
        listed.ttl_power += power;
        if (seat.state != LEADER) continue;
        const PlayerHeadInfo head = headOf(member);
        listed.leader_info = {.id = seat.uid,
                              .nick = head.name,
                              .power = power,
                              .vip = head.vip,
                              .dh = head.dh,
                              .avatar = head.avatar,
                              .pendant = head.pendant};
    }
    listed.m_num = int(listed.member_list.size());
    return listed;
}

MyTeamInfo myTeamRecord(Player& p, const GroupTeam* team) {
    if (!team) return {};
    MyTeamInfo record{
        .id = team->id, .leader_id = leaderOf(*team), .target_id = team->targetId, .target_pos = team->targetPos};
    if (team->targetPos != 0 && readSide(p).pos != 0)
        record.tar_time = walkSeconds(p, readSide(p).pos, team->targetPos);
    for (const auto& [pos, seat] : team->seats) {
        TeamMateEntry entry{.pos = pos, .state = seat.state, .is_ready = seat.ready};
        if (seat.state != LOCKED) {
            Player& mate = p.world.player(seat.uid);
            entry.is_online = isPresent(mate) ? 1 : 0;
            entry.queue_id = seat.queue;
            entry.power = matePower(mate, seat.queue);
            entry.mate_info = {.id = seat.uid,
                               .nick = nameOf(mate),
                               .vip = vipOf(mate),
                               .dh = rankOf(mate),
                               .lname = leagueNameOf(p.world, leagueOf(mate)),
                               .sex = genderOf(mate)};
        }
        record.mate_list.push_back(entry);
    }
    return record;
}

TeamApplyEntry applicationOf(Player& applicant) {
    const PlayerHeadInfo head = headOf(applicant);
    return {.id = applicant.uid(),
            .nick = head.name,
            .vip = head.vip,
            .dh = head.dh,
            .avatar = head.avatar,
            .pendant = head.pendant,
            .power = powerOf(applicant),
            .is_online = isPresent(applicant) ? 0 : 1};
}

/// Tells everyone online of a change of the listed team; a removed team goes as `m_num` 0.
void announceTeam(World& world, const GroupTeam& team) {
    for (Player* player : world.onlinePlayers())
        player->push(cmd::TeamList, {.list = {listedOf(world, team, player->uid())}});
}

void announceRemoval(World& world, int64_t id) {
    world.broadcast(cmd::TeamList, {.list = {{.id = id, .m_num = 0}}});
}

void pushMyTeam(World& world, const GroupTeam& team) {
    for (const int64_t uid : membersOf(team)) {
        Player& member = world.player(uid);
        if (member.isOnline()) member.push(cmd::MyTeam, myTeamRecord(member, &team));
    }
}

void pushToMembers(World& world, const GroupTeam& team, const s2c_team_mate_event& event) {
    for (const int64_t uid : membersOf(team)) {
        if (Player& member = world.player(uid); member.isOnline()) member.push(cmd::TeamMateEvent, event);
    }
}

/// The list comes first, so that a client reads a new target against the team's listed record.
void changed(World& world, GroupTeam& team) {
    for (auto& [pos, seat] : team.seats) {
        if (seat.state != LOCKED) seat.power = matePower(world.player(seat.uid), seat.queue);
    }
    announceTeam(world, team);
    pushMyTeam(world, team);
}

int applicationsOf(World& world, int64_t uid) {
    int count = 0;
    for (const auto& [id, team] : teamsOf(world).teams) count += std::ranges::count(team.applicants, uid) > 0;
    return count;
}

/// Withdraws every application of a player who has joined or made a team.
void dropApplications(World& world, int64_t uid) {
    for (auto& [id, team] : teamsOf(world).teams) {
        if (std::erase(team.applicants, uid) == 0) continue;
        if (Player& leader = world.player(leaderOf(team)); leader.isOnline())
            leader.push(cmd::TeamApplications, {.del_list = {uid}});
    }
}

std::optional<int> freeSeat(const GroupTeam& team) {
    for (int pos = 1; pos <= kTeamSeats; ++pos) {
        if (!team.seats.contains(pos)) return pos;
    }
    return std::nullopt;
}

void join(World& world, GroupTeam& team, Player& joiner) {
    const std::optional<int> seat = freeSeat(team);
    require(seat.has_value(), code::TeamFull);
    team.seats[*seat] = {.uid = joiner.uid()};
    std::erase(team.applicants, joiner.uid());
    dropApplications(world, joiner.uid());
    changed(world, team);
}

void dismiss(World& world, int64_t id) {
    GroupTeams& all = teamsOf(world);
    for (auto& [pos, seat] : all.teams.at(id).seats) {
        if (seat.state != LOCKED) unseatTroop(world.player(seat.uid), seat);
    }
    const GroupTeam team = all.teams.at(id);
    all.teams.erase(id);
    for (const int64_t uid : membersOf(team)) {
        if (Player& member = world.player(uid); member.isOnline()) member.push(cmd::TeamDismissed, {.team_id = id});
    }
    announceRemoval(world, id);
}

/// Takes the player out of the team: the last one out dismisses it, a leader who goes hands the lead on.
void leave(World& world, GroupTeam& team, Player& leaver, E_TEAM_MATE_EVENT how) {
    const bool wasLeader = leaderOf(team) == leaver.uid();
    const std::vector<int64_t> before = membersOf(team);
    if (before.size() <= 1) return dismiss(world, team.id);
    pushToMembers(world, team, {.player_id = leaver.uid(), .player_name = nameOf(leaver), .type = how});
    unseatTroop(leaver, *seatOf(team, leaver.uid()));
    std::erase_if(team.seats,
                  [&](const auto& entry) { return entry.second.uid == leaver.uid() && entry.second.state != LOCKED; });
    if (wasLeader) {
        auto heir = std::ranges::find_if(team.seats, [](const auto& entry) { return entry.second.state == MEMBER; });
        if (heir != team.seats.end()) heir->second.state = LEADER;
    }
    for (auto& [pos, seat] : team.seats) {
        if (seat.state == MEMBER) seat.ready = 0;
    }
    if (leaver.isOnline()) leaver.push(cmd::MyTeam, {});
    changed(world, team);
}

GroupTeam& makeTeam(Player& p, int level, int targetId, int targetPos) {
    require(teamOfPlayer(p.world, p.uid()) == nullptr, code::InTeam);
    require(teamsOf(p.world).teams.size() < size_t(kMostTeams), code::TooManyTeams);
    const int64_t id = p.world.newId();
    GroupTeam& team = teamsOf(p.world).teams[id];
    team = {
        .id = id, .targetId = targetId, .targetLv = level, .targetPos = targetPos, .createdAt = double(p.world.now())};
    team.seats[1] = {.uid = p.uid(), .state = LEADER};
    dropApplications(p.world, p.uid());
    changed(p.world, team);
    return team;
}

const WorldMonsterRow& teamMonsterAt(World& world, int monsterId, int tile) {
    const WorldMonsterRecord* monster = findInBuckets(readObjects(world).monsters, tile);
    require(monster != nullptr && (monsterId == 0 || monster->npc_id == monsterId), code::NotTeamMonster);
    const WorldMonsterRow* row = WorldMonsterConfig.find(monster->npc_id);
    require(row != nullptr && row->type == SLG_MON_TYPE::TeamMon, code::NotTeamMonster);
    return *row;
}

void apply(Player& p, int64_t teamId) {
    GroupTeam& team = found(teamsOf(p.world).teams, teamId, code::NoSuchTeam);
    require(teamOfPlayer(p.world, p.uid()) == nullptr, code::InTeam);
    require(team.state == E_TEAM_STATE::MAKING, code::TeamLocked);
    require(freeSeat(team).has_value(), code::TeamFull);
    require(std::ranges::count(team.applicants, p.uid()) == 0, code::AlreadyApplied);
    require(std::ssize(team.applicants) < kMostTeamApplicants, code::ApplicantsFull);
    require(applicationsOf(p.world, p.uid()) < kMaxTeamApplications, code::TooManyApplications);
    team.applicants.push_back(p.uid());
    if (Player& leader = p.world.player(leaderOf(team)); leader.isOnline())
        leader.push(cmd::TeamApplications, {.apply_list = {applicationOf(p)}});
}

void teamOpt(Player& p, E_TEAM_OPT opt, int64_t value) {
    switch (opt) {
        case E_TEAM_OPT::APPLY: return apply(p, value);
        case E_TEAM_OPT::CANCEL: {
            GroupTeam& team = found(teamsOf(p.world).teams, value, code::NoSuchTeam);
            require(std::erase(team.applicants, p.uid()) > 0, code::NoApplication);
            if (Player& leader = p.world.player(leaderOf(team)); leader.isOnline())
                leader.push(cmd::TeamApplications, {.del_list = {p.uid()}});
            return;
        }
        case E_TEAM_OPT::CREATE: {
            const WorldMonsterRow& monster = teamMonsterAt(p.world, 0, int(value));
            makeTeam(p, monster.lv, monster.id, int(value));
            return;
        }
        case E_TEAM_OPT::CREATE_WITH_LV: {
            const auto* levels = SlgMonsterMaxLv.find(int(SLG_MON_TYPE::TeamMon));
            const int most = levels && levels->contains(0) ? levels->at(0) : 1;
            require(value >= 1 && value <= most, code::BadLevel);
            makeTeam(p, int(value), 0, 0);
            return;
        }
    }
    refuse(ResultCode::Failed);
}

void invite(Player& p, const std::vector<int64_t>& uids) {
    GroupTeam& team = myTeam(p);
    require(team.state == E_TEAM_STATE::MAKING, code::TeamLocked);
    require(freeSeat(team).has_value(), code::TeamFull);
    // A single friend is invited whenever the player likes.
    if (uids.size() > 1) {
        requireWaited(p, RequestWaits::kTeamInvitation);
    }
    for (const int64_t uid : uids) {
        Player* invited = p.world.findPlayer(uid);
        require(invited != nullptr && areFriends(p, *invited), code::NotFriend);
        if (invited->isOnline()) invited->push(cmd::TeamInvited, {.invite_name = nameOf(p), .team_id = team.id});
    }
}

void quit(Player& p, int64_t uid) {
    GroupTeam& team = myTeam(p);
    require(team.state == E_TEAM_STATE::MAKING, code::TeamLocked);
    if (uid == 0 || uid == p.uid()) return leave(p.world, team, p, E_TEAM_MATE_EVENT::QUIT);
    require(leaderOf(team) == p.uid(), code::NotLeader);
    require(seatOf(team, uid) != nullptr, code::NotMate);
    Player& kicked = p.world.player(uid);
    leave(p.world, team, kicked, E_TEAM_MATE_EVENT::KICK);
}

void agree(Player& p, int64_t uid) {
    GroupTeam& team = ledTeam(p);
    require(std::ranges::count(team.applicants, uid) > 0, code::NoApplication);
    std::erase(team.applicants, uid);
    p.push(cmd::TeamApplications, {.del_list = {uid}});
    Player& applicant = p.world.player(uid);
    require(teamOfPlayer(p.world, uid) == nullptr, code::InTeam);
    join(p.world, team, applicant);
}

void reject(Player& p, int64_t uid) {
    GroupTeam& team = ledTeam(p);
    std::vector<int64_t> dropped;
    if (uid == 0) {
        dropped = std::exchange(team.applicants, {});
    } else {
        require(std::erase(team.applicants, uid) > 0, code::NoApplication);
        dropped = {uid};
    }
    p.push(cmd::TeamApplications, {.del_list = dropped});
}

void lockSeat(Player& p, int pos) {
    GroupTeam& team = ledTeam(p);
    require(pos >= 1 && pos <= kTeamSeats, code::BadSeat);
    const auto seat = team.seats.find(pos);
    if (seat == team.seats.end()) {
        team.seats[pos] = {.state = LOCKED};
    } else {
        require(seat->second.state == LOCKED, code::SeatTaken);
        team.seats.erase(seat);
    }
    changed(p.world, team);
}

void switchSeats(Player& p, int from, int to) {
    GroupTeam& team = ledTeam(p);
    require(from >= 1 && from <= kTeamSeats && to >= 1 && to <= kTeamSeats && from != to, code::BadSeat);
    const auto source = team.seats.find(from);
    require(source != team.seats.end() && source->second.state != LOCKED, code::BadSeat);
    const auto target = team.seats.find(to);
    if (target == team.seats.end()) {
        team.seats[to] = source->second;
        team.seats.erase(from);
    } else {
        std::swap(source->second, target->second);
    }
    changed(p.world, team);
}

rec_fight_opponent lookFormation(Player& p, int pos) {
    GroupTeam& team = myTeam(p);
    const auto seat = team.seats.find(pos);
    require(seat != team.seats.end() && seat->second.state != LOCKED, code::NotMate);
    Player& mate = p.world.player(seat->second.uid);
    rec_fight_opponent troop{.player_id = mate.uid(),
                             .nick = nameOf(mate),
                             .dh = rankOf(mate),
                             .power = matePower(mate, seat->second.queue),
                             .uphand = upperHandOf(mate, troopTalismans(mate, seat->second.queue)),
                             .beat_dup = beatenSection(mate)};
    // The attendants and talismans as the mate has raised them, which the fight shown before the hunt is played with.
    const int queue = seat->second.queue;
    if (queue >= 1 && queue <= 5) {
        const auto& owned = mate.state<Attendants>().owned;
        for (const SlgTeamAtt& attendant : troopOf(mate, queue).info.att_queue) {
            const auto held = owned.find(attendant.att_id);
            if (held == owned.end()) continue;
            troop.att_queue.push_back({.att_id = attendant.att_id,
                                       .lv = held->second.level,
                                       .star = held->second.star,
                                       .breach = held->second.breach});
        }
        for (const TalismanFighter& talisman : troopTalismans(mate, queue))
            troop.tal_info.push_back(
                {.tid = talisman.tid, .level = talisman.level, .star = talisman.star, .skill = talisman.skill});
    }
    return troop;
}

void transfer(Player& p, int64_t uid) {
    GroupTeam& team = ledTeam(p);
    require(team.state == E_TEAM_STATE::MAKING, code::TeamLocked);
    TeamSeat* heir = seatOf(team, uid);
    require(heir != nullptr && uid != p.uid(), code::NotMate);
    seatOf(team, p.uid())->state = MEMBER;
    heir->state = LEADER;
    heir->ready = 0;
    Player& newLeader = p.world.player(uid);
    pushToMembers(p.world, team,
                  {.player_id = uid, .player_name = nameOf(newLeader), .type = E_TEAM_MATE_EVENT::TRANSFER});
    changed(p.world, team);
}

void changeTarget(Player& p, int monsterId, int tile) {
    GroupTeam& team = ledTeam(p);
    require(team.state == E_TEAM_STATE::MAKING, code::TeamLocked);
    if (monsterId == 0 && tile == 0) {
        team.targetId = team.targetPos = 0;
    } else {
        const WorldMonsterRow& monster = teamMonsterAt(p.world, monsterId, tile);
        team.targetId = monster.id;
        team.targetPos = tile;
        team.targetLv = monster.lv;
    }
    for (auto& [pos, seat] : team.seats) {
        if (seat.state == MEMBER) seat.ready = 0;
    }
    changed(p.world, team);
}

/// Whether the troop may take a seat: one of the marching troops, never the castle's defence, at home, free, and with
/// someone to march.
bool troopCanGo(Player& p, int queue) {
    if (queue < 1 || queue >= kDefenceTroop || !mayUseFunction(p, TEAM_DEPLOY_SYSTEM(queue))) return false;
    const WorldTroop& troop = troopOf(p, queue);
    return isManned(troop.info) && isFreeToMarch(troop);
}

void ready(Player& p, int state, int pays) {
    GroupTeam& team = myTeam(p);
    require(team.state == E_TEAM_STATE::MAKING, code::TeamLocked);
    TeamSeat& seat = *seatOf(team, p.uid());
    if (state != 0) {
        require(seatedTroopCanGo(p, seat), code::NoTroop);
        if (pays != 0) p.requireHolding({systemParam<AttrList>(kTeamCostParam).at(0)});
    }
    seat.ready = state != 0 ? 1 : 0;
    seat.pays = pays != 0 && state != 0 ? 1 : 0;
    changed(p.world, team);
}

void selectTroop(Player& p, int queue) {
    GroupTeam& team = myTeam(p);
    require(team.state == E_TEAM_STATE::MAKING, code::TeamLocked);
    TeamSeat& seat = *seatOf(team, p.uid());
    // Choosing the seated troop again counts it anew.
    const bool again = seat.queue == queue && seatedTroopCanGo(p, seat);
    require(again || troopCanGo(p, queue), code::NoTroop);
    seatTroop(p, seat, queue);
    changed(p.world, team);
}

/// Moves the troops of the hunt on; back in their seats (`Team_Atk`) they have no march left.
void setTroopsState(World& world, const GroupTeam& team, SLG_TEAM_STATE state, double endsAt) {
    for (const auto& [pos, seat] : team.seats) {
        if (seat.state == LOCKED || seat.queue == 0) continue;
        Player& member = world.player(seat.uid);
        WorldTroop& troop = troopOf(member, seat.queue);
        troop.info.state = state;
        troop.info.line_state.clear();
        if (state != SLG_TEAM_STATE::Team_Atk) {
            troop.info.line_state.push_back(
                {.start_time = double(world.now()),
                 .end_time = endsAt,
                 .opp_info = {.opp_type = SLG_UNIT_TYPE::Monster, .id = team.targetId, .pos = team.targetPos}});
        }
        tellTroop(member, seat.queue);
    }
}

void battle(Player& p, int pays) {
    GroupTeam& team = ledTeam(p);
    require(team.state == E_TEAM_STATE::MAKING, code::TeamLocked);
    require(team.targetId != 0, code::NoTarget);
    require(membersOf(team).size() >= 2, code::TooFew);
    const AttrList cost = {systemParam<AttrList>(kTeamCostParam).at(0)};
    for (const auto& [pos, seat] : team.seats) {
        if (seat.state == LOCKED) continue;
        Player& member = p.world.player(seat.uid);
        require(seatedTroopCanGo(member, seat), code::NoTroop);
        require(seat.state == LEADER || seat.ready > 0, code::NotAllReady);
    }
    teamMonsterAt(p.world, team.targetId, team.targetPos);
    // The leader's payment is kept with the seat, as a member's is, for the drops.
    TeamSeat& leaderSeat = *seatOf(team, p.uid());
    const bool leaderPays = pays != 0 && leaderSeat.ready != 2;
    if (leaderPays) p.charge(cost);
    leaderSeat.pays = leaderPays ? 1 : 0;
    for (const auto& [pos, seat] : team.seats) {
        if (seat.state == MEMBER && seat.pays != 0) p.world.player(seat.uid).charge(cost);
    }
    team.state = E_TEAM_STATE::LOCKING;
    team.hunt = HuntStage::Marching;
    team.stageEndsAt = p.world.now() + std::max(1, walkSeconds(p, readSide(p).pos, team.targetPos));
    // The troops march out fighting: `Team_Fight` lasts from the start until the fight at the target is over.
    setTroopsState(p.world, team, SLG_TEAM_STATE::Team_Fight, team.stageEndsAt);
    changed(p.world, team);
}

}  // namespace

int64_t speedUpGroupMarch(Player& leader) {
    GroupTeam& team = ledTeam(leader);
    require(team.hunt != HuntStage::None, code::NotHunting);
    const double now = double(leader.world.now());
    const int64_t gold = speedUpPrice(leader.world, team.stageEndsAt, true, false);
    leader.charge({{E_CURRENCY_ATTR::GOLD, gold}});
    team.stageEndsAt = now + std::max(0.0, (team.stageEndsAt - now) / 2);
    const SLG_TEAM_STATE state =
        team.hunt == HuntStage::Returning ? SLG_TEAM_STATE::Team_Back : SLG_TEAM_STATE::Team_Fight;
    setTroopsState(leader.world, team, state, team.stageEndsAt);
    return gold;
}

void leaveHuntsForMove(Player& player) {
    GroupTeam* team = teamOfPlayer(player.world, player.uid());
    if (!team || team->state != E_TEAM_STATE::LOCKING) return;
    if (leaderOf(*team) == player.uid()) return dismiss(player.world, team->id);
    unseatTroop(player, *seatOf(*team, player.uid()));
    changed(player.world, *team);
}

namespace {

/// A troop still in the hunt, in seat order, and whether its member paid the hunt's cost.
struct HuntTroop {
    int64_t uid = 0;
    int queue = 0;
    bool paid = false;
};

std::vector<HuntTroop> huntTroopsOf(const GroupTeam& team) {
    std::vector<HuntTroop> troops;
    for (const auto& [pos, seat] : team.seats) {
        if (seat.state != LOCKED && seat.queue >= 1 && seat.queue <= 5)
            troops.push_back({.uid = seat.uid, .queue = seat.queue, .paid = seat.pays != 0});
    }
    return troops;
}

/// The monster on the target's tile as the report names it, also when it no longer stands there.
UnitInfo huntTarget(World& world, const GroupTeam& team) {
    UnitInfo target = unitAt(world, team.targetPos);
    if (target.opp_type != SLG_UNIT_TYPE::Monster || target.id != team.targetId)
        target = {.opp_type = SLG_UNIT_TYPE::Monster, .id = team.targetId, .pos = team.targetPos};
    return target;
}

/// The fight at the target: the troops still in the hunt meet the monster's waves of defenders (a dungeon of its row
/// each) in order, the first troop in seat order the first wave, the next troop the next wave, and round again when
/// the waves outnumber the troops, so that battle n of the report is wave n. The hunt is won when every wave falls and
/// ends at the first that stands. Gives the report that every member's copy starts from: the result, the target and
/// the battles fought.
s2c_slg_war_report fightTheHunt(World& world, const GroupTeam& team, const WorldMonsterRow& monster) {
    s2c_slg_war_report report{.bat_result = 1, .def_unit = huntTarget(world, team)};
    const std::vector<HuntTroop> troops = huntTroopsOf(team);
    if (troops.empty() || monster.dup_id.empty()) {
        report.bat_result = 0;
        return report;
    }
    for (size_t wave = 0; wave < monster.dup_id.size(); ++wave) {
        const HuntTroop& fighter = troops[wave % troops.size()];
        Player& owner = world.player(fighter.uid);
        const std::optional<FightSide> defenders = monsterDefenders(monster.id, wave);
        const std::optional<BattleReport> fight =
            defenders ? fightOnTheMap(owner, fighter.queue, *defenders, monster.dup_id[wave]) : std::nullopt;
        // Without a fight to show, the troop's power decides, as a march's fight on a monster does.
        const bool won =
            fight ? fight->result == 1 : winsUnfought(troopOf(owner, fighter.queue).info.power, monster.recom_power);
        // A wave without a fight keeps its place in the list, so that the battles after it name their own waves.
        report.battle_list.push_back(monsterBattle(reportTroopOf(owner, fighter.queue), fight, won));
        if (!won) {
            report.bat_result = 0;
            break;
        }
    }
    return report;
}

/// Plays the fight of the hunt and tells it: on a win the drops go to every member whose troop is in the hunt and
/// who paid its cost (a member who readies without paying is told that the hunt then drops nothing), and each of
/// those members is mailed the report, won or lost, of the team's attack with its own castle as the attacker and what
/// it got as the awards.
void settleHunt(World& world, GroupTeam& team) {
    const WorldMonsterRow* monster = WorldMonsterConfig.find(team.targetId);
    if (!monster) return;
    const s2c_slg_war_report fought = fightTheHunt(world, team, *monster);
    for (const HuntTroop& troop : huntTroopsOf(team)) {
        Player& member = world.player(troop.uid);
        s2c_slg_war_report report = fought;
        report.ack_unit = unitAt(world, readSide(member).pos);
        if (report.bat_result == 1 && troop.paid) {
            report.awards = monster->drop_award;
            member.grant(report.awards, E_SOURCE::INIT);
        }
        fileWarReport(member, report);
    }
}

/// Moves a started hunt on: the march, the fight, and the way home.
void advanceHunt(World& world, GroupTeam& team) {
    if (team.hunt == HuntStage::None || world.now() < team.stageEndsAt) return;
    switch (team.hunt) {
        case HuntStage::Marching:
            team.hunt = HuntStage::Fighting;
            team.stageEndsAt = world.now() + kFightSeconds;
            setTroopsState(world, team, SLG_TEAM_STATE::Team_Fight, team.stageEndsAt);
            break;
        case HuntStage::Fighting: {
            settleHunt(world, team);
            team.hunt = HuntStage::Returning;
            team.stageEndsAt = world.now() + kFightSeconds;
            setTroopsState(world, team, SLG_TEAM_STATE::Team_Back, team.stageEndsAt);
            break;
        }
        case HuntStage::Returning:
            team.hunt = HuntStage::None;
            setTroopsState(world, team, SLG_TEAM_STATE::Team_Atk, 0);
            team.state = E_TEAM_STATE::MAKING;
            team.targetId = team.targetPos = 0;
            for (auto& [pos, seat] : team.seats) seat.ready = seat.pays = 0;
            changed(world, team);
            break;
        case HuntStage::None: break;
    }
}

/// Stand-ins answer teams that have room: one applies, and once agreed to it brings its first troop and gets ready.
void moveStandIns(World& world) {
    for (auto& [id, team] : teamsOf(world).teams) {
        if (team.state != E_TEAM_STATE::MAKING) continue;
        // A troop brought is told as a change of the team like a readiness, so that the seats show its power.
        bool moved = false;
        for (auto& [pos, seat] : team.seats) {
            if (seat.state != MEMBER || !isStandIn(world.player(seat.uid))) continue;
            if (seat.queue == 0 && troopCanGo(world.player(seat.uid), 1)) {
                seatTroop(world.player(seat.uid), seat, 1);
                moved = true;
            }
            if (team.targetId != 0 && seat.ready == 0 && seat.queue != 0) {
                seat.ready = 1;
                moved = true;
            }
        }
        if (moved) changed(world, team);
        Player& leader = world.player(leaderOf(team));
        if (!leader.isOnline() || !team.applicants.empty() || !freeSeat(team) ||
            world.now() - team.createdAt < kStandInDelay)
            continue;
        for (const Player& each : world.players()) {
            if (!isStandIn(each)) continue;
            // A stand-in brings its first troop, so one whose first troop is out on the map does not ask.
            Player& other = world.player(each.uid());
            if (teamOfPlayer(world, other.uid()) || applicationsOf(world, other.uid()) > 0 || !troopCanGo(other, 1))
                continue;
            team.applicants.push_back(other.uid());
            leader.push(cmd::TeamApplications, {.apply_list = {applicationOf(other)}});
            break;
        }
    }
}

/// Whether every member is offline and has been since long enough; a team out on a hunt waits for its end.
bool isForgotten(World& world, const GroupTeam& team) {
    if (team.hunt != HuntStage::None) return false;
    return std::ranges::all_of(membersOf(team), [&](int64_t uid) {
        const Player& member = world.player(uid);
        return !member.isOnline() && world.now() - member.account().lastSeenAt >= kAwayTeamSeconds;
    });
}

void dismissForgotten(World& world) {
    std::vector<int64_t> forgotten;
    for (const auto& [id, team] : teamsOf(world).teams) {
        if (isForgotten(world, team)) forgotten.push_back(id);
    }
    for (const int64_t id : forgotten) dismiss(world, id);
}

void say(Player& p, const std::string& text) {
    GroupTeam& team = myTeam(p);
    require(text.size() <= kLongestChatLine, ResultCode::TooLong);
    const int refusal = ChatText::refusalOf(text);
    require(refusal == ResultCode::Ok, refusal);
    const PlayerHeadInfo head = headOf(p);
    const TeamChatEntry line{.mate_info = {.id = p.uid(),
                                           .nick = head.name,
                                           .dh = head.dh,
                                           .avatar = head.avatar,
                                           .title = head.title,
                                           .vip = head.vip,
                                           .pendant = head.pendant},
                             .content = text,
                             .time = int64_t(p.world.now())};
    team.chat.push_back(line);
    if (team.chat.size() > kChatKept) team.chat.erase(team.chat.begin());
    for (const int64_t uid : membersOf(team)) {
        if (Player& member = p.world.player(uid); member.isOnline()) member.push(cmd::TeamChat, {.info = {line}});
    }
}

void share(Player& p, const std::string& text, E_CHAT_CHANNEL channel) {
    GroupTeam& team = myTeam(p);
    require(channel == E_CHAT_CHANNEL::CN_WORLD || channel == E_CHAT_CHANNEL::CN_LEAGUE, ResultCode::Failed);
    if (channel == E_CHAT_CHANNEL::CN_LEAGUE) require(leagueOf(p) != 0, ResultCode::Failed);
    const std::string said = text.empty() ? "一起讨伐上古凶兽，速来[1]" : text + "[1]";
    sayInChat(p, channel, said, {{E_CONTENT_TYPE::PARAM_TYPE_TEAM_INVITE, {"【加入队伍】", std::to_string(team.id)}}});
    startWait(p, RequestWaits::kTeamInvitation);
}

}  // namespace

FEATURE(Team) {
    on(cmd::TeamList, [](Player& p) {
        s2c_team_list reply;
        for (const auto& [id, team] : teamsOf(p.world).teams) reply.list.push_back(listedOf(p.world, team, p.uid()));
        return reply;
    });
    on(cmd::MyTeam, [](Player& p) { return myTeamRecord(p, teamOfPlayer(p.world, p.uid())); });
    on(cmd::TeamOpt, E_SYSTEM_TYPE::MK_TEAM, teamOpt);
    on(cmd::TeamInvite, E_SYSTEM_TYPE::MK_TEAM, invite);
    on(cmd::TeamQuit, E_SYSTEM_TYPE::MK_TEAM, quit);
    on(cmd::TeamAgree, E_SYSTEM_TYPE::MK_TEAM, agree);
    on(cmd::TeamReject, E_SYSTEM_TYPE::MK_TEAM, reject);
    on(cmd::TeamLock, E_SYSTEM_TYPE::MK_TEAM, lockSeat);
    on(cmd::TeamSwitchPos, E_SYSTEM_TYPE::MK_TEAM, switchSeats);
    on(cmd::TeamLookFormation, E_SYSTEM_TYPE::MK_TEAM, lookFormation);
    on(cmd::TeamTransfer, E_SYSTEM_TYPE::MK_TEAM, transfer);
    on(cmd::TeamChangeTarget, E_SYSTEM_TYPE::MK_TEAM, changeTarget);
    on(cmd::TeamReady, E_SYSTEM_TYPE::MK_TEAM, ready);
    on(cmd::TeamSelectTroop, E_SYSTEM_TYPE::MK_TEAM, selectTroop);
    on(cmd::TeamBattle, E_SYSTEM_TYPE::MK_TEAM, battle);
    on(cmd::TeamChangeTargetLv, E_SYSTEM_TYPE::MK_TEAM, [](Player& p, int level) {
        GroupTeam& team = ledTeam(p);
        require(team.state == E_TEAM_STATE::MAKING, code::TeamLocked);
        const auto* levels = SlgMonsterMaxLv.find(int(SLG_MON_TYPE::TeamMon));
        require(levels && levels->contains(0) && level >= 1 && level <= levels->at(0), code::BadLevel);
        team.targetLv = level;
        changed(p.world, team);
    });
    on(cmd::TeamChatSend, E_SYSTEM_TYPE::MK_TEAM, say);
    on(cmd::TeamChat, E_SYSTEM_TYPE::MK_TEAM, [](Player& p) {
        const GroupTeam* team = teamOfPlayer(p.world, p.uid());
        return s2c_team_chat{.info = team ? team->chat : std::vector<TeamChatEntry>{}};
    });
    on(cmd::TeamShare, E_SYSTEM_TYPE::MK_TEAM, share);
    // A member's troop whose power changes while it stands in a seat changes the team's figures.
    onEvent<TroopTold>([](Player& p, const TroopTold& told) {
        GroupTeam* team = teamOfPlayer(p.world, p.uid());
        const TeamSeat* seat = team ? seatOf(*team, p.uid()) : nullptr;
        if (seat && seat->queue == told.team && seat->power != matePower(p, seat->queue)) changed(p.world, *team);
    });
    // The march time to the target starts from the new castle.
    onEvent<CastleMoved>([](Player& p, const CastleMoved&) {
        if (GroupTeam* team = teamOfPlayer(p.world, p.uid())) changed(p.world, *team);
    });
    // The mates see who is online.
    onLogin([](Player& p) {
        if (const GroupTeam* team = teamOfPlayer(p.world, p.uid())) pushMyTeam(p.world, *team);
    });
    onLogout([](Player& p) {
        if (const GroupTeam* team = teamOfPlayer(p.world, p.uid())) pushMyTeam(p.world, *team);
    });
    onSecond([](World& world) {
        for (auto& [id, team] : teamsOf(world).teams) advanceHunt(world, team);
        dismissForgotten(world);
        moveStandIns(world);
    });
    // A world saved before the number of teams, or of a team's applicants, had its bound keeps the oldest that it
    // allows.
    onLoad([](World& world) {
        std::map<int64_t, GroupTeam>& teams = teamsOf(world).teams;
        while (teams.size() > size_t(kMostTeams)) dismiss(world, teams.rbegin()->first);
        for (auto& [id, team] : teams) {
            if (team.applicants.size() > size_t(kMostTeamApplicants)) team.applicants.resize(kMostTeamApplicants);
        }
    });
}

}  // namespace server
