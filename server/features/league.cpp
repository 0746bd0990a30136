/*
 * Runs the guilds: founding, applying, inviting, ranks, donations, gift boxes, theme-day tasks and
 * skills. The records of the guilds and the open invitations sit in one world state, while each
 * player's state holds job, donation day, own tasks and boxes; who belongs to a guild is not
 * stored in it but asked through `membersOf`. A handler checks its request, mostly through
 * `ownGuild` and `requireRight`, changes the state and then tells the members which parts changed,
 * and `guildParts` and `playerParts` answer with the data. Daily state has no timer: `themeOf`
 * must run before `ownTasksOf`, since it renews the day's tasks that the own tasks are built from.
 * The registration at the end ties the handlers to commands, and game events to the task counters.
 */
#include "protocol/league.h"
#include "config/LeagueConfig.h"
#include "config/LeagueGiftConfig.h"
#include "config/SystemParamConfig.h"
#include "engine/text/Utf8.h"
#include "server/Feature.h"
#include "server/features/attendant.h"
#include "server/features/dungeon.h"
#include "server/features/league.h"
#include "server/features/player.h"
#include "server/features/social.h"
#include "server/features/waits.h"

namespace server {

namespace {

using enum E_LEAGUE_UPDATE_ID;
using Job = E_LEAGUE_JOB;

// Counted in decoded characters, not bytes; `create` compares both ends inclusively, so 2 and 7
// are allowed.
constexpr size_t kShortestName = 2;
constexpr size_t kLongestName = 7;
// Also in decoded characters; an empty notice passes.
constexpr size_t kLongestNotice = 60;
// In bytes, which equal characters here because `validContact` lets no multi-byte text through.
constexpr size_t kLongestContact = 20;
// Log lines kept for a guild; `addLog` drops the oldest one beyond this.
constexpr size_t kLongestLog = 100;
/// Applications that wait in one guild, and invitations that wait for one player: a list of either goes in one reply.
constexpr size_t kMostApplications = 50;
// Per invited player. A guild's own outgoing invitations are held to `kMostApplications` instead.
constexpr size_t kMostInvitations = 20;
/// Of one player's applications that wait, to guilds of any number.
constexpr size_t kMostOwnApplications = 20;
/// Of the gifts that reached a member, the newest are told.
constexpr size_t kGiftLogLength = 100;
// The actions that `appoint` understands; another number is refused there.
constexpr int kPromote = 1, kDemote = 2, kFire = 3, kHandOver = 0;

/// A theme task's progress and the stages each member has taken.
struct ThemeTask {
    // Shared by the whole guild, and compared with the stage targets when a member claims.
    int64_t progress = 0;
    // Player id → stages taken, so that each member claims each stage once from the shared
    // progress.
    std::map<int64_t, std::vector<int>> picked;
    FIELDS(progress, picked)
};

/// The guild's theme day: its tasks, its tokens and the token awards each member has taken.
struct ThemeState {
    // The game day the tasks were built for. `themeOf` compares it with the world's day and
    // rebuilds the tasks when they differ.
    int64_t day = -1;
    // 1 to `kThemeDays` once a day has begun, 0 before that.
    int themeDay = 0;
    // Theme task id → task; emptied when a new game day begins, together with the stages picked in
    // it.
    std::map<int, ThemeTask> tasks;
    // Grows through `grantStage` and is a threshold for the token awards: claiming one takes
    // nothing away.
    int64_t tokens = 0;
    // Player id → award ids taken. It outlasts the day, so a token award is given once to a
    // member, not once a day.
    std::map<int64_t, std::vector<int>> pickedTokens;
    FIELDS(day, themeDay, tasks, tokens, pickedTokens)
};

/// A guild; who belongs to it is the players' own record (`leagueOf`), their jobs are their `Membership`.
struct Guild {
    // The same as the key in `Guilds::guilds`; 0 stands for no guild wherever a guild id is passed
    // around.
    int64_t id = 0;
    std::string name;
    // The guild's level is not stored but worked out from this by `leagueLevelOf`, so raising it
    // may raise the member limit and the skill limit as well.
    int64_t exp = 0;
    std::string notice;
    // What an applicant must meet. Its `auto_` runs against intuition: 0 admits at once, 1 lets
    // applications wait.
    rec_league_condition condition;
    /// Application id → applicant.
    std::map<int64_t, int64_t> applications;
    // Oldest line first; `addLog` relies on that when it erases the front, and `seedLog` sorts to
    // keep it.
    std::vector<rec_league_log> log;
    std::string leaderContact;
    /// Whether the leader's contact award has been given.
    bool contactRewarded = false;
    ThemeState theme;
    /// The gift score that opened boxes raise, the big gift now filling and how far it is.
    int64_t giftScore = 0;
    // 0 until boxes are first opened; `giftPush` then shows the gift that the score would draw.
    int mainGift = 0;
    // Counts towards `max_progress` of the main gift; what goes beyond it is carried into the next
    // one.
    int64_t giftProgress = 0;
    FIELDS(id, name, exp, notice, condition, applications, log, leaderContact, contactRewarded, theme, giftScore,
           mainGift, giftProgress)
};

/// An invitation to a guild, waiting for its player's answer.
struct Invitation {
    int64_t guild = 0;
    int64_t player = 0;
    FIELDS(guild, player)
};

// The world's one record of guilds. Both maps are keyed by ids from `World::newId`, and the
// invitation's key is the id the player answers with.
struct Guilds {
    std::map<int64_t, Guild> guilds;
    std::map<int64_t, Invitation> invitations;
    FIELDS(guilds, invitations)
};

/// A player's place in their guild, and what follows them between guilds.
struct Membership {
    // A smaller number ranks higher, as the comparison in `appoint` shows. It is set back to
    // follower on leaving, so a player without a guild reads as one too.
    int job = int(Job::FOLLOWER);
    // When the player last quit of their own accord, in seconds; 0 for never. `requireWaitOver`
    // measures from it.
    int64_t lastQuit = 0;
    // One id for each skill type, made as type × 10000 + level: 30002 is type 3 at level 2.
    std::vector<int> skills;
    /// The game day of the last donation.
    int64_t donatedDay = -1;
    /// The activity of the last period, which sets the job's buff level.
    int64_t lastActive = 0;
    FIELDS(job, lastQuit, skills, donatedDay, lastActive)
};

/// A member's own tasks of the day.
struct OwnTasks {
    // The day of the theme state that the tasks were copied from; a difference makes `ownTasksOf`
    // start over.
    int64_t day = -1;
    // Keyed by the own task's id, not by the id of the theme task it belongs to.
    std::map<int, LeagueTaskData> tasks;
    FIELDS(day, tasks)
};

Guilds& guildsOf(World& world) {
    return world.state<Guilds>();
}

// Gives null for an id without a guild. Callers that only show data use this to leave a part empty
// rather than refuse.
const Guild* findGuild(const World& world, int64_t id) {
    const auto& guilds = world.state<Guilds>().guilds;
    const auto found = guilds.find(id);
    return found == guilds.end() ? nullptr : &found->second;
}

// The pointer stays good while other guilds come and go, as `std::map` does not move its entries;
// it ends when `quit` erases this very guild.
Guild* findGuild(World& world, int64_t id) {
    auto& guilds = guildsOf(world).guilds;
    const auto found = guilds.find(id);
    return found == guilds.end() ? nullptr : &found->second;
}

// Refuses with the same code for a player without a guild and for one whose guild id has no
// record, so handlers can go on with a plain reference.
Guild& ownGuild(Player& p) {
    const int64_t id = leagueOf(p);
    require(id != 0, LeagueCode::NotInLeague);
    return found(findGuild(p.world, id), LeagueCode::NotInLeague);
}

int jobOf(const Player& p) {
    return p.state<Membership>().job;
}

// Asked anew from the players on each call, so the result depends on whether `setLeague` has
// already run. The order of telling and leaving below matters for that reason.
std::vector<Player*> membersOf(World& world, int64_t guild) {
    return playersOfLeague(world, guild);
}

// `right` names a column of the job table, for example `&LeagueJobRow::fire`, and the caller's job
// is looked up against it. It does not check the guild; `ownGuild` comes first for that.
void requireRight(Player& p, int LeagueJobRow::*right) {
    require(leagueJobHoldsRight(jobOf(p), right), LeagueCode::NoRight);
}

int memberCap(const Guild& guild) {
    return leagueMemberLimit(leagueLevelOf(guild.exp));
}

/// The job's buff level that the member's activity reaches; 0 for a job without buffs.
int buffOf(const Player& member) {
    // Rows are read in table order and the last one that fits wins, so the rows of a job have to
    // stand in rising order of `active_num` for the highest buff reached to be chosen.
    int buff = 0;
    for (const LeagueBuffRow& row : LeagueBuffConfig) {
        if (row.job == jobOf(member) && row.active_num <= member.state<Membership>().lastActive) buff = row.id;
    }
    return buff;
}

// `is_online` is 0 for a member who is online and 1 for one who is not; the yes-or-no flags of the
// guild records below count the same way.
rec_league_member memberRecord(const Player& member) {
    const PlayerHeadInfo head = headOf(member);
    return {.player_id = member.uid(),
            .lv = int(member.holds({E_BASE_ATTR::LV})),
            .name = nameOf(member),
            .dh = rankOf(member),
            .job = jobOf(member),
            .buff_id = buffOf(member),
            .devote = member.holds({E_OTHER_ATTR::LEAGUE_DONATE}),
            .adevote = member.holds({E_OTHER_ATTR::LEAGUE_TOTAL_DONATE}),
            .is_online = member.isOnline() ? 0 : 1,
            .login_time = member.account().lastSeenAt,
            .avatar = head.avatar,
            .pendant = head.pendant,
            .sex = genderOf(member),
            .ss_power = powerOf(member),
            .vip = vipOf(member)};
}

std::vector<rec_league_member> memberRecords(World& world, const Guild& guild) {
    std::vector<rec_league_member> records;
    for (Player* member : membersOf(world, guild.id)) records.push_back(memberRecord(*member));
    return records;
}

// An applicant whose player cannot be found is left out of the reply, while the application itself
// stays in the guild.
std::vector<rec_league_apply> applyRecords(World& world, const Guild& guild) {
    std::vector<rec_league_apply> records;
    for (const auto& [id, uid] : guild.applications) {
        Player* applicant = world.findPlayer(uid);
        if (!applicant) continue;
        records.push_back({.id = id,
                           .player_id = uid,
                           .lv = int(applicant->holds({E_BASE_ATTR::LV})),
                           .name = nameOf(*applicant),
                           .dh = rankOf(*applicant),
                           .power = powerOf(*applicant)});
    }
    return records;
}

// The map is keyed by application id, so finding a player means looking through the values.
bool hasApplied(const Guild& guild, int64_t uid) {
    return std::ranges::any_of(guild.applications, [uid](const auto& entry) { return entry.second == uid; });
}

// One guild as the player `p` sees it. `entryId` is whatever the receiving list needs to refer to:
// the guild's own id in the ranking, the invitation's id in the invitation lists. Both flags are 0
// for yes: with a cap of 30 and 30 members, `is_can_apply` is 1 for anyone.
rec_league_list_entry listEntry(Player& p, const Guild& guild, int64_t entryId) {
    const bool full = std::ssize(membersOf(p.world, guild.id)) >= memberCap(guild);
    return {.id = entryId,
            .leagueId = guild.id,
            .name = guild.name,
            .exp = guild.exp,
            .num = int(membersOf(p.world, guild.id).size()),
            .is_can_apply = leagueOf(p) == 0 && !full && !hasApplied(guild, p.uid()) ? 0 : 1,
            .is_apply = hasApplied(guild, p.uid()) ? 0 : 1};
}

// The entries carry the invitation ids that `answerInvite` expects. An invitation whose guild no
// longer exists is passed over.
std::vector<rec_league_list_entry> invitationsOf(Player& p) {
    std::vector<rec_league_list_entry> entries;
    for (const auto& [id, invitation] : guildsOf(p.world).invitations) {
        if (invitation.player != p.uid()) continue;
        if (const Guild* guild = findGuild(p.world, invitation.guild)) entries.push_back(listEntry(p, *guild, id));
    }
    return entries;
}

std::vector<rec_league_list_entry> outgoingInvitations(Player& p, const Guild& guild) {
    std::vector<rec_league_list_entry> entries;
    for (const auto& [id, invitation] : guildsOf(p.world).invitations) {
        if (invitation.guild == guild.id) entries.push_back(listEntry(p, guild, id));
    }
    return entries;
}

// Searches the applications of all guilds, because a player's state holds no list of them; `join`
// also uses the count for its limit.
std::vector<rec_league_my_apply> ownApplications(Player& p) {
    std::vector<rec_league_my_apply> applies;
    for (const auto& [guildId, guild] : guildsOf(p.world).guilds) {
        for (const auto& [id, uid] : guild.applications) {
            if (uid == p.uid()) applies.push_back({.id = id, .leagueId = guildId});
        }
    }
    return applies;
}

// ---- Telling the members

void tellGuild(World& world, int64_t guild, std::initializer_list<E_LEAGUE_UPDATE_ID> parts) {
    // Sends just the ids of the changed parts, not the data; `guildParts` delivers the parts named
    // by the same ids. Whoever `membersOf` gives at this moment is told, so a newcomer must
    // already have joined and a leaver is missed once gone.
    std::vector<int> ids;
    for (const E_LEAGUE_UPDATE_ID part : parts) ids.push_back(int(part));
    for (Player* member : membersOf(world, guild)) member->push(cmd::LeagueChanged, {ids});
}

// The counterpart for what belongs to the player rather than the guild, sent under its own
// command; `playerParts` holds the data for it.
void tellPlayer(Player& p, std::initializer_list<E_LEAGUE_UPDATE_ID> parts) {
    std::vector<int> ids;
    for (const E_LEAGUE_UPDATE_ID part : parts) ids.push_back(int(part));
    p.push(cmd::LeagueMineChanged, {ids});
}

// A name parameter holds three texts in fixed order: the player's id, name and rank.
ContentParam nameParam(Player& player) {
    return {E_CONTENT_TYPE::PLAYER_NAME,
            {std::to_string(player.uid()), nameOf(player), std::to_string(rankOf(player))}};
}

ContentParam textParam(const std::string& text) {
    return {E_CONTENT_TYPE::STRING, {text}};
}

// Stores a line and pushes it to the present members. The number selects the kind of line, so
// `params` must have the count and order of that kind. The line is copied into the log because it
// is still needed for the pushes. One line goes in and at most one goes out, so a log within 100
// lines stays within it.
void addLog(World& world, Guild& guild, int id, std::vector<ContentParam> params) {
    rec_league_log line{.id = id, .param = std::move(params), .time = world.now()};
    guild.log.push_back(line);
    if (guild.log.size() > kLongestLog) guild.log.erase(guild.log.begin());
    for (Player* member : membersOf(world, guild.id)) member->push(cmd::LeagueNewLog, {line});
}

// ---- Joining and leaving

void dropApplicationsOf(World& world, int64_t uid) {
    // Goes through every guild but tells just those that lost an application, so the others get no
    // needless push.
    for (auto& [id, guild] : guildsOf(world).guilds) {
        if (std::erase_if(guild.applications, [uid](const auto& entry) { return entry.second == uid; }) > 0)
            tellGuild(world, guild.id, {APPLY});
    }
}

// The one way into an existing guild outside the seeds, shared by automatic joining, approval and
// accepted invitations. Both checks stand before the first change. The player's applications and
// invitations elsewhere are dropped too, since someone with a guild cannot use them.
void admit(Player& newcomer, Guild& guild) {
    require(leagueOf(newcomer) == 0, LeagueCode::AlreadyInLeague);
    require(std::ssize(membersOf(newcomer.world, guild.id)) < memberCap(guild), LeagueCode::LeagueFull);
    dropApplicationsOf(newcomer.world, newcomer.uid());
    std::erase_if(guildsOf(newcomer.world).invitations,
                  [&](const auto& entry) { return entry.second.player == newcomer.uid(); });
    // Must come before the telling and the log line below, so that the newcomer counts as a member
    // and gets them too.
    setLeague(newcomer, guild.id);
    newcomer.state<Membership>().job = int(Job::FOLLOWER);
    tellGuild(newcomer.world, guild.id, {MEMBER, APPLY});
    tellPlayer(newcomer, {LEAGUE_ID, APPLY, INVITE});
    addLog(newcomer.world, guild, 2, {nameParam(newcomer)});
}

// Shared by quitting and firing. It does not stamp `lastQuit`, which `quit` does itself, nor does
// it remove a guild left empty.
void leave(Player& p, Guild& guild) {
    // Announced while the player still belongs to the guild, so that listeners can look at the
    // membership that is about to end.
    p.announce(LeavingLeague{guild.id});
    setLeague(p, 0);
    p.state<Membership>().job = int(Job::FOLLOWER);
    tellGuild(p.world, guild.id, {MEMBER});
}

// Both figures are minimums and have to be met together; being equal is enough.
bool meetsCondition(Player& p, const rec_league_condition& condition) {
    return rankOf(p) >= condition.dh && powerOf(p) >= condition.power;
}

// Accepts letters, digits, `_` and `-`. The cast matters: `std::isalnum` is undefined for negative
// values, which a plain `char` can hold for bytes above 127.
bool validContact(const std::string& contact) {
    return !contact.empty() && contact.size() <= kLongestContact && std::ranges::all_of(contact, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// ---- Records

s2c_league_info guildRecord(Player& p, const Guild& guild) {
    // `p` is the one who asks and need not belong to this guild, as the data command may name any
    // guild.
    return {.id = guild.id,
            .name = guild.name,
            .exp = guild.exp,
            .notice = guild.notice,
            .member = memberRecords(p.world, guild),
            .apply = applyRecords(p.world, guild),
            .invitas = outgoingInvitations(p, guild),
            .condition = guild.condition};
}

// Also answers a player without a guild: the id is 0 and the name empty. `is_donate` is 0 once
// today's donation has been made and 1 while it is still open.
s2c_league_my_data ownRecord(Player& p) {
    const Guild* guild = findGuild(p.world, leagueOf(p));
    s2c_league_my_data record{.id = leagueOf(p),
                              .apply = ownApplications(p),
                              .invitas = invitationsOf(p),
                              .is_donate = p.state<Membership>().donatedDay == p.world.day() ? 0 : 1,
                              .job = jobOf(p),
                              .devote = p.holds({E_OTHER_ATTR::LEAGUE_DONATE}),
                              .adevote = p.holds({E_OTHER_ATTR::LEAGUE_TOTAL_DONATE}),
                              .last_active_num = p.state<Membership>().lastActive};
    record.name = guild ? guild->name : "";
    if (guild) record.leader_wechat = guild->leaderContact;
    return record;
}

// ---- Handlers

s2c_league_create create(Player& p, const std::string& name) {
    // The checks all precede the charge, so a refused name costs nothing.
    require(leagueOf(p) == 0, LeagueCode::AlreadyInLeague);
    // Decoded first because a byte count would misjudge other scripts: "青云门" is 3 characters but 9
    // bytes in UTF-8, which would fail the limit of 7.
    const size_t length = utf8::decode(name).size();
    require(length >= kShortestName && length <= kLongestName, LeagueCode::NameLength);
    Guilds& all = guildsOf(p.world);
    // An exact comparison, so names that differ in a single character count as different.
    // `leagueNamed` relies on the names being unique.
    for (const auto& [id, guild] : all.guilds) require(guild.name != name, LeagueCode::NameTaken);
    p.charge(systemParam<AttrList>(LeagueRule::kCreateCostParam));
    const int64_t id = p.world.newId();
    // The reference into the map stays valid for the rest of the function.
    Guild& guild = all.guilds[id];
    guild.id = id;
    guild.name = name;
    // A new guild answers applications itself until its leader ticks the automatic box.
    guild.condition.auto_ = 1;
    // The same tidying that `admit` does: a founder keeps neither applications nor invitations.
    dropApplicationsOf(p.world, p.uid());
    std::erase_if(all.invitations, [&](const auto& entry) { return entry.second.player == p.uid(); });
    // Before the log line, so that the founder is already a member and receives it.
    setLeague(p, id);
    p.state<Membership>().job = int(Job::LEADER);
    addLog(p.world, guild, 1, {nameParam(p), textParam(name)});
    return {.id = id};
}

// Invites a batch. A player who has a guild, is already invited by this one or meets a full list
// is passed over without an error, and the rest of the batch goes on.
void invite(Player& p, const std::vector<int64_t>& players) {
    Guild& guild = ownGuild(p);
    requireRight(p, &LeagueJobRow::invite);
    Guilds& all = guildsOf(p.world);
    for (const int64_t uid : players) {
        Player& other = p.world.player(uid);
        if (leagueOf(other) != 0) continue;
        const bool already = std::ranges::any_of(all.invitations, [&](const auto& entry) {
            return entry.second.guild == guild.id && entry.second.player == uid;
        });
        // Neither the guild's list of invitations nor the player's grows beyond what one reply shows; an invitation
        // beyond them waits until one is answered.
        const auto count = [&](auto side) {
            // Counted anew for each player of the batch, so invitations added a moment ago count
            // as well. With 49 waiting and three players named, the first makes 50 and the other
            // two are passed over.
            return size_t(std::ranges::count_if(all.invitations, [&](const auto& entry) { return side(entry.second); }));
        };
        if (already || count([&](const Invitation& each) { return each.player == uid; }) >= kMostInvitations ||
            count([&](const Invitation& each) { return each.guild == guild.id; }) >= kMostApplications)
            continue;
        all.invitations[p.world.newId()] = {.guild = guild.id, .player = uid};
        tellPlayer(other, {INVITE});
    }
    tellGuild(p.world, guild.id, {INVITE});
}

// Any decision other than `kAccept` simply drops the application. An id that is not in the guild's
// list is refused, which includes the same id given twice.
void approve(Player& p, const std::vector<int64_t>& applyIds, int decision) {
    Guild& guild = ownGuild(p);
    requireRight(p, &LeagueJobRow::accept_apply);
    for (const int64_t id : applyIds) {
        const auto application = guild.applications.find(id);
        require(application != guild.applications.end(), LeagueCode::NoSuchApply);
        // The player id is copied and the application erased before `admit`, which itself removes
        // this player's applications from the same map and would leave the iterator dangling.
        const int64_t uid = application->second;
        guild.applications.erase(application);
        if (decision == LeagueRule::kAccept) admit(p.world.player(uid), guild);
    }
    tellGuild(p.world, guild.id, {APPLY});
}

// A negative power becomes 0, and any `autoJoin` other than 0 is stored as 1, which makes
// applications wait.
void changeSetting(Player& p, int dh, int64_t power, int autoJoin) {
    Guild& guild = ownGuild(p);
    requireRight(p, &LeagueJobRow::change_condition);
    guild.condition = {.dh = dh, .power = std::max<int64_t>(0, power), .auto_ = autoJoin != 0 ? 1 : 0};
    tellGuild(p.world, guild.id, {CONDITION});
}

/// Hands the leadership to a manager; the leader becomes a manager.
void handOver(Player& leader, Player& manager, Guild& guild) {
    // The target has to be a manager already, so a follower cannot be handed the guild directly.
    // The two jobs are swapped together, which keeps the guild at one leader.
    require(jobOf(leader) == int(Job::LEADER) && jobOf(manager) == int(Job::MANAGER), LeagueCode::NoRight);
    leader.state<Membership>().job = int(Job::MANAGER);
    manager.state<Membership>().job = int(Job::LEADER);
    addLog(leader.world, guild, 7, {nameParam(manager)});
}

// Promotes, demotes, fires or hands over. Besides the right for the action, the actor must rank
// strictly above the target, so two managers cannot act on each other; nobody can act on
// themselves.
void appoint(Player& p, int64_t uid, int action) {
    Guild& guild = ownGuild(p);
    require(uid != p.uid(), LeagueCode::NoRight);
    Player& target = p.world.player(uid);
    require(leagueOf(target) == guild.id, LeagueCode::NoSuchMember);
    const int mine = jobOf(p), theirs = jobOf(target);
    require(mine < theirs, LeagueCode::NoRight);
    // A manager's next step up is the leadership itself, so promoting one means handing over.
    if (action == kHandOver || (action == kPromote && theirs == int(Job::MANAGER))) {
        requireRight(p, &LeagueJobRow::promotion);
        handOver(p, target, guild);
    } else if (action == kPromote) {
        requireRight(p, &LeagueJobRow::promotion);
        // Counted before the promotion, hence the strict comparison: with a limit of 3, a count of
        // 2 lets one more in and a count of 3 does not.
        const int managers = int(std::ranges::count_if(membersOf(p.world, guild.id),
                                                       [](Player* m) { return jobOf(*m) == int(Job::MANAGER); }));
        require(managers < LeagueJobConfig.at(int(Job::MANAGER)).limit, LeagueCode::NoRight);
        target.state<Membership>().job = int(Job::MANAGER);
        addLog(p.world, guild, 12, {nameParam(target), textParam(LeagueJobConfig.at(int(Job::MANAGER)).name)});
    } else if (action == kDemote) {
        requireRight(p, &LeagueJobRow::demotion);
        // The rank check alone would let a follower through here, since a leader outranks both
        // jobs.
        require(theirs == int(Job::MANAGER), LeagueCode::NoRight);
        target.state<Membership>().job = int(Job::FOLLOWER);
        addLog(p.world, guild, 6, {nameParam(target), textParam(LeagueJobConfig.at(int(Job::FOLLOWER)).name)});
    } else if (action == kFire) {
        requireRight(p, &LeagueJobRow::fire);
        // Logged before `leave`, while the target is still a member, so the target gets the line
        // as well. The number depends on who fired: 4 for the leader, 11 for another job. The
        // target's name comes first, then the actor's.
        addLog(p.world, guild, mine == int(Job::LEADER) ? 4 : 11, {nameParam(target), nameParam(p)});
        leave(target, guild);
        // By now the target is outside the guild and missed by the guild's own pushes, so they are
        // told separately.
        tellPlayer(target, {LEAGUE_ID});
    } else {
        refuse(ResultCode::Failed);
    }
    tellGuild(p.world, guild.id, {MEMBER});
}

// The length is checked in decoded characters, as for the guild's name.
void changeNotice(Player& p, const std::string& text) {
    Guild& guild = ownGuild(p);
    requireRight(p, &LeagueJobRow::change_announcement);
    require(utf8::decode(text).size() <= kLongestNotice, ResultCode::Failed);
    guild.notice = text;
    tellGuild(p.world, guild.id, {NOTICE});
}

// Either admits at once or files an application, depending on the guild's setting. The condition
// holds for both ways, while the two limits on waiting applications concern just the second.
s2c_league_join join(Player& p, int64_t id) {
    require(leagueOf(p) == 0, LeagueCode::AlreadyInLeague);
    Guild& guild = found(findGuild(p.world, id), LeagueCode::NoSuchLeague);
    require(!hasApplied(guild, p.uid()), LeagueCode::AlreadyApplied);
    require(meetsCondition(p, guild.condition), LeagueCode::ConditionUnmet);
    // The settings box is ticked (automatic admission) when `auto` is 0.
    if (guild.condition.auto_ == 0) {
        admit(p, guild);
        // No application was filed, so the reply keeps its default id.
        return {};
    }
    require(guild.applications.size() < kMostApplications, LeagueCode::ApplicationsFull);
    // Counts the player's applications over all guilds, while the check before it counts all
    // players' applications to this one.
    require(ownApplications(p).size() < kMostOwnApplications, LeagueCode::TooManyApplications);
    const int64_t applyId = p.world.newId();
    guild.applications[applyId] = p.uid();
    tellGuild(p.world, guild.id, {APPLY});
    tellPlayer(p, {APPLY});
    return {.apply_id = applyId};
}

// A leader has to hand over first, unless nobody else is left.
void quit(Player& p) {
    Guild& guild = ownGuild(p);
    // Taken before leaving, so the quitter is included and 1 means the guild will be empty.
    const size_t members = membersOf(p.world, guild.id).size();
    require(jobOf(p) != int(Job::LEADER) || members == 1, LeagueCode::LeaderCannotQuit);
    // Starts the wait that `requireWaitOver` applies to opening gifts and claiming awards, in the
    // next guild too.
    p.state<Membership>().lastQuit = p.world.now();
    // Before `leave`, so that the quitter still receives the line.
    addLog(p.world, guild, 3, {nameParam(p)});
    leave(p, guild);
    // The last member takes the guild along. Its invitations go first, as `guild` cannot be used
    // once the record is erased; its applications vanish with it.
    if (members == 1) {
        std::erase_if(guildsOf(p.world).invitations, [&](const auto& entry) { return entry.second.guild == guild.id; });
        guildsOf(p.world).guilds.erase(guild.id);
    }
}

/// One donation a day: the tier's cost for contribution, which also adds to the guild's experience.
void donate(Player& p, int tier) {
    Guild& guild = ownGuild(p);
    Membership& mine = p.state<Membership>();
    // The day is kept with the player and not with the guild, so changing guilds does not allow a
    // second donation on the same day.
    require(mine.donatedDay != p.world.day(), LeagueCode::AlreadyDonated);
    const LeagueExchangeRow& row = found(LeagueExchangeConfig.find(tier), ResultCode::Failed);
    p.requireHolding(row.condition);
    p.charge(row.cost);
    // Marked after the holding check and the charge, so a player who cannot pay keeps today's
    // donation.
    mine.donatedDay = p.world.day();
    // Sums the contribution part of the tier's yield. The same amount goes to the player's
    // lifetime total and the guild's experience; other things in the yield go to the player alone.
    int64_t gained = 0;
    for (const AttrTriple& thing : row.contribution) {
        if (thing.is(E_OTHER_ATTR::LEAGUE_DONATE)) gained += thing.num;
    }
    p.grant(row.contribution);
    p.grant({{E_OTHER_ATTR::LEAGUE_TOTAL_DONATE, gained}});
    // The level is compared before and after, so a donation that crosses several levels writes one
    // line with the level reached.
    const int before = leagueLevelOf(guild.exp);
    guild.exp += gained;
    if (const int after = leagueLevelOf(guild.exp); after != before)
        addLog(p.world, guild, 5, {textParam(std::to_string(after))});
    tellGuild(p.world, guild.id, {LEAGUE_EXP, MEMBER});
}

// Ranks guilds by experience, highest first; the order of equals is not fixed. A negative `wanted`
// asks for a full page, 0 gives an empty list and a number above `kListSize` is cut to it.
s2c_league_list ranking(Player& p, int wanted) {
    s2c_league_list reply;
    for (const auto& [id, guild] : guildsOf(p.world).guilds) reply.list.push_back(listEntry(p, guild, id));
    std::ranges::sort(reply.list, [](const auto& a, const auto& b) { return a.exp > b.exp; });
    // The list shows as many as it asks for, and never more than one page, whatever the number of guilds.
    const auto shown = size_t(std::clamp(wanted < 0 ? LeagueRule::kListSize : wanted, 0, LeagueRule::kListSize));
    if (reply.list.size() > shown) reply.list.resize(shown);
    return reply;
}

void undoApply(Player& p, int64_t applyId) {
    for (auto& [id, guild] : guildsOf(p.world).guilds) {
        const auto application = guild.applications.find(applyId);
        // The owner is checked along with the id, so another player's application is treated as
        // one that does not exist.
        if (application == guild.applications.end() || application->second != p.uid()) continue;
        guild.applications.erase(application);
        tellGuild(p.world, guild.id, {APPLY});
        tellPlayer(p, {APPLY});
        // Returning at once is enough, since an application id belongs to one guild.
        return;
    }
    refuse(LeagueCode::NoSuchApply);
}

// Accepting admits directly: neither the guild's condition nor its automatic setting is looked at,
// but a full guild still refuses.
void answerInvite(Player& p, int64_t inviteId, int decision) {
    auto& invitations = guildsOf(p.world).invitations;
    const auto invitation = invitations.find(inviteId);
    require(invitation != invitations.end() && invitation->second.player == p.uid(), LeagueCode::NoSuchInvite);
    // Copied before the erase, which ends the iterator; the id is needed for both admitting and
    // telling.
    const int64_t guildId = invitation->second.guild;
    invitations.erase(invitation);
    if (decision == LeagueRule::kAccept) {
        admit(p, found(findGuild(p.world, guildId), LeagueCode::NoSuchLeague));
    } else {
        // Needed just for a refusal, because `admit` already tells a newcomer about their
        // invitations.
        tellPlayer(p, {INVITE});
    }
    tellGuild(p.world, guildId, {INVITE});
}

// Fills the parts asked for and leaves the others at their defaults; ids it does not know are
// ignored. The ids are those that `tellGuild` sends.
s2c_league_update guildParts(Player& p, const std::vector<int>& parts) {
    const Guild& guild = ownGuild(p);
    s2c_league_update reply;
    for (const int part : parts) {
        switch (E_LEAGUE_UPDATE_ID(part)) {
            case NOTICE: reply.notice = guild.notice; break;
            case LEAGUE_EXP: reply.exp = guild.exp; break;
            case MEMBER: reply.member = memberRecords(p.world, guild); break;
            case APPLY: reply.apply = applyRecords(p.world, guild); break;
            case INVITE: reply.invitas = outgoingInvitations(p, guild); break;
            case CONDITION: reply.con = guild.condition; break;
            default: break;
        }
    }
    return reply;
}

// Gives the player's whole set whatever parts were asked for, so it cannot miss one. It works
// without a guild as well.
s2c_league_player_update playerParts(Player& p, const std::vector<int>&) {
    return {.leagueId = leagueOf(p),
            .donate = p.holds({E_OTHER_ATTR::LEAGUE_DONATE}),
            .adonate = p.holds({E_OTHER_ATTR::LEAGUE_TOTAL_DONATE}),
            .apply = ownApplications(p),
            .invitas = invitationsOf(p)};
}

void saveContact(Player& p, const std::string& contact) {
    Guild& guild = ownGuild(p);
    require(jobOf(p) == int(Job::LEADER), LeagueCode::NoRight);
    require(validContact(contact), ResultCode::Failed);
    guild.leaderContact = contact;
    // `std::exchange` sets the flag and gives its old value, so the award goes out for the first
    // contact saved. The flag is the guild's: neither a changed contact nor a new leader earns it
    // again.
    if (!std::exchange(guild.contactRewarded, true))
        p.grant(systemParam<AttrList>(LeagueRule::kContactAwardParam), E_SOURCE::INIT);
}

void announceContact(Player& p, const std::string& contact) {
    const Guild& guild = ownGuild(p);
    // The text has to equal the saved contact, so what reaches the chat has passed `validContact`.
    require(jobOf(p) == int(Job::LEADER) && !guild.leaderContact.empty() && contact == guild.leaderContact,
            ResultCode::Failed);
    sayInChat(p, E_CHAT_CHANNEL::CN_LEAGUE, "[1]", {{E_CONTENT_TYPE::CONTENT_LEAGUE_WX, {contact, contact}}});
}

// An unknown id gives an empty record rather than a refusal. `apply_id` is filled if the asking
// player has an application waiting there.
LeagueShortInfo shortInfo(Player& p, int64_t id) {
    const Guild* guild = findGuild(p.world, id);
    if (!guild) return {};
    LeagueShortInfo info{.id = guild->id,
                         .name = guild->name,
                         .exp = guild->exp,
                         .member_num = int(membersOf(p.world, guild->id).size()),
                         .notice = guild->notice,
                         .condition = guild->condition};
    for (Player* member : membersOf(p.world, guild->id)) {
        if (jobOf(*member) != int(Job::LEADER)) continue;
        const PlayerHeadInfo head = headOf(*member);
        info.leader_info = {.id = head.uid,
                            .nick = head.name,
                            .dh = head.dh,
                            .avatar = head.avatar,
                            .pendant = head.pendant,
                            .title = head.title};
    }
    for (const auto& [applyId, uid] : guild->applications) {
        if (uid == p.uid()) info.apply_id = applyId;
    }
    return info;
}

void recruit(Player& p, const std::string& text) {
    const Guild& guild = ownGuild(p);
    requireRight(p, &LeagueJobRow::invite);
    // The text is judged before the wait between two calls, so an unfit text is answered with its
    // own reason.
    const int refusal = ChatText::refusalOf(text);
    require(refusal == ResultCode::Ok, refusal);
    requireWaited(p, RequestWaits::guildCall());
    sayInChat(p, E_CHAT_CHANNEL::CN_WORLD, text + "[1]",
              {{E_CONTENT_TYPE::PARAM_TYPE_LEAGUE_INVITE, {"【" + guild.name + "】", std::to_string(guild.id)}}});
}

/// The client keeps its contribution with the guild's data, so a change of it is told as a part of that.
void tellContribution(Player& p, const AttrList& things) {
    // Runs for every grant and charge the feature hears of, so it filters for the two contribution
    // figures and stays silent for anything else.
    const bool touched = std::ranges::any_of(things, [](const AttrTriple& thing) {
        return thing.is(E_OTHER_ATTR::LEAGUE_DONATE) || thing.is(E_OTHER_ATTR::LEAGUE_TOTAL_DONATE);
    });
    if (touched) tellPlayer(p, {CONTRIBUTION});
}

/// The gift boxes a member holds, and the gifts that reached them.
struct GiftBoxes {
    // Box id → box. Boxes belong to the player, so they stay when the player changes guilds.
    std::map<int64_t, LeagueGiftData> boxes;
    // Oldest first; an entry remains after its box has been opened or has expired.
    std::vector<rec_league_gift_log> log;
    FIELDS(boxes, log)
};

// A box lives as long as the wait after quitting. One with time 0 does not expire.
bool boxExpired(World& world, const LeagueGiftData& box) {
    return box.time > 0 && box.time + LeagueRule::kQuitWait <= world.now();
}

// No timer removes old boxes, so each function that lists, opens or adds boxes calls this first.
void dropExpiredBoxes(Player& p) {
    std::erase_if(p.state<GiftBoxes>().boxes, [&](const auto& entry) { return boxExpired(p.world, entry.second); });
}

// A player who never quit passes. The wait has to be exceeded, not just reached: with a wait of
// 100 seconds, quitting at second 1000 blocks up to and including 1100, while a box given at 1000
// is already expired at 1100.
void requireWaitOver(Player& p) {
    const int64_t quit = p.state<Membership>().lastQuit;
    require(quit == 0 || p.world.now() - quit > LeagueRule::kQuitWait, LeagueCode::WaitAfterQuit);
}

// Turns the protocol's awards back into grantable things, the reverse of the conversion in
// `giveLeagueGift`.
AttrList contentsOf(const LeagueGiftData& box) {
    AttrList things;
    for (const rec_league_award& award : box.award)
        things.push_back({E_ROLE_ATTR_TYPE(award.type), award.tid, award.num});
    return things;
}

/// The big gift that a gift score draws: the likeliest of its level.
int bigGiftFor(int64_t score) {
    // No chance is involved, so the same score gives the same gift. Each entry is a gift id and a
    // weight, and the greatest weight among the levels that fit wins, the first one on a tie: from
    // {101, 30}, {102, 50}, {103, 50} it picks 102. Starting at -1 lets a weight of 0 win if
    // nothing beats it. Without any fit the result is 0.
    int gift = 0, weight = -1;
    for (const LeagueGiftLvRow& level : LeagueGiftLvConfig) {
        // The range includes both ends; an upper end of 0 or none at all leaves it open.
        const int64_t low = level.score_range.empty() ? 0 : level.score_range[0];
        const int64_t high = level.score_range.size() > 1 ? level.score_range[1] : 0;
        if (score < low || (high != 0 && score > high)) continue;
        for (const std::vector<int>& entry : level.rand_list) {
            if (entry.size() > 1 && entry[1] > weight) std::tie(gift, weight) = std::tie(entry[0], entry[1]);
        }
    }
    return gift;
}

/// A gift push that carries the guild's gift state, which every 27121 must.
s2c_league_gift_update giftPush(Player& p) {
    const Guild* guild = findGuild(p.world, leagueOf(p));
    if (!guild) return {};
    // Before the first box is opened no main gift is set, so the one that the score would draw is
    // shown instead.
    return {.main_gift_id = guild->mainGift ? guild->mainGift : bigGiftFor(guild->giftScore),
            .gift_score = guild->giftScore,
            .gift_progress = guild->giftProgress};
}

// Expired boxes are dropped first, so the list holds none. Without a guild the gift state is empty
// but the player's boxes are still listed.
s2c_league_gift_info giftInfo(Player& p) {
    dropExpiredBoxes(p);
    const s2c_league_gift_update state = giftPush(p);
    s2c_league_gift_info info{.last_quit_time = p.state<Membership>().lastQuit,
                              .main_gift_id = state.main_gift_id,
                              .gift_score = state.gift_score,
                              .gift_progress = state.gift_progress};
    for (const auto& [id, box] : p.state<GiftBoxes>().boxes) info.gift_list.push_back(box);
    return info;
}

/// Opened boxes raise the guild's gift score and fill its big gift; a full big gift reaches every member.
void addGiftScore(Player& p, Guild& guild, const std::vector<int>& kinds) {
    for (const int kind : kinds) {
        if (const LeagueGiftRow* row = LeagueGiftConfig.find(kind)) {
            guild.giftScore += row->add_score;
            guild.giftProgress += row->add_score;
        }
    }
    // Chosen after the score has grown, so the first gift already reflects the boxes just opened.
    if (guild.mainGift == 0) guild.mainGift = bigGiftFor(guild.giftScore);
    const LeagueGiftRow* big = LeagueGiftConfig.find(guild.mainGift);
    // Progress beyond the mark is kept: at 24000 of 25000, a gain of 3000 hands out the gift and
    // leaves 2000. One call hands out one gift at most; a remainder that still reaches the next
    // mark waits for the next opening.
    if (big && big->max_progress > 0 && guild.giftProgress >= big->max_progress) {
        guild.giftProgress -= big->max_progress;
        // Remembered before the redraw, as the members receive the gift that was filled and not
        // the next one.
        const int filled = guild.mainGift;
        guild.mainGift = bigGiftFor(guild.giftScore);
        for (Player* member : membersOf(p.world, guild.id)) giveLeagueGift(*member, filled, {});
    }
    // Sent whether or not a gift was filled, because the score and progress are the whole guild's.
    for (Player* member : membersOf(p.world, guild.id)) member->push(cmd::LeagueGiftUpdate, giftPush(*member));
}

// Opens one box, or all of them when the id is 0. The boxes leave the player's state before their
// contents are granted, and a recent quitter has to wait first.
void openGift(Player& p, int64_t boxId) {
    Guild& guild = ownGuild(p);
    requireWaitOver(p);
    dropExpiredBoxes(p);
    auto& boxes = p.state<GiftBoxes>().boxes;
    AttrList things;
    std::vector<int> kinds;
    s2c_league_gift_update gone;
    if (boxId == 0) {
        require(!boxes.empty(), LeagueCode::NoSuchGift);
        for (const auto& [id, box] : boxes) {
            const AttrList contents = contentsOf(box);
            things.insert(things.end(), contents.begin(), contents.end());
            kinds.push_back(box.tid);
            gone.del_list.push_back(id);
        }
        // Must happen before `addGiftScore`, which may put a new big gift among these very boxes;
        // clearing afterwards would lose it.
        boxes.clear();
    } else {
        const auto box = boxes.find(boxId);
        require(box != boxes.end(), LeagueCode::NoSuchGift);
        things = contentsOf(box->second);
        kinds.push_back(box->second.tid);
        boxes.erase(box);
    }
    // A box may be empty, as the ones `addGiftScore` hands out are. Nothing is granted then, but
    // its kind still counts for the score.
    if (!things.empty()) p.grant(things, E_SOURCE::SOURCE_LEAGUE_GIFT_OPEN);
    addGiftScore(p, guild, kinds);
    if (boxId == 0) {
        // Read after `addGiftScore`, so the push that removes the opened boxes carries the new
        // score and not the old one.
        const s2c_league_gift_update state = giftPush(p);
        gone.main_gift_id = state.main_gift_id;
        gone.gift_score = state.gift_score;
        gone.gift_progress = state.gift_progress;
        p.pushAfterReply(cmd::LeagueGiftUpdate, gone);
    }
}

// ---- Theme days: each game day names a theme day, whose ranked task stands beside the sign-in task.

constexpr int kSignInTask = 1010100;
// Tell the two lists of tasks apart, in the records sent and in the kind that `claimTaskStage`
// receives.
constexpr int kOwnKind = 1, kThemeKind = 2;
// The theme days repeat after this many game days.
constexpr int kThemeDays = 5;
/// The game events that the own tasks count.
constexpr int kSectionEvent = 102, kRecruitEvent = 103, kStaminaEvent = 105;
/// What each rival adds to the day's ranked task, times its number.
constexpr int kStandInShare = 40;

// Theme day 1 gives 1000000 + 2 × 10000 + 100 = 1020100 and day 5 gives 1060100. The sign-in
// task's id fits the same pattern for a day 0, so the two never meet.
int rankedTaskOf(int themeDay) {
    return 1000000 + (themeDay + 1) * 10000 + 100;
}

/// The guild's theme day, begun afresh on a new game day.
ThemeState& themeOf(Player& p, Guild& guild) {
    // Renewed by the first call of a game day, whichever member causes it. Clearing the tasks ends
    // references to yesterday's, so handlers call this before they look a task up.
    ThemeState& theme = guild.theme;
    if (theme.day != p.world.day()) {
        // The tasks are the day's; the tokens and the token awards taken are the guild's to keep.
        theme.day = p.world.day();
        // Runs from 1 to 5: game day 7 gives 7 % 5 + 1 = 3.
        theme.themeDay = int(p.world.day() % kThemeDays) + 1;
        theme.tasks.clear();
        for (const int task : {kSignInTask, rankedTaskOf(theme.themeDay)}) {
            // Tasks are taken up if the table has them, so that later lookups by `at` find their
            // rows.
            if (LeagueThemeDayTaskConfig.contains(task)) theme.tasks[task] = {};
        }
        // Rivals whom nobody plays have done their share by the time anyone looks.
        for (Player* member : membersOf(p.world, guild.id)) {
            if (!isStandIn(*member)) continue;
            // Rival 3 adds 1 to the sign-in task and 40 × 3 = 120 to the ranked one.
            const int share = member->account().rivalNumber;
            theme.tasks[kSignInTask].progress += 1;
            theme.tasks[rankedTaskOf(theme.themeDay)].progress += kStandInShare * share;
        }
    }
    return theme;
}

// Expects a theme that `themeOf` has just brought up to date. The comparison is by day and not by
// guild, so a player who changes guilds within a day keeps the progress and the stages already
// taken.
OwnTasks& ownTasksOf(Player& p, const ThemeState& theme) {
    OwnTasks& own = p.state<OwnTasks>();
    if (own.day != theme.day) {
        own = {.day = theme.day};
        for (const auto& [id, task] : theme.tasks) {
            // Each theme task names the own task that feeds it.
            const int self = LeagueThemeDayTaskConfig.at(id).self_taskid;
            if (LeagueSelfTaskConfig.contains(self)) own.tasks[self] = {.task_id = self, .type = kOwnKind};
        }
        // Gives the rivals a matching share of their own: sign-in done once, and for rival 3 a
        // progress of 40 × 3 / 10 = 12 in the other task.
        if (isStandIn(p)) {
            for (auto& [id, task] : own.tasks)
                task.progress = id == kSignInTask + 1 ? 1 : kStandInShare * p.account().rivalNumber / 10;
        }
    }
    return own;
}

LeagueTaskData themeTaskRecord(Player& p, int id, const ThemeTask& task) {
    // Looked up with `find`, so showing a task adds no empty entry for a member who has taken
    // nothing.
    const auto picked = task.picked.find(p.uid());
    return {.task_id = id,
            .progress = task.progress,
            .picked_lv_list = picked == task.picked.end() ? std::vector<int>{} : picked->second,
            .type = kThemeKind};
}

// Refuses a player without a guild, which is why the login and day-change hooks check for one
// first. Reading it may begin the new day's tasks.
s2c_league_theme_data themeData(Player& p) {
    Guild& guild = ownGuild(p);
    ThemeState& theme = themeOf(p, guild);
    s2c_league_theme_data data{.theme_dayid = theme.themeDay, .token_num = theme.tokens};
    if (const auto picked = theme.pickedTokens.find(p.uid()); picked != theme.pickedTokens.end())
        data.pick_token_list = picked->second;
    for (const auto& [id, task] : theme.tasks) data.league_tasklist.push_back(themeTaskRecord(p, id, task));
    for (const auto& [id, task] : ownTasksOf(p, theme).tasks) data.league_self_tasklist.push_back(task);
    return data;
}

/// Tells every member of the guild where a theme task stands, each with the stages they took.
void tellThemeTask(Player& p, Guild& guild, int id) {
    // The task must be among today's, as `at` fails otherwise. The record is made for each member
    // separately because the stages taken differ.
    const ThemeTask& task = guild.theme.tasks.at(id);
    for (Player* member : membersOf(p.world, guild.id))
        member->push(cmd::LeagueTaskUpdate, {themeTaskRecord(*member, id, task)});
}

void tellTokens(Player& p, const Guild& guild) {
    for (Player* member : membersOf(p.world, guild.id)) member->push(cmd::LeagueTokenUpdate, {guild.theme.tokens});
}

/// Grants a stage's rewards; its tokens go to the guild.
void grantStage(Player& p, Guild& guild, const AttrList& rewards) {
    // Splits the rewards: tokens go into the guild's pool, the rest to the player. It does not
    // announce the tokens; `claimTaskStage` does so afterwards.
    AttrList things;
    for (const AttrTriple& thing : rewards) {
        if (thing.is(E_OTHER_ATTR::LEAGUE_TOKEN)) {
            guild.theme.tokens += thing.num;
        } else {
            things.push_back(thing);
        }
    }
    if (!things.empty()) p.grant(things);
}

// Found by the stage number written in the row, not by position. The result refers into the table
// itself, so it outlives the call.
const AttrList& stageRewards(const std::vector<LeagueTaskAward>& awards, int stage) {
    const auto found = std::ranges::find(awards, stage, &LeagueTaskAward::stage);
    require(found != awards.end(), ResultCode::Failed);
    return found->rewards;
}

// Stages count from 1, so stage 1 reads index 0 and a list of three accepts 1 to 3. The check
// comes before the conversion to `size_t`, which would turn stage 0 into a huge index.
int64_t stageTarget(const std::vector<LeagueTaskStage>& stages, int stage) {
    require(stage >= 1 && stage <= std::ssize(stages), ResultCode::Failed);
    return stages[size_t(stage - 1)].target;
}

// Claims one stage of an own task, or of a theme task for any other kind. In both branches the
// reward row is found before the stage is marked, so a stage without one is refused with nothing
// recorded.
void claimTaskStage(Player& p, int kind, int taskId, int stage) {
    Guild& guild = ownGuild(p);
    requireWaitOver(p);
    ThemeState& theme = themeOf(p, guild);
    if (kind == kOwnKind) {
        OwnTasks& own = ownTasksOf(p, theme);
        const auto task = own.tasks.find(taskId);
        require(task != own.tasks.end(), ResultCode::Failed);
        const LeagueSelfTaskRow& row = LeagueSelfTaskConfig.at(taskId);
        // Its length tells which stage is next: with two taken, just stage 3 is accepted. A stage
        // skipped ahead to is refused with the same code as a repeated one.
        std::vector<int>& picked = task->second.picked_lv_list;
        // Own stages are taken one after another.
        require(stage == std::ssize(picked) + 1, LeagueCode::AlreadyClaimed);
        require(task->second.progress >= stageTarget(row.finish_list, stage), ResultCode::Failed);
        const AttrList& rewards = stageRewards(row.award, stage);
        picked.push_back(stage);
        grantStage(p, guild, rewards);
        p.push(cmd::LeagueTaskUpdate, {task->second});
    } else {
        const auto task = theme.tasks.find(taskId);
        require(task != theme.tasks.end(), ResultCode::Failed);
        const LeagueThemeDayTaskRow& row = LeagueThemeDayTaskConfig.at(taskId);
        // Creates an empty list for a member's first claim. Unlike own stages, these may be taken
        // in any order once the guild's progress has reached them.
        std::vector<int>& picked = task->second.picked[p.uid()];
        require(std::ranges::find(picked, stage) == picked.end(), LeagueCode::AlreadyClaimed);
        require(task->second.progress >= stageTarget(row.finish_list, stage), ResultCode::Failed);
        const AttrList& rewards = stageRewards(row.award_list, stage);
        picked.push_back(stage);
        grantStage(p, guild, rewards);
        tellThemeTask(p, guild, taskId);
    }
    tellTokens(p, guild);
}

// Counts one sign-in for the player and one for the guild. The own task's progress serves as the
// mark for today: it starts at 0 each game day, and any other value means the player has already
// signed in.
void signIn(Player& p) {
    Guild& guild = ownGuild(p);
    ThemeState& theme = themeOf(p, guild);
    OwnTasks& own = ownTasksOf(p, theme);
    const int self = LeagueThemeDayTaskConfig.at(kSignInTask).self_taskid;
    const auto task = own.tasks.find(self);
    require(task != own.tasks.end() && task->second.progress == 0, LeagueCode::AlreadyClaimed);
    task->second.progress = 1;
    p.push(cmd::LeagueTaskUpdate, {task->second});
    theme.tasks[kSignInTask].progress += 1;
    tellThemeTask(p, guild, kSignInTask);
}

/// What the player did counts towards the day's own tasks of that event, and their guild tasks.
void advanceTasks(Player& p, int event, int64_t amount) {
    // The caller may pass 0, as the charge hook does when no stamina was spent. Without a guild
    // nothing is counted.
    if (amount <= 0 || leagueOf(p) == 0) return;
    Guild* guild = findGuild(p.world, leagueOf(p));
    if (!guild) return;
    ThemeState& theme = themeOf(p, *guild);
    for (auto& [id, task] : ownTasksOf(p, theme).tasks) {
        const LeagueSelfTaskRow* row = LeagueSelfTaskConfig.find(id);
        if (!row || row->event != event) continue;
        // The same amount goes to both levels: 30 stamina spent adds 30 to the own task and 30 to
        // the guild's.
        task.progress += amount;
        p.push(cmd::LeagueTaskUpdate, {task});
        // Checked first because `[]` would otherwise add a task that is not one of today's.
        if (theme.tasks.contains(row->themeday_taskid)) {
            theme.tasks[row->themeday_taskid].progress += amount;
            tellThemeTask(p, *guild, row->themeday_taskid);
        }
    }
}

// The guild's tokens have to reach the award's number but are not spent, so every member can claim
// the same award once.
void claimTokenAward(Player& p, int awardId) {
    Guild& guild = ownGuild(p);
    requireWaitOver(p);
    ThemeState& theme = themeOf(p, guild);
    const LeagueTokenAwardRow& row = found(LeagueTokenAwardConfig.find(awardId), ResultCode::Failed);
    std::vector<int>& picked = theme.pickedTokens[p.uid()];
    require(std::ranges::find(picked, awardId) == picked.end(), LeagueCode::AlreadyClaimed);
    require(theme.tokens >= row.num, ResultCode::Failed);
    picked.push_back(awardId);
    p.grant(row.award_list);
    tellTokens(p, guild);
}

/// The members by their part in a theme task: the progress of its own task.
s2c_league_task_rank taskRanking(Player& p, int taskId) {
    Guild& guild = ownGuild(p);
    const LeagueThemeDayTaskRow& row = found(LeagueThemeDayTaskConfig.find(taskId), ResultCode::Failed);
    const ThemeState& theme = themeOf(p, guild);
    s2c_league_task_rank reply;
    for (Player* member : membersOf(p.world, guild.id)) {
        // Also renews a member who has not been seen today, so yesterday's progress cannot appear
        // in today's ranking.
        const OwnTasks& own = ownTasksOf(*member, theme);
        const auto task = own.tasks.find(row.self_taskid);
        // Members who have done nothing for the task are left out.
        if (task == own.tasks.end() || task->second.progress <= 0) continue;
        const PlayerHeadInfo head = headOf(*member);
        reply.rank_list.push_back({.player_id = member->uid(),
                                   .nick = head.name,
                                   .dh = head.dh,
                                   .value = task->second.progress,
                                   .avatar = head.avatar,
                                   .pendant = head.pendant,
                                   .title = head.title});
    }
    return reply;
}

// ---- Skills

void upgradeSkill(Player& p, int type) {
    // A type the player lacks starts from the table's level 0 row: type 3 begins at id 30000 and
    // is stored as 30001 after the first upgrade.
    const Guild& guild = ownGuild(p);
    std::vector<int>& skills = p.state<Membership>().skills;
    // Whole-number division strips the level from the id: 30002 / 10000 is 3.
    auto current = std::ranges::find_if(skills, [type](int id) { return id / 10000 == type; });
    const int id = current == skills.end() ? type * 10000 : *current;
    const LeagueSkillRow& row = found(LeagueSkillConfig.find(id), ResultCode::Failed);
    const LeagueLevelRow* level = LeagueConfig.find(leagueLevelOf(guild.exp));
    // Three things can cap a skill, all with one code: no table row for the guild's level, that
    // level's limit, or no next id. It stands before the charge, so a capped skill costs nothing.
    require(level && row.lv < level->skill_lv_limit && LeagueSkillConfig.contains(id + 1), LeagueCode::SkillCapped);
    p.charge(row.cost);
    if (current == skills.end()) {
        skills.push_back(id + 1);
    } else {
        *current = id + 1;
    }
}

// ---- Seeds: a guild with every job, members online and offline, an application and a log of every kind; a second,
// smaller guild; and the mid-game account without a guild, invited to both. Each rival joins as it is seeded, before
// the world places its castle, so that the castle carries its guild.

constexpr const char* kFirstGuild = "青云门";
constexpr const char* kSecondGuild = "天音寺";

// Creates the guild on the first call and finds it by name afterwards, so the rivals can be seeded
// in any order.
Guild& seededGuild(World& world, const std::string& name) {
    if (Guild* guild = findGuild(world, leagueNamed(world, name))) return *guild;
    const int64_t id = world.newId();
    Guild& guild = guildsOf(world).guilds[id];
    const bool first = name == kFirstGuild;
    guild = {.id = id,
             .name = name,
             .exp = first ? 52000 : 12000,
             .notice = first ? "同心同德，共登云路。每日捐献，不落一人。" : "清心寡欲，广结善缘。",
             // Applications to the seeded guilds wait for an answer.
             .condition = {.auto_ = 1},
             .theme = {.tokens = first ? 650 : 120},
             .giftScore = first ? 1200 : 0,
             .giftProgress = first ? 21000 : 0};
    return guild;
}

// Seeded lines arrive in the order of the rivals and not of time, so the log is sorted after each
// one. The stable sort leaves lines of the same second in the order they were added. Nothing is
// pushed.
void seedLog(World& world, Guild& guild, int id, std::vector<ContentParam> params, int64_t hoursAgo) {
    guild.log.push_back({.id = id, .param = std::move(params), .time = world.now() - hoursAgo * 3600});
    std::ranges::stable_sort(guild.log,
                             [](const rec_league_log& a, const rec_league_log& b) { return a.time < b.time; });
}

// Puts a rival into the guild directly, without the checks and pushes of `admit`. A leader gets
// the founding line, others the joining one, and a manager a promotion ten hours later: joined 190
// hours ago, promoted 180 hours ago.
void enrol(Player& member, Guild& guild, Job job, int64_t hoursAgo) {
    setLeague(member, guild.id);
    member.state<Membership>().job = int(job);
    World& world = member.world;
    if (job == Job::LEADER) return seedLog(world, guild, 1, {nameParam(member), textParam(guild.name)}, hoursAgo);
    seedLog(world, guild, 2, {nameParam(member)}, hoursAgo);
    if (job == Job::MANAGER) seedLog(world, guild, 12, {nameParam(member), textParam("长老")}, hoursAgo - 10);
}

// Declared here because the rivals' seeding calls it before its definition.
void nameSeededGifts(World& world);

// Rival numbers 1 to 5 fill the first guild, 6 and 7 the second, and any other number applies to
// the first.
void seedRivalMembership(Player& rival) {
    World& world = rival.world;
    Guild& first = seededGuild(world, kFirstGuild);
    switch (rival.account().rivalNumber) {
        case 1:
            enrol(rival, first, Job::LEADER, 200);
            // Runs once the leader is enrolled, since their name goes on the gifts.
            nameSeededGifts(world);
            seedLog(world, first, 5, {textParam("3")}, 30);
            seedLog(world, first, 14, {}, 20);
            break;
        case 2: enrol(rival, first, Job::MANAGER, 190); break;
        case 3:
            enrol(rival, first, Job::MANAGER, 180);
            seedLog(world, first, 16, {nameParam(rival), textParam("50")}, 19);
            break;
        case 4:
            enrol(rival, first, Job::FOLLOWER, 150);
            seedLog(world, first, 301, {nameParam(rival), textParam("魔界游魂"), textParam("灵石×2000")}, 6);
            break;
        case 5:
            enrol(rival, first, Job::FOLLOWER, 120);
            seedLog(world, first, 303, {nameParam(rival), textParam("魔界游魂"), nameParam(rival)}, 2);
            break;
        case 6: enrol(rival, seededGuild(world, kSecondGuild), Job::LEADER, 100); break;
        case 7: enrol(rival, seededGuild(world, kSecondGuild), Job::FOLLOWER, 90); break;
        default: first.applications[world.newId()] = rival.uid(); break;
    }
    // The leader and the first manager have been busy enough for a buff above the first.
    static constexpr std::array kActivity{0, 12, 10, 3};
    const int number = rival.account().rivalNumber;
    // The index is the rival number, so entry 0 is filler. Numbers beyond 3 keep the default
    // activity of 0.
    if (number > 0 && number < int(kActivity.size())) rival.state<Membership>().lastActive = kActivity[size_t(number)];
}

/// The mid-game account's member gifts come from the first guild's leader, whichever of the two is seeded last.
void nameSeededGifts(World& world) {
    // Called from both seeds. It returns while the account or the leader is still missing, so the
    // later call does the work.
    Player* demo = nullptr;
    Player* leader = nullptr;
    for (Player& each : world.playersToChange()) {
        if (each.account().name == World::kDemoAccount) demo = &each;
    }
    for (Player* member : membersOf(world, leagueNamed(world, kFirstGuild))) {
        if (jobOf(*member) == int(Job::LEADER)) leader = member;
    }
    if (!demo || !leader) return;
    for (auto& [id, box] : demo->state<GiftBoxes>().boxes) {
        const LeagueGiftRow* kind = LeagueGiftConfig.find(box.tid);
        // Names just gifts of type 1 that have no sender yet, so a second run changes nothing.
        if (!kind || kind->type != 1 || !box.player_name.empty()) continue;
        box.player_name = nameOf(*leader);
        box.player_dh = rankOf(*leader);
    }
    for (rec_league_gift_log& entry : demo->state<GiftBoxes>().log) {
        const LeagueGiftRow* kind = LeagueGiftConfig.find(entry.tid);
        if (kind && kind->type == 1 && !entry.player_name) {
            entry.player_name = nameOf(*leader);
            entry.player_dh = rankOf(*leader);
        }
    }
}

void seedInvitations(Player& demo) {
    Guilds& all = guildsOf(demo.world);
    for (const char* name : {kFirstGuild, kSecondGuild})
        all.invitations[demo.world.newId()] = {.guild = seededGuild(demo.world, name).id, .player = demo.uid()};
    // Gifts wait for the guild that the account joins: one from a member, one big gift, one that is nearly gone.
    constexpr int64_t kNearlyGone = 600;
    // No sender is passed, so the boxes start without a name and `nameSeededGifts` can fill it in.
    giveLeagueGift(demo, 2, {{E_CURRENCY_ATTR::SILVER, 20000}});
    giveLeagueGift(demo, 101, {{E_CURRENCY_ATTR::SILVER, 50000}});
    giveLeagueGift(demo, 1, {{E_CURRENCY_ATTR::SILVER, 5000}});
    auto& boxes = demo.state<GiftBoxes>().boxes;
    // Picks the box with the highest id. Its time plus the wait comes to now + 600, so it expires
    // 600 seconds after seeding.
    if (!boxes.empty()) boxes.rbegin()->second.time = demo.world.now() - LeagueRule::kQuitWait + kNearlyGone;
    nameSeededGifts(demo.world);
}

}  // namespace

// Matches the whole name exactly and gives 0 if there is none, which the search command passes on
// as its reply.
int64_t leagueNamed(World& world, std::string_view name) {
    for (const auto& [id, guild] : guildsOf(world).guilds) {
        if (guild.name == name) return id;
    }
    return 0;
}

std::string leagueNameOf(const World& world, int64_t id) {
    const Guild* guild = findGuild(world, id);
    return guild ? guild->name : std::string();
}

// In the order of guild ids, not of tokens; a caller that needs a ranking has to sort.
std::vector<LeagueTokens> leagueTokenStandings(World& world) {
    std::vector<LeagueTokens> standings;
    for (const auto& [id, guild] : guildsOf(world).guilds)
        standings.push_back({.id = id, .name = guild.name, .tokens = guild.theme.tokens});
    return standings;
}

// 0 tells a player without a guild from a member of any level the table starts with above it.
int ownLeagueLevel(Player& player) {
    const Guild* guild = findGuild(player.world, leagueOf(player));
    return guild ? leagueLevelOf(guild->exp) : 0;
}

int leagueJobOf(Player& player) {
    return jobOf(player);
}

int64_t lastLeagueQuitOf(Player& player) {
    return player.state<Membership>().lastQuit;
}

// Expired boxes are dropped before the limit is checked, so they take no room from a new one. If
// the player is still at the limit, the gift is lost without a log entry or push.
void giveLeagueGift(Player& member, int tid, const AttrList& contents, Player* sender) {
    GiftBoxes& held = member.state<GiftBoxes>();
    dropExpiredBoxes(member);
    if (std::ssize(held.boxes) >= systemParam<int>(LeagueRule::kGiftLimitParam)) return;
    LeagueGiftData box{.id = member.world.newId(), .tid = tid, .time = member.world.now()};
    if (sender) {
        box.player_name = nameOf(*sender);
        box.player_dh = rankOf(*sender);
    }
    for (const AttrTriple& thing : contents) box.award.push_back({int(thing.type), int(thing.subtype), thing.num});
    held.boxes[box.id] = box;
    // The log keeps its own copy, independent of the box. The sender's name is set there only when
    // one exists, which `nameSeededGifts` uses to find nameless entries.
    held.log.push_back({.tid = tid, .time = box.time, .player_dh = box.player_dh, .award = box.award});
    if (sender) held.log.back().player_name = box.player_name;
    if (held.log.size() > kGiftLogLength) held.log.erase(held.log.begin());
    // Starts from the guild's gift state and adds the new box alone, not the whole list.
    s2c_league_gift_update arrived = giftPush(member);
    arrived.gift_list = {box};
    member.push(cmd::LeagueGiftUpdate, arrived);
}

// Joins the handlers to their commands, and the game's events to contribution pushes and task
// progress.
FEATURE(League) {
    onSeed(Profile::Rival, seedRivalMembership);
    onSeed(Profile::MidGame, seedInvitations);
    onEvent<Granted>([](Player& p, const Granted& granted) { tellContribution(p, granted.things); });
    onEvent<Charged>([](Player& p, const Charged& charged) {
        tellContribution(p, charged.things);
        // One charge may hold several stamina entries; they are added up, so the tasks advance
        // once with the sum.
        int64_t stamina = 0;
        for (const AttrTriple& thing : charged.things) {
            if (thing.is(E_ROLE_RECOVER_ATTR::MANA)) stamina += thing.num;
        }
        advanceTasks(p, kStaminaEvent, stamina);
    });
    onEvent<DungeonCleared>([](Player& p, const DungeonCleared&) { advanceTasks(p, kSectionEvent, 1); });
    onEvent<AttendantChanged>([](Player& p, const AttendantChanged& changed) {
        if (changed.change == AttendantChange::Gained) advanceTasks(p, kRecruitEvent, 1);
    });
    onLogin([](Player& p) {
        // `themeData` would refuse a player without a guild, so the hook ends here for them.
        if (leagueOf(p) == 0) return;
        dropExpiredBoxes(p);
        s2c_league_gift_update held = giftPush(p);
        for (const auto& [id, box] : p.state<GiftBoxes>().boxes) held.gift_list.push_back(box);
        p.pushAfterReply(cmd::LeagueGiftUpdate, held);
        p.pushAfterReply(cmd::LeagueThemeData, themeData(p));
    });
    onDayChange([](Player& p) {
        // Offline members need nothing: their tasks are renewed the next time they are read.
        if (leagueOf(p) != 0 && p.isOnline()) p.push(cmd::LeagueThemeData, themeData(p));
    });

    on(cmd::LeagueData, [](Player& p, std::optional<int64_t> id) {
        // A missing id and 0 both mean the player's own guild.
        const int64_t wanted = id.value_or(0) == 0 ? leagueOf(p) : *id;
        require(wanted != 0, LeagueCode::NotInLeague);
        return guildRecord(p, found(findGuild(p.world, wanted), LeagueCode::NoSuchLeague));
    });
    on(cmd::LeagueCreate, E_SYSTEM_TYPE::LEAGUE, create);
    on(cmd::LeagueInvite, E_SYSTEM_TYPE::LEAGUE, invite);
    on(cmd::LeagueApprove, E_SYSTEM_TYPE::LEAGUE, approve);
    on(cmd::LeagueSetting, E_SYSTEM_TYPE::LEAGUE, changeSetting);
    on(cmd::LeagueAppoint, E_SYSTEM_TYPE::LEAGUE, appoint);
    on(cmd::LeagueAnnouncement, E_SYSTEM_TYPE::LEAGUE, changeNotice);
    on(cmd::LeagueJoin, E_SYSTEM_TYPE::LEAGUE, join);
    on(cmd::LeagueQuit, E_SYSTEM_TYPE::LEAGUE, quit);
    on(cmd::LeagueDonate, E_SYSTEM_TYPE::LEAGUE_DONATE, donate);
    on(cmd::LeagueMyData, ownRecord);
    on(cmd::LeagueList, ranking);
    // Gives no data back; the command serves to refuse when the guild does not exist.
    on(cmd::LeagueCondition, [](Player& p, int64_t id) { found(findGuild(p.world, id), LeagueCode::NoSuchLeague); });
    on(cmd::LeagueUndoApply, E_SYSTEM_TYPE::LEAGUE, undoApply);
    on(cmd::LeagueAnswerInvite, E_SYSTEM_TYPE::LEAGUE, answerInvite);
    on(cmd::LeagueUpdate, guildParts);
    on(cmd::LeaguePlayerUpdate, playerParts);
    on(cmd::LeagueLog, E_SYSTEM_TYPE::LEAGUE, [](Player& p) { return s2c_league_log{.log = ownGuild(p).log}; });
    on(cmd::LeagueSendWx, E_SYSTEM_TYPE::LEAGUE, saveContact);
    on(cmd::LeagueBroadCast, E_SYSTEM_TYPE::LEAGUE, announceContact);
    on(cmd::LeagueSearch,
       [](Player& p, const std::string& name) { return s2c_league_search{.league = leagueNamed(p.world, name)}; });
    on(cmd::LeagueSkills, [](Player& p) { return s2c_league_skills{.skills = p.state<Membership>().skills}; });
    on(cmd::LeagueShort, shortInfo);
    on(cmd::LeagueInviteBc, E_SYSTEM_TYPE::LEAGUE, recruit);
    on(cmd::LeagueGiftInfo, E_SYSTEM_TYPE::LEAGUE, giftInfo);
    on(cmd::LeagueOpenGift, E_SYSTEM_TYPE::LEAGUE, openGift);
    on(cmd::LeagueGiftLog, E_SYSTEM_TYPE::LEAGUE,
       [](Player& p) { return s2c_league_gift_log{.gift_log = p.state<GiftBoxes>().log}; });
    on(cmd::LeagueThemeData, E_SYSTEM_TYPE::LEAGUE, themeData);
    on(cmd::LeagueSkillUp, E_SYSTEM_TYPE::LEAGUESKILL, upgradeSkill);
    on(cmd::LeagueTaskRank, E_SYSTEM_TYPE::LEAGUE, taskRanking);
    on(cmd::LeagueTaskAward, E_SYSTEM_TYPE::LEAGUE, claimTaskStage);
    on(cmd::LeagueTokenAward, E_SYSTEM_TYPE::LEAGUE, claimTokenAward);
    on(cmd::LeagueTaskSignIn, E_SYSTEM_TYPE::LEAGUE, signIn);
}

}  // namespace server
