#pragma once

#include "protocol/Command.h"

// ---- Progress and moon boxes

/// One dungeon's progress as the server keeps it.
struct rec_mystery_info {
    int id = 0;
    /// Moons won, 0 to 3.
    int score = 0;
    /// Above 0: passed.
    int thru = 0;
    /// The positions (from 1) of the achieved pass conditions.
    std::vector<int> score_detail = {};
    FIELDS(id, score, thru, score_detail)
};

/// The reply and push of 32001. The wire spells `runing_id`.
struct s2c_mystery_short_info {
    int code = 0;
    /// 0: none running.
    int runing_id = 0;
    std::vector<rec_mystery_info> list = {};
    FIELDS(code, runing_id, list)
};

struct s2c_mystery_moon_box {
    int code = 0;
    std::vector<int> got_list = {};
    FIELDS(code, got_list)
};

// ---- A dungeon's state

/// A non-player entity as the server knows it.
struct DupEntityState {
    int64_t logic_id = 0;
    /// 0: it stands; otherwise it is gone, and 2 marks a monster killed in the dungeon.
    int dis_miss = 0;
    int x = 0;
    int y = 0;
    /// The node it blocks; 0 none.
    int block = 0;
    FIELDS(logic_id, dis_miss, x, y, block)
};

/// A player's figure in the dungeon.
struct DupPlayerState {
    int64_t player_id = 0;
    /// 0: the dungeon's entry node.
    int pos = 0;
    /// The state effect; 0 none.
    int state = 0;
    int state_left_step = 0;
    /// The entities following the figure; only in 32102.
    std::vector<int64_t> followers = {};
    FIELDS(player_id, pos, state, state_left_step, followers)
};

/// A dungeon-only item held.
struct MysteryItemData {
    int id = 0;
    int num = 0;
    FIELDS(id, num)
    bool operator==(const MysteryItemData&) const = default;
};

struct rec_mystery_kill {
    int64_t logic_id = 0;
    /// 0 to 3.
    int star = 0;
    FIELDS(logic_id, star)
};

struct rec_mystery_ins_res {
    int64_t logic_id = 0;
    int res = 0;
    FIELDS(logic_id, res)
};

/// The reply of 32102: the server's whole state of the running dungeon.
struct MysteryDupState {
    int code = 0;
    /// 0: no state, and the reply is ignored.
    int id = 0;
    int last_pos = 0;
    int soldier_num = 0;
    int ttl_soldier = 0;
    int left_count = 0;
    std::vector<int> passed_pos = {};
    /// In the order saved.
    std::vector<int64_t> key_ins_list = {};
    std::vector<int64_t> got_award = {};
    std::vector<rec_mystery_kill> killed_monster = {};
    std::vector<DupEntityState> entity_list = {};
    std::vector<int> block_list = {};
    std::vector<rec_mystery_ins_res> ins_res_list = {};
    std::vector<DupPlayerState> players = {};
    std::vector<int64_t> runed_logic = {};
    /// Every process that has ever run to its end, for replays.
    std::vector<int64_t> runed_logic_his = {};
    std::vector<int64_t> running_logic = {};
    std::vector<MysteryItemData> items = {};
    FIELDS(code, id, last_pos, soldier_num, ttl_soldier, left_count, passed_pos, key_ins_list, got_award,
           killed_monster, entity_list, block_list, ins_res_list, players, runed_logic, runed_logic_his, running_logic,
           items)
};

// ---- Pushes and instance replies

struct s2c_mystery_soldier_num {
    int code = 0;
    int soldier_num = 0;
    FIELDS(code, soldier_num)
};

struct s2c_mystery_left_count {
    int code = 0;
    int left_count = 0;
    FIELDS(code, left_count)
};

struct s2c_mystery_player_update {
    int code = 0;
    std::vector<DupPlayerState> info = {};
    FIELDS(code, info)
};

struct s2c_mystery_update_item {
    int code = 0;
    std::vector<MysteryItemData> new_list = {};
    std::vector<MysteryItemData> del_list = {};
    FIELDS(code, new_list, del_list)
};

/// A fight or sweep of a monster: its stars, 0 to 3.
struct s2c_mystery_kill_monster {
    int code = 0;
    int64_t logic_id = 0;
    int star = 0;
    FIELDS(code, logic_id, star)
};

/// A gear's or a drawn number's result.
struct s2c_mystery_trigger_res {
    int code = 0;
    int64_t logic_id = 0;
    int res = 0;
    FIELDS(code, logic_id, res)
};

struct s2c_mystery_check_instruction {
    int code = 0;
    /// Above 0: the condition that the server found unmet.
    int64_t err_con_id = 0;
    FIELDS(code, err_con_id)
};

struct s2c_del_mystery_running_logic {
    int code = 0;
    FIELDS(code)
};

namespace cmd {
/// [0]; also pushed.
inline constexpr Command<s2c_mystery_short_info> MysteryShortInfo{32001};
/// [box id]; 0 only asks which are claimed.
inline constexpr Command<s2c_mystery_moon_box> MysteryMoonBox{32002};
/// [dungeon id]
inline constexpr Command<CodeReply> MysteryEnter{32100};
/// [0]
inline constexpr Command<CodeReply> MysteryQuit{32101};
/// [dungeon id]
inline constexpr Command<MysteryDupState> MysteryLoadData{32102};
inline constexpr Command<s2c_mystery_soldier_num> MysterySoldierNum{32103};
inline constexpr Command<s2c_mystery_left_count> MysteryLeftCount{32104};
inline constexpr Command<s2c_mystery_player_update> MysteryPlayerUpdate{32105};
inline constexpr Command<s2c_mystery_update_item> MysteryUpdateItem{32106};
/// [counted path: destination first]
inline constexpr Command<CodeReply> MysteryPlayerMove{32200};
/// [award logic id]
inline constexpr Command<CodeReply> MysteryGetAward{32201};
/// [monster logic id]; also pushed.
inline constexpr Command<s2c_mystery_kill_monster> MysteryKillMonster{32202};
/// [gear logic id, counted answers]; also pushed.
inline constexpr Command<s2c_mystery_trigger_res> MysteryGearOpen{32203};
/// [instruction logic id]
inline constexpr Command<CodeReply> MysteryAddKeyInstruct{32204};
inline constexpr Command<CodeReply> MysteryDelKeyInstruct{32205};
/// [entity logic id, x, y]
inline constexpr Command<CodeReply> MysteryUpdateEntity{32206};
/// [node id]
inline constexpr Command<CodeReply> MysteryAddPassedNode{32207};
/// [condition logic id]
inline constexpr Command<CodeReply> MysteryCheckCondition{32250};
/// [instruction logic id]
inline constexpr Command<s2c_mystery_check_instruction> MysteryCheckInstruction{32251};
/// [process logic id]
inline constexpr Command<CodeReply> MysteryAddRunedLogic{32252};
inline constexpr Command<CodeReply> MysteryAddRunningLogic{32253};
inline constexpr Command<s2c_del_mystery_running_logic> MysteryDelRunningLogic{32254};
}  // namespace cmd

namespace MysteryCode {
inline constexpr int NoSuchDungeon = 32100001;
inline constexpr int AnotherRunning = 32100002;
inline constexpr int Locked = 32100003;
inline constexpr int NotRunning = 32101001;
inline constexpr int NoWay = 32200001;
inline constexpr int NoStepsLeft = 32200002;
inline constexpr int NoSuchEntity = 32201001;
inline constexpr int NotBeside = 32201002;
inline constexpr int AlreadyDone = 32201003;
inline constexpr int ItemMissing = 32203001;
inline constexpr int NoSuchAnswer = 32203002;
inline constexpr int NoSoldiersLeft = 32202001;
inline constexpr int NoSuchNode = 32207001;
inline constexpr int NoSuchCondition = 32250001;
inline constexpr int ConditionNotMet = 32250002;
inline constexpr int BoxNotReached = 32002001;
inline constexpr int BoxClaimed = 32002002;
}  // namespace MysteryCode
