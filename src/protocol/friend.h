#pragma once

#include "protocol/Command.h"
#include "protocol/chat_entry.h"

/// FRIEND has added the player, MY_FRIEND has been added by the player.
enum class E_FRIEND_STATE { FRIEND = 0, MY_FRIEND = 1, FRIEND_TO_EACH_OTHER = 2, BLOCK = 3, OTHER = 4 };
enum class E_ONLINE_STATE { ONLINE = 0, NOT_ONLINE = 1, SEVEN_DAY_NOT_ONLINE = 2 };
/// What has become of a friend's blessing of today.
enum class BlessingState { Collected = 0, Waiting = 1, None = 2 };

inline constexpr int kMaxFriends = 100;
inline constexpr int kMaxBlocked = 30;
inline constexpr int kDailyBlessings = 10;

/// The player's relation to another.
struct FriendEntry {
    static constexpr int kRemove = 2;

    int op = 0;
    int64_t player_id = 0;
    std::string name;
    E_FRIEND_STATE state = E_FRIEND_STATE::OTHER;
    int avatar = 101;
    int pendant = 0;
    int title = 0;
    int dh = 100;
    int vip = 0;
    int64_t power = 0;
    E_ONLINE_STATE is_online = E_ONLINE_STATE::NOT_ONLINE;
    /// The last private message that the player has read.
    int64_t msg_id = -1;
    /// The newest one first.
    std::vector<ChatEntry> msg;
    int64_t league = 0;
    int intimate = 0;
    BlessingState is_gpray = BlessingState::Waiting;
    /// 1 while the player may bless this friend.
    int is_pray = 1;
    int dup = 0;
    int sex = 1;
    FIELDS(op, player_id, name, state, avatar, pendant, title, dh, vip, power, is_online, msg_id, msg, league, intimate,
           is_gpray, is_pray, dup, sex)
};

struct s2c_friend_list {
    std::vector<FriendEntry> info;
    std::vector<int64_t> update_id;
    /// The blessings collected today.
    int pray = 0;
    FIELDS(info, update_id, pray)
};

struct s2c_friend_update {
    std::vector<FriendEntry> info;
    FIELDS(info)
};

struct RecommendedPlayer {
    int64_t player_id = 0;
    std::string name;
    int vip = 0;
    int dh = 0;
    int avatar = 0;
    int pendant = 0;
    int title = 0;
    E_ONLINE_STATE is_online = E_ONLINE_STATE::NOT_ONLINE;
    FIELDS(player_id, name, vip, dh, avatar, pendant, title, is_online)
};

struct s2c_friend_recommend {
    std::vector<RecommendedPlayer> list_info;
    FIELDS(list_info)
};

struct s2c_name_search {
    /// 0 when nobody has that name.
    int64_t player_id = 0;
    FIELDS(player_id)
};

namespace FriendCode {
inline constexpr int ListIsFull = 24003001;
inline constexpr int BlockedByThem = 24003002;
inline constexpr int BlockListIsFull = 24002001;
inline constexpr int NobodyToBless = 24005001;
inline constexpr int NoBlessing = 24006001;
inline constexpr int EnoughBlessings = 24006002;
}  // namespace FriendCode

namespace cmd {
inline constexpr Command<s2c_name_search> NameSearch{11017};
inline constexpr Command<s2c_friend_list> FriendList{24000};
inline constexpr Command<s2c_friend_update> FriendUpdate{24001};
inline constexpr Command<CodeReply> FriendBlock{24002};
inline constexpr Command<CodeReply> FriendAdd{24003};
inline constexpr Command<CodeReply> FriendDelete{24004};
inline constexpr Command<CodeReply> FriendBless{24005};
inline constexpr Command<CodeReply> FriendCollectBless{24006};
inline constexpr Command<s2c_friend_recommend> FriendRecommend{24014};
}  // namespace cmd
