#pragma once

// The guild (named league throughout): its record, members, applications and invitations, the player's own place in
// it, the log, skills, gift boxes and theme-day tasks. Lending attendants is in `league_help.h`; the guild's gathering
// place for the castle-move item is the world's `SlgTinyMap` (31108) asked with 1.
//
// The wire's flags are inverted in places: `is_online` 0 is online, `is_can_apply` and `is_apply` 0 mean yes. An
// absent `job` reads as the leader's, so both ends always send it.

#include <optional>

#include "engine/core/Value.h"
#include "protocol/Command.h"
#include "protocol/ContentParam.h"
#include "types/LeagueType.h"

/// One member of a guild.
struct rec_league_member {
    std::optional<int64_t> player_id = {};
    int lv = 1;
    std::string name;
    int dh = 1;
    int job = 1;
    int buff_id = 0;
    int64_t devote = 0;
    int64_t adevote = 0;
    int64_t active = 0;
    /// 0 online, 1 offline.
    int is_online = 1;
    int64_t login_time = 0;
    int avatar = 0;
    int pendant = 0;
    /// 1 male, 2 female.
    int sex = 1;
    std::optional<int64_t> ss_power = {};
    int vip = 0;
    FIELDS(player_id, lv, name, dh, job, buff_id, devote, adevote, active, is_online, login_time, avatar, pendant, sex,
           ss_power, vip)
};

/// One player's application to join a guild, as the guild sees it.
struct rec_league_apply {
    int64_t id = 1;
    std::optional<int64_t> player_id = {};
    int lv = 1;
    std::string name;
    int dh = 1;
    int64_t power = 1;
    FIELDS(id, player_id, lv, name, dh, power)
};

/// Who may join without being accepted: the lowest cultivation rank and power, and whether the guild admits those who
/// meet them at once (`auto` on the wire).
struct rec_league_condition {
    int dh = 0;
    int64_t power = 0;
    int auto_ = 0;
    FIELDS(dh, power, auto_)
};

/// A guild in the ranking list, or an invitation to one (`id` is then the invitation's).
struct rec_league_list_entry {
    int64_t id = 0;
    int64_t leagueId = 0;
    std::string name = "联盟名字";
    int64_t exp = 0;
    int num = 1;
    /// 0: the player may apply.
    int is_can_apply = 0;
    /// 0: the player's application to it is pending.
    int is_apply = 1;
    FIELDS(id, leagueId, name, exp, num, is_can_apply, is_apply)
};

/// One of the player's own pending applications.
struct rec_league_my_apply {
    int64_t id = 0;
    int64_t leagueId = 0;
    FIELDS(id, leagueId)
};

/// The guild record (27000).
struct s2c_league_info {
    int code = 0;
    int64_t id = 0;
    std::string name = "联盟名字xxx";
    int64_t exp = 0;
    std::string notice = "联盟宣言xxx";
    std::vector<rec_league_member> member = {};
    std::vector<rec_league_apply> apply = {};
    std::vector<rec_league_list_entry> invitas = {};
    rec_league_condition condition = {};
    FIELDS(code, id, name, exp, notice, member, apply, invitas, condition)
};

/// The player's own place in a guild (27010); `id` 0 is none.
struct s2c_league_my_data {
    int code = 0;
    std::optional<int64_t> id = {};
    std::optional<std::string> name = {};
    std::vector<rec_league_my_apply> apply = {};
    std::vector<rec_league_list_entry> invitas = {};
    std::vector<Value> task = {};
    std::optional<int> is_donate = {};
    int job = 1;
    int64_t devote = 0;
    int64_t adevote = 0;
    int64_t active = 0;
    std::string leader_wechat;
    int64_t last_active_num = 0;
    FIELDS(code, id, name, apply, invitas, task, is_donate, job, devote, adevote, active, leader_wechat,
           last_active_num)
};

struct s2c_league_list {
    int code = 0;
    std::vector<rec_league_list_entry> list = {};
    FIELDS(code, list)
};

struct s2c_league_create {
    int code = 0;
    int64_t id = 0;
    FIELDS(code, id)
};

struct s2c_league_join {
    int code = 0;
    int64_t apply_id = 0;
    FIELDS(code, apply_id)
};

/// Which parts changed (27015 of the guild, 27016 of the player's own data): `E_LEAGUE_UPDATE_ID` values.
struct s2c_league_changed {
    std::vector<int> id = {};
    FIELDS(id)
};

/// The guild's parts that were asked for (27017); `ids_list` is what was asked, added on arrival.
struct s2c_league_update {
    int code = 0;
    std::optional<std::string> notice = {};
    std::optional<int64_t> exp = {};
    std::vector<rec_league_member> member = {};
    std::vector<rec_league_apply> apply = {};
    std::vector<rec_league_list_entry> invitas = {};
    rec_league_condition con = {};
    FIELDS(code, notice, exp, member, apply, invitas, con)
    std::vector<int> ids_list = {};
};

/// The player's own parts that were asked for (27018); `ids_list` is what was asked, added on arrival.
struct s2c_league_player_update {
    int code = 0;
    int64_t leagueId = 0;
    std::vector<Value> task = {};
    int64_t donate = 0;
    int64_t adonate = 0;
    int64_t active = 0;
    std::vector<rec_league_my_apply> apply = {};
    std::vector<rec_league_list_entry> invitas = {};
    FIELDS(code, leagueId, task, donate, adonate, active, apply, invitas)
    std::vector<int> ids_list = {};
};

/// One line of the guild's log; `id` is its row of `LeagueLogConfig`.
struct rec_league_log {
    std::optional<int> id = {};
    std::optional<std::vector<ContentParam>> param = {};
    int64_t time = 0;
    FIELDS(id, param, time)
};

struct s2c_league_log {
    int code = 0;
    std::vector<rec_league_log> log = {};
    FIELDS(code, log)
};

/// A new log line, pushed to every member (27020).
struct s2c_league_new_log {
    rec_league_log log = {};
    FIELDS(log)
};

struct s2c_league_search {
    int code = 0;
    int64_t league = 0;
    FIELDS(code, league)
};

struct s2c_league_skills {
    int code = 0;
    std::vector<int> skills = {};
    FIELDS(code, skills)
};

/// A guild's leader as others see them.
struct rec_league_leader {
    int64_t id = 0;
    std::string nick;
    int dh = 0;
    int avatar = 0;
    int pendant = 0;
    int title = 0;
    FIELDS(id, nick, dh, avatar, pendant, title)
};

/// Any guild as a stranger sees it (27060); `id` 0 is no such guild.
struct LeagueShortInfo {
    int code = 0;
    int64_t id = 0;
    std::string name;
    int64_t exp = 0;
    int member_num = 0;
    std::string notice;
    rec_league_condition condition = {};
    rec_league_leader leader_info = {};
    int64_t apply_id = 0;
    FIELDS(code, id, name, exp, member_num, notice, condition, leader_info, apply_id)
};

/// A thing in a gift box.
struct rec_league_award {
    int type = 0;
    int tid = 0;
    int64_t num = 0;
    FIELDS(type, tid, num)
};

/// A held gift box; `time` is its arrival, 0 for one that never expires.
struct LeagueGiftData {
    int64_t id = 0;
    int tid = 0;
    int64_t time = 0;
    std::string player_name;
    int player_dh = 0;
    std::vector<rec_league_award> award = {};
    FIELDS(id, tid, time, player_name, player_dh, award)
};

struct s2c_league_gift_info {
    int code = 0;
    int64_t last_quit_time = 0;
    int main_gift_id = 0;
    int64_t gift_score = 0;
    int64_t gift_progress = 0;
    std::vector<LeagueGiftData> gift_list = {};
    FIELDS(code, last_quit_time, main_gift_id, gift_score, gift_progress, gift_list)
};

/// Gift boxes that arrived or went (27121).
struct s2c_league_gift_update {
    int main_gift_id = 0;
    int64_t gift_score = 0;
    int64_t gift_progress = 0;
    std::vector<LeagueGiftData> gift_list = {};
    std::vector<int64_t> del_list = {};
    FIELDS(main_gift_id, gift_score, gift_progress, gift_list, del_list)
};

/// A gift that reached the guild, for the gift log.
struct rec_league_gift_log {
    int tid = 0;
    int64_t time = 0;
    std::optional<std::string> player_name = {};
    int player_dh = 0;
    std::vector<rec_league_award> award = {};
    FIELDS(tid, time, player_name, player_dh, award)
};

struct s2c_league_gift_log {
    int code = 0;
    std::vector<rec_league_gift_log> gift_log = {};
    FIELDS(code, gift_log)
};

/// A theme-day task: the count reached and the stages (from 1) claimed. `type` 1 is the player's own task.
struct LeagueTaskData {
    int task_id = 0;
    int64_t progress = 0;
    std::vector<int> picked_lv_list = {};
    int type = 0;
    FIELDS(task_id, progress, picked_lv_list, type)
};

struct s2c_league_theme_data {
    int code = 0;
    int theme_dayid = 0;
    int64_t token_num = 0;
    std::vector<int> pick_token_list = {};
    std::vector<LeagueTaskData> league_tasklist = {};
    std::vector<LeagueTaskData> league_self_tasklist = {};
    FIELDS(code, theme_dayid, token_num, pick_token_list, league_tasklist, league_self_tasklist)
};

struct s2c_league_task_update {
    LeagueTaskData task = {};
    FIELDS(task)
};

struct s2c_league_token {
    int64_t token_num = 0;
    FIELDS(token_num)
};

/// A member's standing in a theme task; `dh` may be absent, `title` 0 is none.
struct rec_league_task_rank {
    int64_t player_id = 0;
    std::string nick;
    std::optional<int> dh = {};
    int64_t value = 0;
    int avatar = 0;
    int pendant = 0;
    int title = 0;
    FIELDS(player_id, nick, dh, value, avatar, pendant, title)
};

struct s2c_league_task_rank {
    int code = 0;
    std::vector<rec_league_task_rank> rank_list = {};
    FIELDS(code, rank_list)
};

/// What both ends name by number.
namespace LeagueRule {
/// Guilds in the ranking list asked for.
inline constexpr int kListSize = 50;
/// Seconds after leaving a guild before gifts and task claims open again; also a gift box's life.
inline constexpr int64_t kQuitWait = 86400;
inline constexpr int kCreateCostParam = 13;
inline constexpr int kRankChoicesParam = 18;
inline constexpr int kPowerChoicesParam = 19;
inline constexpr int kGiftLimitParam = 162;
inline constexpr int kContactAwardParam = 251;
/// 27003 and 27014: accept or reject.
inline constexpr int kAccept = 0;
inline constexpr int kReject = 1;
}  // namespace LeagueRule

namespace LeagueCode {
inline constexpr int NotInLeague = 27000001;
inline constexpr int AlreadyInLeague = 27001001;
inline constexpr int NameTaken = 27001002;
inline constexpr int NameLength = 27001003;
inline constexpr int NoRight = 27003001;
inline constexpr int LeagueFull = 27003002;
inline constexpr int NoSuchApply = 27003003;
inline constexpr int NoSuchMember = 27005001;
inline constexpr int LeaderCannotQuit = 27008001;
inline constexpr int AlreadyDonated = 27009001;
inline constexpr int NoSuchLeague = 27007001;
inline constexpr int AlreadyApplied = 27007002;
inline constexpr int ConditionUnmet = 27007003;
/// The guild has as many applications waiting as it keeps.
inline constexpr int ApplicationsFull = 27007004;
/// The player waits on as many guilds as one may.
inline constexpr int TooManyApplications = 27007005;
inline constexpr int NoSuchInvite = 27014001;
inline constexpr int SkillCapped = 27029001;
inline constexpr int WaitAfterQuit = 27134001;
inline constexpr int NoSuchGift = 27122001;
inline constexpr int AlreadyClaimed = 27134002;
}  // namespace LeagueCode

namespace cmd {
/// {guild id, 0 for the own}
inline constexpr Command<s2c_league_info> LeagueData{27000};
/// {name}
inline constexpr Command<s2c_league_create> LeagueCreate{27001};
/// {count, player ids}
inline constexpr Command<CodeReply> LeagueInvite{27002};
/// {count, application ids, 0 accept or 1 reject}
inline constexpr Command<CodeReply> LeagueApprove{27003};
/// {lowest rank, lowest power, 0 or 1 for admitting at once}
inline constexpr Command<CodeReply> LeagueSetting{27004};
/// {player id, 1 promote, 2 demote, 3 expel, or 0 to make a manager the leader}
inline constexpr Command<CodeReply> LeagueAppoint{27005};
/// {text}
inline constexpr Command<CodeReply> LeagueAnnouncement{27006};
/// {guild id}
inline constexpr Command<s2c_league_join> LeagueJoin{27007};
/// {0}
inline constexpr Command<CodeReply> LeagueQuit{27008};
/// {donation tier}
inline constexpr Command<CodeReply> LeagueDonate{27009};
/// {0}
inline constexpr Command<s2c_league_my_data> LeagueMyData{27010};
/// {number of guilds}
inline constexpr Command<s2c_league_list> LeagueList{27011};
/// {guild id}
inline constexpr Command<CodeReply> LeagueCondition{27012};
/// {application id}
inline constexpr Command<CodeReply> LeagueUndoApply{27013};
/// {invitation id, 0 accept or 1 reject}
inline constexpr Command<CodeReply> LeagueAnswerInvite{27014};
/// Pushed: parts of the guild changed.
inline constexpr Command<s2c_league_changed> LeagueChanged{27015};
/// Pushed: parts of the player's own data changed.
inline constexpr Command<s2c_league_changed> LeagueMineChanged{27016};
/// {count, part ids}
inline constexpr Command<s2c_league_update> LeagueUpdate{27017};
/// {count, part ids}
inline constexpr Command<s2c_league_player_update> LeaguePlayerUpdate{27018};
/// {0}
inline constexpr Command<s2c_league_log> LeagueLog{27019};
/// Pushed to every member.
inline constexpr Command<s2c_league_new_log> LeagueNewLog{27020};
/// {contact id}
inline constexpr Command<CodeReply> LeagueSendWx{27022};
/// {contact id}
inline constexpr Command<CodeReply> LeagueBroadCast{27023};
/// {name}
inline constexpr Command<s2c_league_search> LeagueSearch{27027};
/// {skill type}
inline constexpr Command<CodeReply> LeagueSkillUp{27029};
/// {0}
inline constexpr Command<s2c_league_skills> LeagueSkills{27030};
/// {guild id}
inline constexpr Command<LeagueShortInfo> LeagueShort{27060};
/// {text}
inline constexpr Command<CodeReply> LeagueInviteBc{27061};
/// {0}
inline constexpr Command<s2c_league_gift_info> LeagueGiftInfo{27120};
/// Pushed: boxes arrived or went.
inline constexpr Command<s2c_league_gift_update> LeagueGiftUpdate{27121};
/// {box id, 0 for all}
inline constexpr Command<CodeReply> LeagueOpenGift{27122};
/// {0}
inline constexpr Command<s2c_league_gift_log> LeagueGiftLog{27123};
/// {0}; also pushed at login and at the day change.
inline constexpr Command<s2c_league_theme_data> LeagueThemeData{27130};
/// {theme task id}
inline constexpr Command<s2c_league_task_rank> LeagueTaskRank{27131};
/// Pushed: one task changed.
inline constexpr Command<s2c_league_task_update> LeagueTaskUpdate{27132};
/// Pushed: the token count.
inline constexpr Command<s2c_league_token> LeagueTokenUpdate{27133};
/// {1 own or 2 theme task, task id, stage from 1}
inline constexpr Command<CodeReply> LeagueTaskAward{27134};
/// {token award id}
inline constexpr Command<CodeReply> LeagueTokenAward{27135};
/// {0}
inline constexpr Command<CodeReply> LeagueTaskSignIn{27136};
}  // namespace cmd
