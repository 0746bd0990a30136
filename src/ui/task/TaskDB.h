#pragma once

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "config/TaskConfig.h"
#include "lib/BaseCom.h"
#include "protocol/task.h"

struct s2c_slg_area;

/// The tasks of one kind.
struct TaskGroup {
    /// Accepted tasks whose reward is not taken yet.
    std::map<int, TaskData> accept_task;
    /// Tasks whose reward was taken.
    std::set<int> sumbit_list;
    /// Both.
    std::set<int> ids;
};

/// A row of the daily list: an accepted task, or one the store adds for a finished or locked task.
struct TaskShowRow {
    int id = 0;
    TaskType type = TaskType::Daily;
    TaskState state = TaskState::Got;
    int64_t progress = 0;
    /// The cultivation rank that opens an added row; 0 when none.
    int reqLv = 0;
};

/// An award chest of the world map in its slot.
struct SlgAwardBox {
    int order = 0;
    int64_t id = 0;
    int tid = 0;
    int64_t start_time = 0;
    int64_t end_time = 0;
    /// Seconds still to wait, and the gold that opens it now.
    int64_t left_time = 0;
    int64_t cost_gold = 0;
    bool is_start = false;
    bool is_complete = false;
};

/// A stage of the achievement bar, or a box of the daily bar, with its state.
struct TaskStage {
    int id = 0;
    BoxState state = BoxState::CantGet;
};

/// The player's tasks, point boxes, achievement stages, world-area awards, award chests and group-buy counts.
class TaskDB : public BaseCom {
public:
    TaskDB() { init(); }
    void init();
    void clear() override { init(); }

    void onProtocol(const s2c_task_list& list);
    /// False when dropped, before the first list.
    bool onProtocol(const s2c_task_update& push);
    void onProtocol(const s2c_slg_area& record);
    void onProtocol(const s2c_slg_award_value& record);
    void onProtocol(const s2c_slg_award_boxes& record);
    void onProtocol(const s2c_group_buy_info& record);

    static TaskType kindOf(TaskType named, int id);
    const TaskGroup& getTaskGroup(TaskType kind) const;
    TaskState getTaskStatus(TaskType kind, int id) const;
    int64_t getTaskProgress(TaskType kind, int id) const;
    static int getTotalStep(TaskType kind, int id);
    /// The daily list: accepted tasks, then the finished and the locked ones, in showing order.
    std::vector<TaskShowRow> getTaskShowList(TaskType kind) const;
    /// Whether the player meets a daily task's rank, dungeon and home-building conditions.
    static bool isDailyUnlocked(const TaskDailyRow& row);
    int getRedNum(TaskType kind) const;
    int getCanSubmitNum(TaskType kind) const { return getRedNum(kind); }
    int getTotalRedNum() const;
    void updateTaskRedNum(TaskType kind);
    int getCurAct() const { return dailyActNum_; }
    bool isInitialised() const { return initFlag_; }

    void setBoxList(const std::vector<TaskBoxWire>& list);
    void setBoxState(int id, BoxState state);
    std::optional<BoxState> getBoxState(int id) const;
    int getBoxRedNum() const { return boxRedNum_; }
    void setAchList(const std::vector<TaskBoxWire>& list);
    void setAchState(int id, BoxState state);
    std::optional<AchState> getAchState(int id) const;
    int getAchRedNum() const { return achRedNum_; }
    /// The score the achievement bar aims at for these points.
    int getCurStageAch(int64_t points) const;

    /// Nothing for the special area and before the first computation.
    std::optional<TaskState> getSlgWorldAreaState(int area) const;
    bool getSlgWorldAreaRedFlag() const { return slgWorldAreaAwardRedFlag_; }
    bool checkSlgWorldAreaRedFlag(int area) const;

    /// Counts the chest slots whose systems are open, in order; asks for the chests for each new one unless silent.
    void updateAwardBoxSlot(bool silent);
    const SlgAwardBox* getSlgAwardBox(int slot) const;
    std::vector<SlgAwardBox> getSlgAwardBoxList() const;
    const std::map<int, SlgAwardBox>& getSlgAwardBoxes() const { return slgAwardBoxList_; }
    /// Puts the chests of two slots in each other's place, before the server confirms it.
    void swapSlgAwardBoxes(int slotA, int slotB);
    int64_t getSlgAwardBoxValue() const { return slgAwardBoxValue_; }
    int getSlgAwardBoxRedFlag() const { return slgAwardBoxRedFlag_; }
    int getSlgAwardBoxMaxCnt() const { return slgAwardBoxMaxCnt_; }
    int64_t getGroupBuyCount(int kind) const;

    /// Every second: the chests' timers and flag, and asking again for a VIP player whose chests wait.
    void update(double dt = 0) override;

private:
    TaskGroup& group(TaskType kind);
    void parseTaskList(const TaskListWire& list, TaskType kind);
    void updateDailyAct();
    void updateSlgAreaGainList();
    void updateSlgAreaTaskRed();
    bool areaTaskClaimable(int area) const;
    void deriveChest(SlgAwardBox& chest) const;
    void updateSlgAwardBoxStatus();

    std::map<TaskType, TaskGroup> taskLstGroup_;
    std::map<TaskType, int> taskRedNumList_;
    int taskRedNumTotal_ = 0;
    bool initFlag_ = false;
    std::map<int, TaskStage> boxList_;
    int boxRedNum_ = 0;
    std::map<int, TaskStage> achList_;
    int achRedNum_ = 0;
    int dailyActNum_ = 0;
    std::set<int> tmpSlgWorldAreaLst_;
    std::map<int, TaskState> slgWorldAreaGainLst_;
    bool slgWorldAreaAwardRedFlag_ = false;
    std::map<int, SlgAwardBox> slgAwardBoxList_;
    int64_t slgAwardBoxValue_ = 0;
    int slgAwardBoxRedFlag_ = 0;
    int slgAwardBoxMaxCnt_ = 0;
    std::map<int, int64_t> groupBuyInfo_;
};
