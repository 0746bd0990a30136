#pragma once

#include <vector>

#include "protocol/Command.h"

/// Where the player stands with a task.
enum class TaskState { CantGet = -1, CanGet = 1, Got = 2, CanSubmit = 3, Finish = 4 };

/// A cultivation task as the server keeps it.
struct DhTaskWire {
    int id = 0;
    TaskState state = TaskState::Got;
    int64_t progress = 0;
    FIELDS(id, state, progress)
};

struct s2c_dh_task_list {
    int code = 0;
    std::vector<DhTaskWire> task;
    FIELDS(code, task)
};

/// Tasks that changed, and those that are gone.
struct s2c_dh_task_update {
    int code = 0;
    std::vector<int> del_list;
    std::vector<DhTaskWire> task;
    FIELDS(code, del_list, task)
};

/// The daily tasks, all of them.
struct s2c_dh_daily_task {
    int code = 0;
    std::vector<DhTaskWire> task;
    FIELDS(code, task)
};

/// The claimed tasks of the chapter, daily and challenge groups.
struct s2c_dh_finished {
    int code = 0;
    std::vector<int> list1;
    std::vector<int> list2;
    std::vector<int> list3;
    FIELDS(code, list1, list2, list3)
};

/// The claimed cultivation boxes.
struct s2c_dh_score_award {
    int code = 0;
    std::vector<int> award_list;
    FIELDS(code, award_list)
};

namespace RankCode {
inline constexpr int NoSuchTask = 21023001;
inline constexpr int TaskNotDone = 21023002;
inline constexpr int NoSuchBox = 11093001;
inline constexpr int BoxNotReached = 11093002;
inline constexpr int BoxClaimed = 11093003;
inline constexpr int VipTooLow = 11090002;
}  // namespace RankCode

namespace cmd {
/// {0}
inline constexpr Command<s2c_dh_task_list> DhTaskList{21020};
inline constexpr Command<s2c_dh_task_update> DhTaskUpdate{21021};
inline constexpr Command<s2c_dh_daily_task> DhDailyTask{21022};
/// {task id}
inline constexpr Command<CodeReply> DhSubmitTask{21023};
/// {0}; also pushed.
inline constexpr Command<s2c_dh_finished> DhFinishedList{21024};
/// {box id, or 0 to ask only}
inline constexpr Command<s2c_dh_score_award> DhScoreAward{11093};
}  // namespace cmd
