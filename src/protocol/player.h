#pragma once

#include <algorithm>
#include <string_view>

#include "protocol/Command.h"
#include "types/AttrTriple.h"
#include "types/CommType.h"
#include "types/GainSource.h"
#include "types/PlayerType.h"

// ---- Other players

/// What it takes to draw a player's head and name. A pendant or title of 0 is none.
struct PlayerHeadInfo {
    int64_t uid = 0;
    std::string name;
    int vip = 0;
    /// The cultivation rank.
    int dh = 0;
    int avatar = 0;
    int pendant = 0;
    int title = 0;
    FIELDS(uid, name, vip, dh, avatar, pendant, title)
};

/// What anyone may see of a player.
struct MirrorPlayer : PlayerHeadInfo {
    int sex = 0;
    int64_t power = 0;
    int castle_lv = 0;
    /// Empty without a guild.
    std::string league_name;
    int64_t ttl_prosperity = 0;
    int64_t reduce_prosperity = 0;
    FIELDS(uid, name, vip, dh, avatar, pendant, title, sex, power, castle_lv, league_name, ttl_prosperity,
           reduce_prosperity)
};

struct s2c_look_player {
    int code = 0;
    std::optional<MirrorPlayer> mirror_player = {};
    FIELDS(code, mirror_player)
};

// ---- The own player

/// The new, absolute value of a currency, counter or other player value.
struct AttrEntry {
    E_ROLE_ATTR_TYPE type{};
    int subtype = 0;
    int64_t value = 0;
    int64_t id = 0;
    /// Of a recovering counter, when it next recovers.
    int64_t time = 0;
    E_SOURCE source = E_SOURCE::INIT;
    FIELDS(type, subtype, value, id, time, source)

    AttrTriple thing() const { return {type, subtype, value}; }
};

/// An owned row of `RoleResConfig`.
struct ExteriorEntry {
    int id = 0;
    /// When it expires; absent, 0 or less for never.
    std::optional<int64_t> deadline = {};
    /// 1 while it is worn.
    int state = 0;
    FIELDS(id, deadline, state)
};

struct PlayerInfo {
    int64_t uid = 0;
    std::string player_name;
    int sex = Gender::Male;
    int64_t league = 0;
    std::vector<AttrEntry> attr;
    std::vector<ExteriorEntry> avatar;
    std::vector<ExteriorEntry> pendant;
    std::vector<ExteriorEntry> title;
    /// The figures.
    std::vector<ExteriorEntry> bust;
    /// The protagonist skins.
    std::vector<ExteriorEntry> fish_skin;
    std::vector<int> open_system_list;
    FIELDS(uid, player_name, sex, league, attr, avatar, pendant, title, bust, fish_skin, open_system_list)
};

struct s2c_player_info {
    PlayerInfo player_info;
    FIELDS(player_info)
};

struct s2c_update_player_attr {
    std::vector<AttrEntry> attr_list;
    FIELDS(attr_list)
};

enum class ExteriorOp { Add = 0, Set = 1, Remove = 2 };

struct s2c_exterior_change {
    E_ROLE_SHAPE_TYPE type{};
    ExteriorOp op{};
    std::vector<ExteriorEntry> value;
    FIELDS(type, op, value)
};

struct RedMark {
    E_PLAYER_RED_TYPE type{};
    /// 1 is on.
    int value = 0;
    FIELDS(type, value)
};

struct s2c_kv_info {
    int code = 0;
    std::vector<RedMark> info;
    FIELDS(code, info)
};

struct s2c_server_info {
    int code = 0;
    int64_t open_time = 0;
    FIELDS(code, open_time)
};

struct s2c_dh_worship {
    int code = 0;
    /// The ranks whose worship reward can be taken.
    std::vector<int> value;
    FIELDS(code, value)
};

struct s2c_is_god {
    int code = 0;
    bool flag = false;
    FIELDS(code, flag)
};

/// Announces gains that other pushes deliver; it changes no store.
struct s2c_gain_goods {
    E_SOURCE source = E_SOURCE::INIT;
    AttrList gain_list;
    FIELDS(source, gain_list)
};

using s2c_exterior_wear = CodeReply;
using s2c_rename = CodeReply;
using s2c_create_role = CodeReply;
using s2c_open_interface = CodeReply;
using s2c_act_exterior = CodeReply;
using s2c_pray = CodeReply;
using s2c_up_dh = CodeReply;
using s2c_get_worship = CodeReply;

namespace PlayerCode {
inline constexpr int AppearanceNotOwned = 11003001;
inline constexpr int NameLength = 11004001;
inline constexpr int NameNotAllowed = 11004002;
inline constexpr int NameTaken = 11004003;
inline constexpr int NameNotChinese = 11004004;
inline constexpr int AlreadyCreated = 11011001;
inline constexpr int LacksAttendant = 11015001;
inline constexpr int AppearanceOwned = 11015002;
inline constexpr int AlreadyPrayed = 11090001;
inline constexpr int RankConditionsUnmet = 11091001;
}  // namespace PlayerCode

/// A character that a new role's name may hold: a Chinese character (U+4E00 to U+9FFF), or an ASCII letter or digit.
bool isNameCharacter(char32_t character);
/// Whether a new name keeps to the rename's own rule: none of its bytes is ASCII (a Latin letter, a digit, a space or
/// punctuation). Full-width letters, digits and spaces and emoji pass, as Chinese characters do. The rename view stops
/// any other name with "common_only_chinese", and the server refuses it with `NameNotChinese` by this same rule; the
/// server's own limits (length, reserved words, a name nobody else has) hold for a rename as well.
bool isRenameText(std::string_view name);

namespace cmd {
/// Pushed after each login.
inline constexpr Command<s2c_player_info> PlayerInfo{11000};
inline constexpr Command<s2c_update_player_attr> UpdatePlayerAttr{11001};
/// {player id}
inline constexpr Command<s2c_look_player> LookPlayer{11002};
/// {kind, id, 1 to wear it or 0 to wear none}
inline constexpr Command<s2c_exterior_wear> ExteriorWear{11003};
/// {name}
inline constexpr Command<s2c_rename> Rename{11004};
inline constexpr Command<s2c_kv_info> KvInfo{11008};
inline constexpr Command<s2c_server_info> ServerInfo{11009};
/// {gender, name}
inline constexpr Command<s2c_create_role> CreateRole{11011};
/// {interface id}
inline constexpr Command<s2c_open_interface> OpenInterface{11013};
/// {attendant id, kind}
inline constexpr Command<s2c_act_exterior> ActExterior{11015};
inline constexpr Command<s2c_dh_worship> DhWorship{11016};
inline constexpr Command<s2c_is_god> IsGod{11081};
/// {prayer id}
inline constexpr Command<s2c_pray> Pray{11090};
inline constexpr Command<s2c_up_dh> UpDh{11091};
/// {rank id}
inline constexpr Command<s2c_get_worship> GetWorship{11092};
inline constexpr Command<s2c_exterior_change> ExteriorChange{11103};
inline constexpr Command<s2c_gain_goods> GainGoods{11111};
}  // namespace cmd
