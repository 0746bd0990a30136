#pragma once

#include <vector>

#include "config/TaskConfig.h"
#include "protocol/Command.h"
#include "protocol/rank.h"

/// One accepted task. `type` is the kind the client sorted it into; it does not travel.
struct TaskData {
    int id = 0;
    TaskState state = TaskState::Got;
    int64_t progress = 0;
    FIELDS(id, state, progress)
    TaskType type = TaskType::Daily;
};

/// The accepted tasks of one kind and the ids whose reward was taken.
struct TaskListWire {
    std::vector<TaskData> accept_task;
    std::vector<int> sumbit_list;
    FIELDS(accept_task, sumbit_list)
};

struct s2c_task_list {
    int code = 0;
    TaskListWire task_daily;
    /// The achievements and the DaoHang tasks together.
    TaskListWire task_ach;
    TaskListWire task_world_area;
    FIELDS(code, task_daily, task_ach, task_world_area)
};

/// What changed in one kind: newly taken ids, and accepted records that are new or moved on.
struct s2c_task_update {
    int code = 0;
    TaskType type = TaskType::Daily;
    TaskListWire task;
    FIELDS(code, type, task)
};

/// A daily point box or an achievement stage.
struct TaskBoxWire {
    int id = 0;
    BoxState state = BoxState::CantGet;
    FIELDS(id, state)
};

struct s2c_task_boxes {
    int code = 0;
    std::vector<TaskBoxWire> info;
    FIELDS(code, info)
};

/// The gift pack that the server offers now.
struct s2c_task_gift_offer {
    int code = 0;
    int act_con_id = 0;
    FIELDS(code, act_con_id)
};

struct GroupBuyCount {
    int type = 0;
    int64_t num = 0;
    FIELDS(type, num)
};

struct s2c_group_buy_info {
    int code = 0;
    std::vector<GroupBuyCount> info;
    FIELDS(code, info)
};

struct s2c_slg_award_value {
    int code = 0;
    int64_t value = 0;
    FIELDS(code, value)
};

/// A world award chest in its slot. Times are the server's, in seconds; 0 while not started.
struct SlgAwardBoxWire {
    int order = 0;
    int64_t id = 0;
    int tid = 0;
    int64_t start_time = 0;
    int64_t end_time = 0;
    FIELDS(order, id, tid, start_time, end_time)
};

struct s2c_slg_award_boxes {
    int code = 0;
    std::vector<SlgAwardBoxWire> culti_chest;
    FIELDS(code, culti_chest)
};

namespace TaskCode {
inline constexpr int NoSuchTask = 21001001;
inline constexpr int NotDone = 21001002;
inline constexpr int NothingToClaim = 21001003;
inline constexpr int NoSuchBox = 21003001;
inline constexpr int BoxNotReached = 21003002;
inline constexpr int BoxTaken = 21003003;
inline constexpr int NoSuchStage = 21008001;
inline constexpr int StageNotReached = 21008002;
inline constexpr int StageTaken = 21008003;
inline constexpr int NoSuchChest = 31052001;
inline constexpr int ChestRunning = 31052002;
inline constexpr int ChestNotReady = 31052003;
inline constexpr int SlotLocked = 31053001;
inline constexpr int AreaNotDone = 31150001;
inline constexpr int AreaTaken = 31150002;
}  // namespace TaskCode

/// How a chest is acted on (31052).
enum class SlgAwardBoxOp { Start = 0, Open = 1, OpenForGold = 2 };

namespace cmd {
/// {0}; also pushed.
inline constexpr Command<s2c_task_list> TaskList{21000};
/// {kind, task id or 0 for all of the kind}
inline constexpr Command<CodeReply> TaskSubmit{21001};
inline constexpr Command<s2c_task_update> TaskUpdate{21002};
/// {box id}
inline constexpr Command<CodeReply> TaskGetBox{21003};
/// {0}; also pushed.
inline constexpr Command<s2c_task_boxes> TaskBoxList{21004};
/// {0}; also pushed.
inline constexpr Command<s2c_task_boxes> TaskAchList{21007};
/// {stage id}
inline constexpr Command<CodeReply> TaskGetAch{21008};
inline constexpr Command<s2c_task_gift_offer> TaskGiftOffer{21058};
/// {0}; also pushed.
inline constexpr Command<s2c_group_buy_info> GroupBuyInfo{21200};
/// {0}; also pushed.
inline constexpr Command<s2c_slg_award_value> SlgAwardValue{31050};
/// {0}; also pushed.
inline constexpr Command<s2c_slg_award_boxes> SlgAwardBoxes{31051};
/// {chest id, op}
inline constexpr Command<CodeReply> SlgAwardBoxOpCmd{31052};
/// {slot a, slot b}
inline constexpr Command<CodeReply> SlgAwardBoxSwap{31053};
/// {area id}
inline constexpr Command<CodeReply> SlgAreaAward{31150};
}  // namespace cmd
