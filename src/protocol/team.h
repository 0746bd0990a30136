#pragma once

#include "protocol/Command.h"
#include "protocol/deploy.h"
#include "types/TeamType.h"

/// Seats of a team: a mate entry's `state`. A seat without an entry is empty.
enum class E_TEAM_POS_STATE { MEMBER = 0, LEADER = 1, LOCKED = 2, EMPTY = 3 };

inline constexpr int kTeamSeats = 3;
/// How many teams a player may apply to at once.
inline constexpr int kMaxTeamApplications = 5;
/// How many players may wait to join one team, so that the leader's list of them goes in one push.
inline constexpr int kMostTeamApplicants = 50;
/// The refusal of an application to a team for which that many wait.
inline constexpr int kTeamApplicantsFull = 16010009;
/// How many teams may stand in the world at once, so that the list of them all goes in one reply.
inline constexpr int kMostTeams = 100;
/// The refusal of a new team while that many stand.
inline constexpr int kTooManyTeams = 16010008;
/// The `SystemParamConfig` row whose first triple is the cost of one hunt.
inline constexpr int kTeamCostParam = 218;
/// Where `reqTeamOpt` comes from.
inline constexpr int kJoinFromScreen = 0;
inline constexpr int kJoinFromChat = 1;
inline constexpr int kJoinFromInvitation = 2;

/// The leader of a listed team.
struct TeamLeaderInfo {
    int64_t id = 0;
    std::string nick;
    int64_t power = 0;
    int vip = 0;
    int dh = 0;
    int avatar = 101;
    int pendant = 0;
    FIELDS(id, nick, power, vip, dh, avatar, pendant)
};

/// A team being formed.
struct TeamListInfo {
    int64_t id = 0;
    E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM;
    /// A `WorldMonsterConfig` id; 0 for none.
    int target_id = 0;
    int target_lv = 0;
    int target_pos = 0;
    E_TEAM_STATE team_state = E_TEAM_STATE::MAKING;
    TeamLeaderInfo leader_info;
    /// On the wire 0 deletes the team; the client keeps the length of `member_list`.
    int m_num = 0;
    int max_num = kTeamSeats;
    std::vector<int64_t> member_list;
    int64_t ttl_power = 0;
    int is_apply = 0;
    FIELDS(id, type, target_id, target_lv, target_pos, team_state, leader_info, m_num, max_num, member_list, ttl_power,
           is_apply)
};

struct s2c_team_list {
    int code = 0;
    std::vector<TeamListInfo> list;
    FIELDS(code, list)
};

/// The head of a team mate.
struct TeamMateInfo {
    int64_t id = 0;
    std::string nick;
    int vip = 0;
    int dh = 0;
    /// The guild's name, "" without one.
    std::string lname;
    /// 1 shows the male figure, anything else the female one.
    int sex = 1;
    FIELDS(id, nick, vip, dh, lname, sex)
};

/// An occupied or locked seat.
struct TeamMateEntry {
    int pos = 0;
    E_TEAM_POS_STATE state = E_TEAM_POS_STATE::MEMBER;
    /// 2 for a leader who starts without paying.
    int is_ready = 0;
    /// 1 online, 0 offline: the other way round from friends.
    int is_online = 1;
    int64_t power = 0;
    /// The world troop put into the team, 0 for none.
    int queue_id = 0;
    TeamMateInfo mate_info;
    FIELDS(pos, state, is_ready, is_online, power, queue_id, mate_info)
};

/// The player's own team; `id` 0 when in none.
struct MyTeamInfo {
    int code = 0;
    int64_t id = 0;
    E_TEAM_TYPE type = E_TEAM_TYPE::SLG_TEAM;
    /// Seconds of the march to the target.
    int tar_time = 0;
    std::vector<TeamMateEntry> mate_list;
    int64_t leader_id = 0;
    int target_id = 0;
    int target_pos = 0;
    FIELDS(code, id, type, tar_time, mate_list, leader_id, target_id, target_pos)

    /// Worked out by the client: the own entry's `queue_id`.
    int my_queue_id = 0;
};

/// An application to the player's team. `is_online` reads as a friend's: 0 online.
struct TeamApplyEntry {
    int64_t id = 0;
    std::string nick;
    int vip = 0;
    int dh = 0;
    int avatar = 101;
    int pendant = 0;
    int64_t power = 0;
    std::optional<int> is_online;
    FIELDS(id, nick, vip, dh, avatar, pendant, power, is_online)
};

struct s2c_team_apply {
    int code = 0;
    std::vector<int64_t> del_list;
    std::vector<TeamApplyEntry> apply_list;
    FIELDS(code, del_list, apply_list)
};

struct s2c_team_invited {
    int code = 0;
    std::string invite_name;
    int64_t team_id = 0;
    FIELDS(code, invite_name, team_id)
};

struct s2c_team_mate_event {
    int code = 0;
    int64_t player_id = 0;
    std::string player_name;
    E_TEAM_MATE_EVENT type = E_TEAM_MATE_EVENT::QUIT;
    FIELDS(code, player_id, player_name, type)
};

struct s2c_team_dismiss {
    int code = 0;
    int64_t team_id = 0;
    FIELDS(code, team_id)
};

/// The troop of a team mate as the opponent-detail view reads it.
using LookTroopInfo = rec_fight_opponent;

namespace cmd {
/// {0}; also the push of changed teams
inline constexpr Command<s2c_team_list> TeamList{16000};
/// {kind}; also the push of the own team
inline constexpr Command<MyTeamInfo> MyTeam{16001};
/// A push: applications to the own team
inline constexpr Command<s2c_team_apply> TeamApplications{16002};
/// A push: an invitation
inline constexpr Command<s2c_team_invited> TeamInvited{16003};
/// A push: a mate was kicked, quit, or took the lead
inline constexpr Command<s2c_team_mate_event> TeamMateEvent{16004};
/// A push: a team was dismissed
inline constexpr Command<s2c_team_dismiss> TeamDismissed{16005};
/// {opt, team id, tile key or level}
inline constexpr Command<CodeReply> TeamOpt{16010};
/// {counted uids}
inline constexpr Command<CodeReply> TeamInvite{16011};
/// {uid}: 0 leaves, a mate's uid kicks
inline constexpr Command<CodeReply> TeamQuit{16012};
/// {applicant}
inline constexpr Command<CodeReply> TeamAgree{16013};
/// {applicant}: 0 rejects all
inline constexpr Command<CodeReply> TeamReject{16014};
/// {seat}: locks an empty seat, unlocks a locked one
inline constexpr Command<CodeReply> TeamLock{16015};
/// {from seat, to seat}
inline constexpr Command<CodeReply> TeamSwitchPos{16016};
/// {seat}
inline constexpr Command<LookTroopInfo> TeamLookFormation{16017};
/// {uid}
inline constexpr Command<CodeReply> TeamTransfer{16018};
/// {monster id, tile key}: 0, 0 clears
inline constexpr Command<CodeReply> TeamChangeTarget{16019};
/// {1 ready or 0, 1 to pay}
inline constexpr Command<CodeReply> TeamReady{16020};
/// {troop}
inline constexpr Command<CodeReply> TeamSelectTroop{16021};
/// {1 to pay}
inline constexpr Command<CodeReply> TeamBattle{16022};
/// {level}
inline constexpr Command<CodeReply> TeamChangeTargetLv{16023};
/// {text, channel}
inline constexpr Command<CodeReply> TeamShare{16052};
}  // namespace cmd
