#pragma once

// A fight as the server computed it: both sides, their cards and talismans, and every round with its attacks, hits
// and buff operations. Sides are `EBatSide` numbers: 1 is side a (the attacker, drawn at the bottom), 2 side b.
// Parameter texts hold pairs "key=value" joined by ";".

#include <memory>
#include <optional>

#include "protocol/Command.h"
#include "protocol/comment.h"

/// A side's owner and its totals.
struct rec_bat_side {
    /// `EBatAttendType`.
    int type = 1;
    /// The player's uid, or the monster's id.
    int64_t attend_id = 0;
    std::string attend_name;
    /// The cultivation rank; 0 for monsters.
    int dh = 0;
    int avatar = 0;
    int pendant = 0;
    /// The leader figure's model; 0 stands for the default one.
    int lead = 0;
    int64_t force = 0;
    int64_t attack = 0;
    int64_t def = 0;
    int64_t mgc_def = 0;
    int64_t hp = 0;
    int64_t max_hp = 0;
    int fury = 0;
    int max_fury = 100;
    /// The upper hand: the side with more strikes first.
    int priority = 0;
    FIELDS(type, attend_id, attend_name, dh, avatar, pendant, lead, force, attack, def, mgc_def, hp, max_hp, fury,
           max_fury, priority)
};

/// An attendant card; a boss's one card carries every skill of the boss.
struct rec_bat_card {
    int atd_tid = 0;
    int quality = 1;
    int star_lv = 1;
    int breach = 0;
    int race = 1;
    int lv = 1;
    int skill_lv = 0;
    std::vector<int> skill_id = {};
    /// 0 for the default look.
    int skin_id = 0;
    FIELDS(atd_tid, quality, star_lv, breach, race, lv, skill_lv, skill_id, skin_id)
};

/// A talisman; `master` 0 marks the main one, drawn in the fury slot.
struct rec_bat_talisman {
    int tal_tid = 0;
    int master = 1;
    int lv = 1;
    int skill_id = 0;
    /// Its star, which picks its look.
    int step = 1;
    std::vector<int> sym_ids = {};
    FIELDS(tal_tid, master, lv, skill_id, step, sym_ids)
};

/// A buff put on, renewed, taken off or only announced; hurts and heals change HP by `damage`.
struct rec_bat_buff {
    int buff_tid = 0;
    int buff_part = 0;
    /// `BuffOp`.
    int op = 2;
    /// `EBatDamageType`.
    int damage_type = 3;
    int64_t damage = 0;
    int64_t absorb = 0;
    int last_round = 0;
    std::string param;
    FIELDS(buff_tid, buff_part, op, damage_type, damage, absorb, last_round, param)
};

/// What a buff operation does.
enum class BuffOp { REMOVE = 1, ADD = 2, REPLACE = 3, ANNOUNCE = 4 };

/// A hit of a skill, in the order that its presentation strikes.
struct rec_bat_hit {
    int damage_part = 0;
    /// `EBatDamageType`.
    int damage_type = 1;
    int64_t damage = 0;
    /// `EDamageResult`.
    int damage_res = 1;
    int64_t absorb = 0;
    std::string param;
    std::vector<rec_bat_buff> sin_buff_settle = {};
    FIELDS(damage_part, damage_type, damage, damage_res, absorb, param, sin_buff_settle)
};

/// A side's fury after a strike.
struct rec_bat_fury {
    int change_part = 0;
    int value = 0;
    FIELDS(change_part, value)
};

/// One side's attack. The follow-up, extra, leader and talisman attacks have the same form, and their own four lists
/// stay empty.
struct rec_bat_attack {
    int attend_part = 0;
    /// 0 for the other side; the attacker's own side for a heal or a shield.
    int suffer_part = 0;
    int atd_id = 0;
    /// 0 when the card does not strike and only its leader and talisman attacks follow.
    int skill_id = 0;
    std::string param;
    std::vector<rec_bat_hit> dam_list = {};
    std::vector<rec_bat_buff> pre_buff_settle = {};
    std::vector<rec_bat_buff> buff_settle = {};
    std::vector<rec_bat_fury> fury_change = {};
    std::vector<rec_bat_attack> multi_skill = {};
    std::vector<rec_bat_attack> double_dam = {};
    std::vector<rec_bat_attack> lead_ack = {};
    std::vector<rec_bat_attack> talisman_settle = {};
    int64_t a_hp = 0;
    int64_t b_hp = 0;
    FIELDS(attend_part, suffer_part, atd_id, skill_id, param, dam_list, pre_buff_settle, buff_settle, fury_change,
           multi_skill, double_dam, lead_ack, talisman_settle, a_hp, b_hp)
};

struct rec_bat_round {
    std::vector<rec_bat_buff> buff_settle = {};
    std::vector<rec_bat_attack> dam_settle = {};
    int64_t a_hp = 0;
    int64_t b_hp = 0;
    FIELDS(buff_settle, dam_settle, a_hp, b_hp)
};

struct rec_bat_award {
    int type = 0;
    int subtype = 0;
    int64_t value = 0;
    FIELDS(type, subtype, value)
};

/// Experience that an attendant gained; `old_exp` is counted from level 1.
struct rec_bat_exp {
    int att_id = 0;
    int lv = 1;
    int64_t old_exp = 0;
    int64_t add_exp = 0;
    FIELDS(att_id, lv, old_exp, add_exp)
};

/// The line-up rules and the fight's entry parameters of a fight that the client set up; it never travels.
struct BattleDeployData;

/// A fight. A record that the client builds before the fight has no rounds, no result and no rewards.
struct BattleReport {
    std::optional<int64_t> id;
    std::optional<int> scene_id;
    /// 1 when side a won.
    std::optional<int> result;
    std::vector<rec_bat_award> award = {};
    std::string param;
    std::vector<rec_bat_exp> att_exp_changes = {};
    Value soldier_reduce;
    int64_t a_left_hp = 1;
    int64_t a_lose_hp = 0;
    int64_t b_left_hp = 1;
    int64_t b_lose_hp = 0;
    /// 0 when the fight was asked for skipped; absent in replays.
    std::optional<int> use_quick_item;
    rec_bat_side a_bat_info;
    rec_bat_side b_bat_info;
    std::vector<rec_bat_card> a_atd_info = {};
    std::vector<rec_bat_card> b_atd_info = {};
    std::vector<rec_bat_talisman> a_ts_info = {};
    std::vector<rec_bat_talisman> b_ts_info = {};
    std::vector<rec_bat_round> round_info = {};
    FIELDS(id, scene_id, result, award, param, att_exp_changes, soldier_reduce, a_left_hp, a_lose_hp, b_left_hp,
           b_lose_hp, use_quick_item, a_bat_info, b_bat_info, a_atd_info, b_atd_info, a_ts_info, b_ts_info, round_info)

    /// Only in a record that the client built.
    std::shared_ptr<BattleDeployData> deployData;
};

/// Keys of the parameter texts.
namespace BatParamKey {
/// The record's: the arena rank before and after the fight.
inline constexpr std::string_view old_rank = "old_rank";
inline constexpr std::string_view new_rank = "new_rank";
/// An attack's: "swap,replaced", the `BatAttExConfig` row that comes in and the card that it replaces.
inline constexpr std::string_view ex_att_id = "ex_att_id";
/// An attack's, in a boss fight: the skill whose card flies out.
inline constexpr std::string_view ori_skillid = "ori_skillid";
/// A hit's: 1 when the attacker's halo restrains the side hit, 2 when the side hit restrains the attacker.
inline constexpr std::string_view retraint = "retraint";
/// A buff operation's: the side's new upper hand.
inline constexpr std::string_view uphand_change = "uphand_change";
}  // namespace BatParamKey

/// The heads of a dungeon's comments, or one comment whole, for the barrage.
struct s2c_battle_comments {
    int code = 0;
    std::vector<rec_comment> content = {};
    FIELDS(code, content)
};

/// A replay (17000): the battle, alone in its list.
struct s2c_battle_replay {
    int code = 0;
    std::vector<BattleReport> battle = {};
    FIELDS(code, battle)
};

namespace cmd {
/// {battle id, 1 when the battle reached the player by sharing, else 0}: a replay, asked for by other features.
inline constexpr Command<s2c_battle_replay> BattleReplay{17000};
/// A fight just fought.
inline constexpr Command<BattleReport> BattleFight{17001};
/// {0} when a battle is left; results held for the battle's end follow.
inline constexpr Command<CodeReply> BattleLeave{17003};
/// {0, scene}: the comment heads of a dungeon.
inline constexpr Command<s2c_battle_comments> BattleCommentShorts{12104};
/// {0, scene, comment}: one comment.
inline constexpr Command<s2c_battle_comments> BattleCommentDetail{12105};
}  // namespace cmd
