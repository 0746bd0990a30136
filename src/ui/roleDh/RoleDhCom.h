#pragma once

#include <map>
#include <set>

#include "config/DhTaskConfig.h"
#include "lib/BaseCom.h"
#include "protocol/activity.h"
#include "protocol/rank.h"
#include "types/AttrTriple.h"

class Node;

/// A cultivation task as the client keeps it: the server's record and what the table says of it.
struct DhTaskRecord {
    int id = 0;
    TaskState state = TaskState::Got;
    int64_t progress = 0;
    int64_t total = 0;
    std::string name;
    int type = 0;
    AttrList awards;
    std::vector<int> go;
};

/// A rung of the rank preview: a rank (0 for one not yet revealed), marked when it lies just ahead.
struct DhPreviewEntry {
    int id = 0;
    bool mark = false;
    bool operator==(const DhPreviewEntry&) const = default;
};

/// The HUD's cultivation hint.
struct DhTaskHint {
    std::string title;
    std::optional<std::string> desc;
    std::optional<int64_t> progress;
    std::optional<int64_t> total;
    bool canAward = false;
    Task func;
};

/// The cultivation rank: its tasks in three groups, the boxes, the previews and the openers of the rank's views.
class RoleDhCom : public BaseCom {
public:
    RoleDhCom();
    void clear() override;

    // ---- Requests
    void reqDhTaskList();
    void reqFinishedList();
    /// `done` hears the reply's code.
    void reqSubmitDhTask(int taskId, Done done = {});
    void reqGetBoxAward(int boxId = 0, Task claimed = {});

    // ---- Tasks
    const std::map<int, DhTaskRecord>& getTaskList(DhTaskGroup group) const;
    const DhTaskRecord* getTaskByTypAndId(DhTaskGroup group, int taskId) const;
    /// The claimable first, then by state descending, then by id.
    std::vector<DhTaskRecord> getSortedTasks(DhTaskGroup group) const;
    /// (done, total)
    std::pair<int64_t, int64_t> getTaskProcess(DhTaskGroup group) const;
    bool isTaskFinished(int taskId) const;
    std::string getDhTaskName(int taskId) const;
    /// The day's special world-map activity put into the format, or "".
    std::string getSpecialSysName(const std::string& format) const;
    const std::vector<int>& getFinishedList(DhTaskGroup group) const;

    // ---- Ranks and boxes
    int getNextDhId() const;
    static int getDhStar(int rankId);
    int getCanAwardDhBoxNum() const;
    std::optional<int> getDefaultBoxAwardId() const;
    bool isDhBoxAwardCanGet(int boxId) const;
    const std::vector<int>& getClaimedBoxes() const { return claimedBoxes_; }
    std::vector<DhPreviewEntry> getDhPreviewList() const;
    std::vector<int> getDhSysOpenPreviewList(std::optional<int> rankId = {}, bool all = false) const;
    std::string getDhSysOpenShowCondition(int systemId) const;

    // ---- Gift bags
    std::vector<int> getGiftContentIds() const;
    std::vector<ActContent> getDhGiftBagData() const;

    // ---- Hints and red dots
    DhTaskHint getCurTaskInfo();
    bool checkDhTaskAwardRed() const { return taskRed_; }
    bool checkDhBoxAwardRed() const { return false; }
    bool checkNextDhRed() const;
    bool chechDhRed() const;
    bool isCanPray() const;

    // ---- Widgets
    static void updateDhStar(Node& widget, int rankOrStar, bool isStar = false, double scale = 1);
    static void updateDhStarSpine(Node& widget, int rankOrStar, bool isStar = false, double scale = 0.5);
    static void updateDhNameSpine(Node& widget, int rankId);

    // ---- Views
    void openAttRecurit(int rankId, int attendantTid);
    void openRoleDhView(int state = 0);
    void openDhPreview();
    void openDhSysPreview();
    void openGethWorshipView(int boxId, Task closed = {});

private:
    static std::optional<DhTaskRecord> parse(const DhTaskWire& wire);
    void store(DhTaskRecord record);
    void afterTasksChanged(bool toHud);
    void onTaskList(const s2c_dh_task_list& reply);
    void onTaskUpdate(const s2c_dh_task_update& push);
    void onDailyTasks(const s2c_dh_daily_task& push);
    void onFinishedList(const s2c_dh_finished& reply);

    std::map<DhTaskGroup, std::map<int, DhTaskRecord>> taskGroups_;
    std::map<DhTaskGroup, std::vector<int>> finishedTasks_;
    std::set<int> totalFinishedTasks_;
    std::vector<int> claimedBoxes_;
    bool taskRed_ = false;
};
