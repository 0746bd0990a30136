#pragma once

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"
#include "types/BoxState.h"

/// The kinds of task the server lists.
enum class TaskType { Daily = 1, Achieve = 2, DaoHang = 3, WorldArea = 7, SlgAward = 10999 };

/// An achievement stage: claimed, reached and not claimed, not reached. The numbers are `BoxState`'s.
enum class AchState { Got = 0, NotGet = 1, CantGet = 2 };

/// The target of a task: the last of its `value`, the rest being the server's parameters.
inline int taskTarget(const std::vector<int>& value) {
    return value.empty() ? 0 : value.back();
}

/// A daily task. Ids 1 and 2 are the card tasks and 200 to 299 the VIP tasks, shown done or not done.
struct TaskDailyRow {
    int id = 0;
    std::string name;
    std::string desc;
    std::string icon;
    /// Among rows of one state, ascending.
    int order = 0;
    /// The active points it adds once submitted.
    int score = 0;
    int type = 0;
    int event = 0;
    int stat_type = 0;
    int auto_accept = 0;
    int auto_sumbit = 0;
    /// What opens it: a cultivation rank, a beaten main-dungeon section, the cave dwelling's level; 0 none.
    int dh_lv = 0;
    int dup = 0;
    int castle_limit = 0;
    /// The least VIP level for which it is listed.
    int vip_lv = 0;
    std::vector<int> value;
    AttrList award;
    std::vector<int> Goto;
    int is_enable = 1;
    FIELDS(id, name, desc, icon, order, score, type, event, stat_type, auto_accept, auto_sumbit, dh_lv, dup,
           castle_limit, vip_lv, value, award, Goto, is_enable)

    bool isVipTask() const { return id >= 200 && id <= 299; }
    int target() const { return isVipTask() ? 1 : taskTarget(value); }
};

inline const ConfigTable<TaskDailyRow> TaskDailyConfig{"TaskDailyConfig"};

/// The active points of the day: the scores of the submitted daily tasks.
int dailyActivePoints(const std::vector<int>& submitted);

/// A box on the daily active-point bar.
struct TaskActiveAwardRow {
    int id = 0;
    /// The points that open it.
    int score = 0;
    AttrList award;
    FIELDS(id, score, award)
};

inline const ConfigTable<TaskActiveAwardRow> TaskActiveAwardConfig{"TaskActiveAwardConfig"};

/// The points of the whole daily bar.
inline constexpr int kDailyBarPoints = 100;

/// An achievement, or a DaoHang task when its `type` is 10.
struct TaskAchRow {
    int id = 0;
    int type = 0;
    /// The text is "task_ach_desc_" and this number, filled with `desc_param` (the target when 0).
    int name = 0;
    int desc_param = 0;
    std::string icon;
    std::vector<int> value;
    AttrList award;
    std::vector<int> Goto;
    int is_enable = 1;
    int pre_id = 0;
    int next_id = 0;
    int lv = 0;
    int max_lv = 0;
    int castle_limit = 0;
    FIELDS(id, type, name, desc_param, icon, value, award, Goto, is_enable, pre_id, next_id, lv, max_lv, castle_limit)

    static constexpr int kDaoHang = 10;
    TaskType kind() const { return type == kDaoHang ? TaskType::DaoHang : TaskType::Achieve; }
    int target() const { return taskTarget(value); }
    int textParam() const { return desc_param == 0 ? target() : desc_param; }
};

inline const ConfigTable<TaskAchRow> TaskAchConfig{"TaskAchConfig"};

/// The functions that the task view's pages stand behind.
namespace TaskSystem {
inline constexpr int Daily = 6;
inline constexpr int Achievements = 50;
inline constexpr int DaoHang = 90;
}  // namespace TaskSystem

/// The function that must be open before a task of a kind is claimed, or 0 for none: the daily tasks, the
/// achievements and the DaoHang tasks each stand behind their own page's; the world-area tasks, which the world map
/// leads every player to, behind none. Achievements and DaoHang tasks share their list and are told apart by the
/// task's row; a kind that names no list of its own claims from theirs.
int taskSystemOf(TaskType kind, int taskId);

/// A stage of achievement points.
struct TaskAchAwardRow {
    int id = 0;
    int score = 0;
    AttrList award;
    FIELDS(id, score, award)
};

inline const ConfigTable<TaskAchAwardRow> TaskAchAwardConfig{"TaskAchAwardConfig"};

/// The end of the achievement bar for `points`, given which stages are taken.
int achievementBarEnd(int64_t points, const std::vector<int>& taken);

/// A task of a world-map area; an area's `tasks` list says which.
struct TaskWorldAreaRow {
    int id = 0;
    std::string name;
    std::string desc;
    int icon = 0;
    std::vector<int> value;
    AttrList award;
    /// Its first is the game system the go button opens.
    std::vector<int> Goto;
    int is_enable = 1;
    FIELDS(id, name, desc, icon, value, award, Goto, is_enable)

    int target() const { return taskTarget(value); }
};

inline const ConfigTable<TaskWorldAreaRow> TaskWorldAreaConfig{"TaskWorldAreaConfig"};
