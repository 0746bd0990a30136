#pragma once

#include <map>

#include "protocol/Command.h"
#include "protocol/ContentParam.h"
#include "protocol/talisman.h"
#include "types/AttrTriple.h"
#include "types/SlgType.h"

// The world map's commands and records: the player's own side (troops, castle, garrisons, favourites, incoming
// attacks), the objects of the world and their pushes, and the contest, invasion and treasure hunt.

/// Records of one kind by big grid, then by anchor tile: how both ends hold the world's objects.
template <class Record>
using SlgGridBuckets = std::map<int, std::map<int, Record>>;

/// The record at that anchor tile, or null; of any map of buckets that reads as `SlgGridBuckets` does.
template <class Buckets>
const typename Buckets::mapped_type::mapped_type* findInBuckets(const Buckets& buckets, int key) {
    const auto bucket = buckets.find(converGridKeyToBigGrid(key));
    if (bucket == buckets.end()) return nullptr;
    const auto record = bucket->second.find(key);
    return record == bucket->second.end() ? nullptr : &record->second;
}

/// An {id, value} pair of the world parameters.
struct SlgIdValue {
    int id = 0;
    int64_t value = 0;
    FIELDS(id, value)
};

/// The world parameters as they arrive; the client converts them into `SlgParams`.
struct s2c_slg_params {
    int code = 0;
    /// Bonuses in 1/10000.
    int64_t build_speed = 0;
    int64_t tech_speed = 0;
    int64_t expedition_speed = 0;
    int64_t loading = 0;
    /// Gathering bonus by resource; id 0 is silver.
    std::vector<SlgIdValue> collect_speed;
    std::vector<SlgIdValue> res_per_hour;
    std::vector<SlgIdValue> res_max;
    int build_queue = 0;
    int tech_queue = 0;
    int64_t build_free = 0;
    int64_t tech_free = 0;
    int soldier_lv = 0;
    int64_t soldier_max = 0;
    int equip_limit = 0;
    int64_t exp_min = 0;
    int att_renew = 0;
    FIELDS(code, build_speed, tech_speed, expedition_speed, loading, collect_speed, res_per_hour, res_max, build_queue,
           tech_queue, build_free, tech_free, soldier_lv, soldier_max, equip_limit, exp_min, att_renew)
};

/// The target of a march or gathering, a defender, an attacker.
struct UnitInfo {
    SLG_UNIT_TYPE opp_type = SLG_UNIT_TYPE::Empty;
    /// The mine's or monster's row; a castle's level; a fairy land's level × 10 + land.
    int id = 0;
    int pos = 0;
    std::string name;
    int dh = 0;
    int64_t player_id = 0;
    int64_t totle_prosperity = 0;
    int64_t reduce_prosperity = 0;
    FIELDS(opp_type, id, pos, name, dh, player_id, totle_prosperity, reduce_prosperity)
};

/// An attendant of a troop.
struct SlgTeamAtt {
    int att_id = 0;
    int64_t soldier_num = 0;
    FIELDS(att_id, soldier_num)
};

/// A talisman that a world-map troop carries.
struct SlgTeamTalisman {
    int64_t id = 0;
    int tid = 0;
    FIELDS(id, tid)
};

/// A march: its departure and arrival, and what it heads for.
struct LineState {
    double start_time = 0;
    double end_time = 0;
    UnitInfo opp_info;
    FIELDS(start_time, end_time, opp_info)
};

/// A gathering on a mine.
struct CollectState {
    int pos = 0;
    double start_time = 0;
    double end_time = 0;
    /// An hour's amount; 0 means the mine's own.
    int64_t speed = 0;
    /// What was held at the start.
    int64_t owns = 0;
    UnitInfo opp_info;
    FIELDS(pos, start_time, end_time, speed, owns, opp_info)
};

/// A troop as the server describes it; the client's march-queue record (`SlgTeam`) adds its countdowns.
struct SlgTeamInfo {
    int id = 0;
    SLG_TEAM_STATE state = SLG_TEAM_STATE::Idle;
    std::string name;
    int64_t power = 0;
    std::vector<SlgTeamAtt> att_queue;
    std::vector<SlgTeamTalisman> tal_info;
    std::vector<LineState> line_state;
    std::vector<CollectState> collect_state;
    /// Replaced by the client's totals.
    int64_t soldier_num = 0;
    int64_t max_soldier = 0;
    FIELDS(id, state, name, power, att_queue, tal_info, line_state, collect_state, soldier_num, max_soldier)
};
/// Whether the troop has attendants to go with: a march, a garrison and a group team's seat take none without. The
/// castle's panel refuses a garrison by it ("slg_help_tips5"), and the server every such request.
inline bool isManned(const SlgTeamInfo& troop) {
    return !troop.att_queue.empty();
}
/// Whether the troop may garrison a guild mate's castle: manned, and with soldiers (`soldier_num`, each attendant's
/// own up to its most). The castle's panel refuses one without ("slg_help_tips10"), and the server's garrison too.
inline bool mayGarrison(const SlgTeamInfo& troop) {
    return isManned(troop) && troop.soldier_num > 0;
}

/// My garrison in a guild member's castle.
struct SlgHelpInfo {
    int pos = 0;
    int64_t player_id = 0;
    FIELDS(pos, player_id)
};

/// A guild member garrisoning my castle.
struct SlgHelper {
    int64_t player_id = 0;
    std::string name;
    int dh = 0;
    SlgTeamInfo queue;
    FIELDS(player_id, name, dh, queue)
};

struct s2c_slg_my_map_info {
    int code = 0;
    int pos = 0;
    std::vector<SlgTeamInfo> queue;
    SlgHelpInfo help_info;
    std::vector<SlgHelper> helpers;
    FIELDS(code, pos, queue, help_info, helpers)
};

struct s2c_slg_team_update {
    int code = 0;
    std::vector<SlgTeamInfo> queue;
    FIELDS(code, queue)
};

struct s2c_slg_castle_pos {
    int code = 0;
    int pos = 0;
    FIELDS(code, pos)
};

struct s2c_slg_help_update {
    int code = 0;
    SlgHelpInfo help_info;
    std::vector<SlgHelper> helpers;
    FIELDS(code, help_info, helpers)
};

/// A speed-up or recall: what it cost.
struct s2c_slg_war_cost {
    int code = 0;
    int64_t used_gold = 0;
    FIELDS(code, used_gold)
};

struct s2c_slg_kill_info {
    int code = 0;
    std::vector<int> kill_ids;
    int lv = 0;
    FIELDS(code, kill_ids, lv)
};

/// An attack coming at the player.
struct SlgBeAckEntry {
    /// The attacked troop; 0 the castle, 10 my garrison, 100 the scripted attack.
    int id = 0;
    double ack_time = 0;
    double ack_start_time = 0;
    /// The soonest attacker of the marches heading there.
    UnitInfo unit_info;
    /// How many marches head there.
    int num = 1;
    FIELDS(id, ack_time, ack_start_time, unit_info, num)

    // Worked out on each tick.
    int nTime = 0;
    double nPassTime = 0;
    double fPassPerCent = 0;
};

struct s2c_slg_be_ack {
    int code = 0;
    std::vector<SlgBeAckEntry> info;
    FIELDS(code, info)
};

struct SlgEnemyPlayer {
    double ack_time = 0;
    int avator = 0;
    int pendant = 0;
    int title = 0;
    std::string name;
    int dh = 0;
    int castle_lv = 0;
    int pos = 0;
    FIELDS(ack_time, avator, pendant, title, name, dh, castle_lv, pos)
};

struct SlgEnemyMonster {
    double ack_time = 0;
    int id = 0;
    FIELDS(ack_time, id)
};

struct s2c_slg_be_ack_detail {
    int code = 0;
    std::vector<SlgEnemyPlayer> info;
    std::vector<SlgEnemyMonster> monster_info;
    FIELDS(code, info, monster_info)
};

/// A favourite tile.
struct FavoriteRecord {
    int pos = 0;
    std::string mark_name;
    int type = 0;
    SLG_UNIT_TYPE opp_type = SLG_UNIT_TYPE::Empty;
    int id = 0;
    FIELDS(pos, mark_name, type, opp_type, id)
};

struct s2c_slg_favorites {
    int code = 0;
    std::vector<FavoriteRecord> list;
    FIELDS(code, list)
};

struct s2c_slg_favorites_change {
    int code = 0;
    std::vector<int> del;
    std::vector<FavoriteRecord> list;
    FIELDS(code, del, list)
};

struct s2c_slg_castle_state {
    int code = 0;
    int op = 0;
    SLG_MY_CASTLE_STATE state = SLG_MY_CASTLE_STATE::NotInit;
    FIELDS(code, op, state)
};

struct s2c_slg_area {
    int code = 0;
    int area_now = 0;
    int area_max = 0;
    /// The areas whose total award the player has taken.
    std::vector<int> area_award_got;
    FIELDS(code, area_now, area_max, area_award_got)
};

struct s2c_slg_search {
    int code = 0;
    int pos = 0;
    FIELDS(code, pos)
};

struct s2c_slg_prosperity {
    int code = 0;
    int flag = 0;
    AttrList cost;
    int64_t totle_prosperity = 0;
    int64_t reduce_prosperity = 0;
    /// The price in gold and the prosperity that it restores.
    int64_t cost_gold = 0;
    int64_t add_num = 0;
    FIELDS(code, flag, cost, totle_prosperity, reduce_prosperity, cost_gold, add_num)
};

/// The player's sprite spent today, against which the world's drops fall off.
struct s2c_slg_sprite {
    int code = 0;
    int64_t num = 0;
    FIELDS(code, num)
};

/// When a precious mine or a timed monster leaves the map.
struct s2c_slg_end_time {
    int code = 0;
    double end_time = 0;
    FIELDS(code, end_time)
};

/// A fairy land as its info panel shows it.
struct s2c_slg_cave_land {
    int code = 0;
    int64_t league_id = 0;
    std::string league_name;
    int64_t def_league_id = 0;
    int conquered_num = 0;
    /// The code of the timing text.
    int state = 0;
    int ack_num = 0;
    int def_num = 0;
    FIELDS(code, league_id, league_name, def_league_id, conquered_num, state, ack_num, def_num)
};

/// An attendant of a troop in a report.
struct ReportAttendant {
    int att_id = 0;
    FIELDS(att_id)
};

/// A troop (a line-up with its soldiers) as the war and spy reports carry it.
struct ReportTroop {
    std::string name;
    int64_t power = 0;
    std::optional<int64_t> soldier_num = {};
    int64_t max_soldier = 0;
    int dam_level = 0;
    int resist_level = 0;
    /// By line-up position.
    std::vector<ReportAttendant> att_queue = {};
    std::vector<TalismanWireRecord> tal_info = {};
    /// Above 0: the troop's halo counts.
    int restain_open = 0;
    FIELDS(name, power, soldier_num, max_soldier, dam_level, resist_level, att_queue, tal_info, restain_open)
};

/// One side of a battle of a war report: 1 the attacker, 2 the defender.
struct WarSideRecord {
    int battle_part = 0;
    std::vector<ReportTroop> queue = {};
    int64_t soldier_dec = 0;
    std::optional<int64_t> bat_recover = {};
    /// Soldiers regained through technology; the wire spells it so.
    std::optional<int64_t> revover_tech = {};
    FIELDS(battle_part, queue, soldier_dec, bat_recover, revover_tech)
};

/// A battle of a war report; 0 as its replay means none, and the report leaves it out.
struct WarBattleRecord {
    int64_t bat_replay_id = 0;
    /// 1: the attacker won.
    int bat_result = 0;
    std::vector<WarSideRecord> soldier_info = {};
    FIELDS(bat_replay_id, bat_result, soldier_info)

    /// Filled from `soldier_info` when the report arrives: 1 the attacker's side, 2 the defender's.
    std::map<int, WarSideRecord> soldiersByPart = {};
};

/// A world-map war report (31111); an `id` of 0 means that it is gone.
struct s2c_slg_war_report {
    int code = 0;
    int64_t id = 0;
    int type = 0;
    int64_t time = 0;
    /// The owner's side: 1 it attacked, 2 it defended.
    int bat_report_part = 1;
    /// 1: the attacker won.
    int bat_result = 0;
    UnitInfo ack_unit;
    UnitInfo def_unit;
    int64_t ack_prosperity_add = 0;
    int64_t def_prosperity_dec = 0;
    /// What the attacker took; resources are of kind `RESOURCE` by resource id.
    AttrList awards = {};
    std::vector<WarBattleRecord> battle_list = {};
    FIELDS(code, id, type, time, bat_report_part, bat_result, ack_unit, def_unit, ack_prosperity_add,
           def_prosperity_dec, awards, battle_list)
};

/// A name among a spied target's defenders.
struct SpyGuider {
    std::string name;
    FIELDS(name)
};

/// A resource that a spied target holds.
struct SpyResource {
    int id = 0;
    int64_t num = 0;
    FIELDS(id, num)
};

/// What a spy saw at a target (31110); an `id` of 0 means that the report is gone.
struct s2c_slg_spy_report {
    int code = 0;
    int64_t id = 0;
    int64_t time = 0;
    std::string league_name;
    UnitInfo unit_info;
    std::vector<SpyGuider> guider_info = {};
    std::vector<ReportTroop> def_queue = {};
    std::vector<SpyResource> resource_info = {};
    FIELDS(code, id, time, league_name, unit_info, guider_info, def_queue, resource_info)
};

// ---- The world's objects

struct WorldMineRecord {
    int pos = 0;
    int npc_id = 0;
    /// The occupant, 0 for none.
    int64_t player_id = 0;
    std::string name;
    int dh = 0;
    FIELDS(pos, npc_id, player_id, name, dh)

    int objSize = 1;
    bool bPrivate = false;
    /// A private mine that the info panel has already sent a troop at.
    bool bPrivateAllReadyBeAck = false;
};

struct WorldMonsterRecord {
    int pos = 0;
    int npc_id = 0;
    int64_t left_hp = 0;
    double end_time = 0;
    FIELDS(pos, npc_id, left_hp, end_time)

    int objSize = 1;
    bool bPrivate = false;
};

struct WorldCastleRecord {
    int pos = 0;
    int64_t player_id = 0;
    int64_t league_id = 0;
    std::string name;
    int lv = 1;
    int safe_state = 0;
    int64_t totle_prosperity = 0;
    int64_t reduce_prosperity = 0;
    int dh = 0;
    int help_pos = 0;
    int be_helps = 0;
    FIELDS(pos, player_id, league_id, name, lv, safe_state, totle_prosperity, reduce_prosperity, dh, help_pos, be_helps)

    bool bPrivate = false;
};

struct WorldCollectRecord {
    int pos = 0;
    int64_t player_id = 0;
    int64_t league_id = 0;
    std::string name;
    int soldier_lv = 0;
    double start_time = 0;
    double end_time = 0;
    FIELDS(pos, player_id, league_id, name, soldier_lv, start_time, end_time)

    bool bPrivate = false;
};

/// The soldiers of one troop on a march line.
struct WorldLineSoldier {
    std::string name;
    int64_t soldier_num = 0;
    int soldier_lv = 0;
    std::vector<int> att_tids;
    FIELDS(name, soldier_num, soldier_lv, att_tids)
};

struct WorldLineRecord {
    int64_t id = 0;
    /// On the wire tile key × 10 + footprint; the cache splits them once.
    int start_pos = 0;
    int end_pos = 0;
    double start_time = 0;
    double end_time = 0;
    SLG_WORLD_LINE_STATE state = SLG_WORLD_LINE_STATE::Atk;
    int line_type = 0;
    int mon_id = 0;
    int64_t player_id = 0;
    std::vector<WorldLineSoldier> soldier_info;
    FIELDS(id, start_pos, end_pos, start_time, end_time, state, line_type, mon_id, player_id, soldier_info)

    int start_size = 0;
    int end_size = 0;
    bool bPrivate = false;
    bool converted = false;
};

struct WorldCaveRecord {
    int pos = 0;
    int npc_id = 0;
    int lv = 1;
    int64_t left_hp = 0;
    int64_t total_hp = 0;
    FIELDS(pos, npc_id, lv, left_hp, total_hp)

    int objSize = 1;
};

/// The castle at `start_pos` garrisons the castle at `end_pos`.
struct LeagueHelpLine {
    int start_pos = 0;
    int end_pos = 0;
    FIELDS(start_pos, end_pos)
};

/// What stands in the big grids asked for.
struct s2c_slg_map_info {
    int code = 0;
    std::vector<WorldMineRecord> mine_info;
    std::vector<WorldMonsterRecord> monster_info;
    std::vector<WorldCollectRecord> collect_info;
    std::vector<WorldCastleRecord> castle_info;
    std::vector<WorldLineRecord> line_info;
    std::vector<WorldCaveRecord> fairy_land_info;
    FIELDS(code, mine_info, monster_info, collect_info, castle_info, line_info, fairy_land_info)
};

struct s2c_slg_monster_change {
    std::vector<int> bat_del_monster;
    std::vector<int> del_monster;
    std::vector<WorldMonsterRecord> monster_info;
    FIELDS(bat_del_monster, del_monster, monster_info)
};

struct s2c_slg_collect_change {
    std::vector<int> del_collect;
    std::vector<WorldCollectRecord> collect_info;
    FIELDS(del_collect, collect_info)
};

struct s2c_slg_castle_change {
    std::vector<int> del_castle;
    std::vector<WorldCastleRecord> castle_info;
    FIELDS(del_castle, castle_info)
};

struct s2c_slg_line_change {
    std::vector<int64_t> bat_del_line;
    std::vector<int64_t> del_line;
    std::vector<WorldLineRecord> line_info;
    FIELDS(bat_del_line, del_line, line_info)
};

struct s2c_slg_cave_change {
    std::vector<WorldCaveRecord> fairy_land_info;
    FIELDS(fairy_land_info)
};

struct s2c_slg_mine_change {
    std::vector<int> del_mine;
    std::vector<WorldMineRecord> mine_info;
    FIELDS(del_mine, mine_info)
};

struct s2c_slg_cave_hurt {
    int pos = 0;
    int64_t value = 0;
    FIELDS(pos, value)
};

struct s2c_slg_help_lines {
    int code = 0;
    std::vector<LeagueHelpLine> info;
    FIELDS(code, info)
};

struct s2c_slg_help_lines_change {
    std::vector<LeagueHelpLine> add_info;
    std::vector<LeagueHelpLine> del_info;
    FIELDS(add_info, del_info)
};

struct s2c_slg_private_objects {
    std::vector<WorldMineRecord> mine_info;
    std::vector<WorldMonsterRecord> monster_info;
    std::vector<WorldCollectRecord> collect_info;
    std::vector<WorldCastleRecord> castle_info;
    std::vector<WorldLineRecord> line_info;
    FIELDS(mine_info, monster_info, collect_info, castle_info, line_info)
};

struct s2c_slg_private_removed {
    std::vector<int> mine_info;
    std::vector<int> monster_info;
    std::vector<int> collect_info;
    std::vector<int> castle_info;
    std::vector<int64_t> line_info;
    std::vector<int64_t> bat_line_info;
    FIELDS(mine_info, monster_info, collect_info, castle_info, line_info, bat_line_info)
};

/// The minimap: castles and fairy lands by tile.
struct SlgTinyMapCastle {
    int pos = 0;
    int64_t player_id = 0;
    int64_t league_id = 0;
    FIELDS(pos, player_id, league_id)
};

struct s2c_slg_tiny_map {
    int code = 0;
    std::vector<SlgTinyMapCastle> castle_info;
    std::vector<WorldCaveRecord> fairy_land_info;
    FIELDS(code, castle_info, fairy_land_info)
};

// ---- Contest, invasion, treasure

struct s2c_slg_cave_state {
    int code = 0;
    int round = 1;
    SLG_CAVE_OPEN_STATE fl_state = SLG_CAVE_OPEN_STATE::NotOpen;
    std::vector<int> open_list;
    FIELDS(code, round, fl_state, open_list)
};

/// A conqueror of a fairy land's last fight.
struct SlgCaveConqueror {
    /// The place, 1 to 3.
    int id = 0;
    std::string player_name;
    int dh = 1;
    /// 1 male.
    int sex = 1;
    /// Above 0 once I have liked this conqueror.
    int liked = 0;
    int64_t liked_num = 0;
    int avatar = 0;
    int pendant = 0;
    FIELDS(id, player_name, dh, sex, liked, liked_num, avatar, pendant)
};

/// A fairy land as the contest views show it (31301, and the conquerors of 31303).
struct SlgCaveInfo {
    int id = 0;
    int fl_level = 1;
    /// The holding guild, 0 for none.
    int64_t league_id = 0;
    std::string league_name;
    /// The guild defending it in the current fight, 0 for none.
    int64_t def_league_id = 0;
    /// The code of its opening-time text.
    int state = 0;
    int conquered_num = 0;
    std::vector<SlgCaveConqueror> conquerors;
    FIELDS(id, fl_level, league_id, league_name, def_league_id, state, conquered_num, conquerors)
};

struct s2c_slg_cave_lands {
    int code = 0;
    std::vector<SlgCaveInfo> fairy_land_info;
    FIELDS(code, fairy_land_info)
};

/// My share of a fairy land.
struct SlgCavePlayer {
    int id = 0;
    /// My rank for the land's output; 0 none, −1 a share without a rank.
    int last_conqueror_id = 0;
    int levy_num = 0;
    int fl_level = 1;
    FIELDS(id, last_conqueror_id, levy_num, fl_level)
};

struct s2c_slg_cave_my_info {
    int code = 0;
    int tdy_liked = 0;
    std::vector<SlgCavePlayer> fairy_land_player;
    FIELDS(code, tdy_liked, fairy_land_player)
};

struct s2c_slg_cave_levy {
    int code = 0;
    SlgCavePlayer fairy_land_player;
    AttrList awards;
    FIELDS(code, fairy_land_player, awards)
};

struct s2c_slg_cave_like {
    int code = 0;
    int id = 0;
    int conqueror_id = 0;
    int tdy_liked = 0;
    FIELDS(code, id, conqueror_id, tdy_liked)
};

struct SlgCaveSupplyEntry {
    int id = 0;
    int bought = 0;
    FIELDS(id, bought)
};

struct s2c_slg_cave_supply {
    int code = 0;
    int id = 0;
    std::vector<SlgCaveSupplyEntry> supply_list;
    FIELDS(code, id, supply_list)
};

/// A line of the contest log: a `LanguageConfig` text and its values.
struct s2c_slg_cave_log {
    int lan_id = 0;
    std::vector<Value> content_list;
    FIELDS(lan_id, content_list)
};

struct s2c_slg_activity {
    int code = 0;
    SLG_ACT_TYPE type = SLG_ACT_TYPE::NONE;
    SLG_ACT_STATE state = SLG_ACT_STATE::NOT_OPEN;
    int round = 0;
    FIELDS(code, type, state, round)
};

/// A guild member in the devil invasion.
struct SlgInvadeMember {
    int64_t player_id = 0;
    std::string name;
    int dh = 0;
    int avator = 0;
    int pendant = 0;
    int title = 0;
    SLG_MON_INVADE_STATE di_state = SLG_MON_INVADE_STATE::NOTACT;
    int monster_id = 0;
    int def_num = 0;
    int pos = 0;
    FIELDS(player_id, name, dh, avator, pendant, title, di_state, monster_id, def_num, pos)
};

struct s2c_slg_invade {
    int code = 0;
    int round = 0;
    int finish_round = -1;
    int flag = 0;
    double next_time = 0;
    SLG_MON_INVADE_STATE di_state = SLG_MON_INVADE_STATE::FAIl0;
    std::vector<SlgInvadeMember> member_list;
    FIELDS(code, round, finish_round, flag, next_time, di_state, member_list)
};

/// A guild member's standing in the invasion: the rounds defended and the score.
struct SlgInvadeRankEntry {
    int64_t player_id = 0;
    std::string name;
    int dh = 0;
    int round = 0;
    int64_t score = 0;
    FIELDS(player_id, name, dh, round, score)
};

struct s2c_slg_invade_rank {
    int code = 0;
    std::vector<SlgInvadeRankEntry> rank_info;
    FIELDS(code, rank_info)
};

/// A line of the invasion's log: a `LanguageConfig` template with its parameters.
struct SlgInvadeLogEntry {
    int lan_id = 0;
    std::vector<ContentParam> params;
    int64_t time = 0;
    FIELDS(lan_id, params, time)
};

struct s2c_slg_invade_log {
    int code = 0;
    std::vector<SlgInvadeLogEntry> log_info;
    FIELDS(code, log_info)
};

struct s2c_slg_treasure_map {
    int code = 0;
    int op = 0;
    TREASURE_MAP_ITEM_TYPE type = TREASURE_MAP_ITEM_TYPE::LOW;
    int pos = 0;
    int tips_times = 0;
    int state = 0;
    FIELDS(code, op, type, pos, tips_times, state)
};

/// A reward of a treasure event; a card is an attendant's, which turns to chips when the player has it.
struct SlgTreasureAward {
    E_ROLE_ATTR_TYPE type{};
    int tid = 0;
    int64_t num = 0;
    bool isCard = false;
    bool isHave = false;
    FIELDS(type, tid, num, isCard, isHave)
};

struct s2c_slg_treasure_event {
    int code = 0;
    int op = 0;
    int event_id = 0;
    int question_id = 0;
    std::vector<SlgTreasureAward> awards;
    FIELDS(code, op, event_id, question_id, awards)
};

struct s2c_slg_treasure_box {
    int code = 0;
    AttrList awards;
    FIELDS(code, awards)
};

struct s2c_slg_map_treasure_box {
    int code = 0;
    int used_num = 0;
    AttrList awards;
    FIELDS(code, used_num, awards)
};

struct SlgAreaCount {
    int area_id = 0;
    int num = 0;
    FIELDS(area_id, num)
};

struct s2c_slg_spec_num {
    int code = 0;
    std::vector<SlgAreaCount> spec_monster;
    std::vector<SlgAreaCount> spec_mine;
    std::vector<int> monster_list;
    FIELDS(code, spec_monster, spec_mine, monster_list)
};

struct s2c_slg_luopan {
    int code = 0;
    int mine_times = 0;
    int monster_times = 0;
    int pos = 0;
    FIELDS(code, mine_times, monster_times, pos)
};

/// The scripted new-player objects.
struct s2c_slg_private_result {
    int code = 0;
    int pos = 0;
    FIELDS(code, pos)
};

namespace SlgCode {
/// A march on a monster above what the player's killed level lets a troop attack.
inline constexpr int MonsterTooStrong = 31101004;
/// A lone march on a group monster, which a group team hunts.
inline constexpr int GroupMonster = 31101006;
/// A spy on a tile where no object of the world map stands, or on the player's own private object.
inline constexpr int NoSpyTarget = 31106001;
/// A spy whose report box holds only reports that may not go, the locked ones.
inline constexpr int ReportBoxIsFull = 31106002;
}  // namespace SlgCode

namespace cmd {
/// {0}
inline constexpr Command<s2c_slg_params> WorldParams{31025};
/// {0 ask the price, 1 buy}
inline constexpr Command<s2c_slg_prosperity> SlgBuyProsperity{31026};
/// {0}
inline constexpr Command<s2c_slg_sprite> SlgSpriteNum{31027};
/// {0}; pushed too
inline constexpr Command<s2c_slg_my_map_info> SlgMyMapInfo{31100};
/// {tile, troop}
inline constexpr Command<CodeReply> SlgWar{31101};
/// {troop}
inline constexpr Command<s2c_slg_war_cost> SlgWarSpeedUp{31102};
/// {troop}
inline constexpr Command<s2c_slg_war_cost> SlgWarBackNow{31103};
/// {castle tile, owner}; {0, owner} recalls
inline constexpr Command<CodeReply> SlgHelpLeague{31104};
/// {player}
inline constexpr Command<CodeReply> SlgKickHelpLeague{31105};
/// {tile}
inline constexpr Command<CodeReply> SlgSpy{31106};
/// {report, 0 from a mail, 1 from a link}
inline constexpr Command<s2c_slg_spy_report> SlgSpyReport{31110};
/// {0}
inline constexpr Command<s2c_slg_kill_info> SlgMonKillInfo{31107};
/// {0}
inline constexpr Command<s2c_slg_tiny_map> SlgTinyMap{31108};
/// {flag}
inline constexpr Command<CodeReply> SlgSetDefQueue{31109};
/// {report, source}
inline constexpr Command<s2c_slg_war_report> SlgBattleReport{31111};
/// {tile}
inline constexpr Command<CodeReply> SlgMoveCastle{31112};
/// {0}
inline constexpr Command<s2c_slg_help_lines> SlgLeagueHelpLines{31113};
inline constexpr Command<s2c_slg_help_lines_change> SlgLeagueHelpLinesChange{31114};
inline constexpr Command<s2c_slg_team_update> SlgTeamUpdate{31120};
inline constexpr Command<s2c_slg_castle_pos> SlgCastlePos{31121};
inline constexpr Command<s2c_slg_help_update> SlgHelpUpdate{31122};
/// {0}; pushed too
inline constexpr Command<s2c_slg_be_ack> SlgBeAck{31123};
/// {attacked troop}
inline constexpr Command<s2c_slg_be_ack_detail> SlgBeAckDetail{31124};
inline constexpr Command<NoReply> SlgTreasureBoxNew{31130};
/// {0}
inline constexpr Command<s2c_slg_treasure_box> SlgTreasureBox{31131};
/// {0}
inline constexpr Command<CodeReply> SlgTreasureBoxGain{31132};
/// {0}
inline constexpr Command<s2c_slg_favorites> SlgFavorites{31140};
/// {tile, 0 add 1 delete 2 edit, name, type}
inline constexpr Command<CodeReply> SlgAddFavorite{31141};
inline constexpr Command<s2c_slg_favorites_change> SlgFavoritesChange{31142};
/// {kind, sub-kind, level}
inline constexpr Command<s2c_slg_search> SlgWorldSearch{31145};
/// {0 query, 1 rebuild, 2 place}
inline constexpr Command<s2c_slg_castle_state> SlgWorldPosState{31149};
inline constexpr Command<s2c_slg_area> SlgArea{31151};
/// {op}
inline constexpr Command<s2c_slg_treasure_map> SlgTreasureMap{31160};
/// {op}
inline constexpr Command<s2c_slg_treasure_event> SlgTreasureEvent{31161};
/// {tile or 0}
inline constexpr Command<s2c_slg_map_treasure_box> SlgMapTreasureBox{31162};
/// {count, big grids}
inline constexpr Command<s2c_slg_map_info> SlgMapInfo{31200};
inline constexpr Command<s2c_slg_monster_change> SlgMonsterChange{31201};
inline constexpr Command<s2c_slg_collect_change> SlgCollectChange{31202};
inline constexpr Command<s2c_slg_castle_change> SlgCastleChange{31203};
inline constexpr Command<s2c_slg_line_change> SlgLineChange{31204};
inline constexpr Command<s2c_slg_cave_change> SlgCaveChange{31205};
inline constexpr Command<s2c_slg_mine_change> SlgMineChange{31206};
inline constexpr Command<s2c_slg_cave_hurt> SlgCaveHurt{31207};
/// {tile of a precious mine}
inline constexpr Command<s2c_slg_end_time> SlgPreciousMine{31220};
/// {0}; pushed too
inline constexpr Command<s2c_slg_spec_num> SlgWorldSpecNum{31221};
/// {tile of a located or treasure monster}
inline constexpr Command<s2c_slg_end_time> SlgMonsterTime{31222};
/// {0}; pushed too
inline constexpr Command<s2c_slg_luopan> SlgLuoPanInfo{31223};
/// {0 for a mine, else the monster}
inline constexpr Command<s2c_slg_luopan> SlgUseLuoPan{31224};
/// {0}; pushed too
inline constexpr Command<s2c_slg_activity> SlgActivity{31250};
inline constexpr Command<s2c_slg_private_objects> SlgPrivateObjects{31260};
/// {guide step, kind}
inline constexpr Command<CodeReply> SlgInitPrivate{31261};
/// {troop, kind, tile}
inline constexpr Command<CodeReply> SlgAckPrivate{31262};
/// {0 begin, 1 end}
inline constexpr Command<CodeReply> SlgPrivateBeAck{31263};
inline constexpr Command<s2c_slg_team_update> SlgNewbieTeamUpdate{31264};
inline constexpr Command<s2c_slg_private_removed> SlgPrivateRemoved{31265};
/// {0}; pushed too
inline constexpr Command<s2c_slg_cave_state> SlgCaveState{31300};
/// {0}
inline constexpr Command<s2c_slg_cave_lands> SlgCaveDetail{31301};
/// {land, conqueror}
inline constexpr Command<s2c_slg_cave_like> SlgCaveLike{31302};
/// {0}
inline constexpr Command<s2c_slg_cave_lands> SlgCaveConquerors{31303};
/// {land}
inline constexpr Command<s2c_slg_cave_land> SlgCaveLand{31320};
/// {land}
inline constexpr Command<s2c_slg_cave_supply> SlgCaveSupplyInfo{31321};
/// {land, supply}
inline constexpr Command<CodeReply> SlgCaveSupply{31322};
inline constexpr Command<s2c_slg_cave_log> SlgCaveLog{31323};
/// {0}
inline constexpr Command<s2c_slg_cave_my_info> SlgCaveMyInfo{31350};
/// {land}
inline constexpr Command<s2c_slg_cave_levy> SlgCaveCollect{31351};
/// {0}
inline constexpr Command<s2c_slg_invade> SlgInvade{31400};
/// {0}
inline constexpr Command<s2c_slg_invade_rank> SlgInvadeRank{31401};
/// {0}
inline constexpr Command<s2c_slg_invade_log> SlgInvadeLog{31402};
/// {channel, tile}
inline constexpr Command<CodeReply> SlgFavoriteShare{12008};
/// {channel, mail}
inline constexpr Command<CodeReply> SlgShareReport{12007};
}  // namespace cmd
