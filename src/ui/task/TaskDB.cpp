/*
 * Keeps the player's tasks, point boxes, achievement stages, world areas, award chests and
 * group-buy counts, and derives states and red counts from them. Server records enter through the
 * onProtocol overloads and the list setters, which replace or merge the raw data and then
 * recompute what depends on it. Task groups come first, because daily points and area states are
 * read from them. Chests also depend on the clock, so update() derives them again on each pass.
 * TaskCom feeds this store, and views read it through the getters.
 */
#include "ui/task/TaskDB.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "config/CultivatedChestConfig.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/GameSystemCom.h"
#include "engine/core/Saturating.h"
#include "lib/TimeEx.h"
#include "protocol/slg.h"
#include "types/GlobalEvent.h"
#include "types/HallBuildingType.h"
#include "types/HudType.h"
#include "types/SlgType.h"
#include "types/SystemFuncType.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/dungeon/DungeonDB.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/task/TaskCom.h"

GAME_MODULE(TaskDB)

namespace {

// The kinds that init() gives an empty group and a zero red count.
constexpr TaskType kKinds[] = {TaskType::Daily, TaskType::Achieve, TaskType::DaoHang, TaskType::WorldArea};

// An id without a config row counts as enabled, so parseTaskList drops a task only when its row
// explicitly holds 0.
int enabledOf(TaskType kind, int id) {
    switch (kind) {
        case TaskType::Daily: {
            const TaskDailyRow* row = TaskDailyConfig.find(id);
            return row ? row->is_enable : 1;
        }
        case TaskType::Achieve:
        case TaskType::DaoHang: {
            const TaskAchRow* row = TaskAchConfig.find(id);
            return row ? row->is_enable : 1;
        }
        case TaskType::WorldArea: {
            const TaskWorldAreaRow* row = TaskWorldAreaConfig.find(id);
            return row ? row->is_enable : 1;
        }
        default: return 1;
    }
}

// Also false while the system module does not exist yet, so a slot is not opened too early.
bool systemOpen(int systemId) {
    return Game.gameSystemCom && Game.gameSystemCom->isOpenBySystemId(systemId);
}

}  // namespace

// Returns to the state before the first task list. With initFlag_ false, task updates are refused
// and area records are only remembered.
void TaskDB::init() {
    taskLstGroup_.clear();
    taskRedNumList_.clear();
    for (const TaskType kind : kKinds) {
        // The bare index creates the empty group in the map.
        taskLstGroup_[kind];
        taskRedNumList_[kind] = 0;
    }
    taskRedNumTotal_ = 0;
    initFlag_ = false;
    boxList_.clear();
    boxRedNum_ = 0;
    achList_.clear();
    achRedNum_ = 0;
    dailyActNum_ = 0;
    tmpSlgWorldAreaLst_.clear();
    slgWorldAreaGainLst_.clear();
    slgWorldAreaAwardRedFlag_ = false;
    slgAwardBoxList_.clear();
    slgAwardBoxValue_ = 0;
    slgAwardBoxRedFlag_ = 0;
    slgAwardBoxMaxCnt_ = 0;
    groupBuyInfo_.clear();
}

// ---- Tasks

TaskType TaskDB::kindOf(TaskType named, int id) {
    // Achievement and DaoHang tasks arrive under one another's name, so the config row decides
    // between them; an id without a row counts as an achievement. Other kinds are taken as named.
    if (named != TaskType::Achieve && named != TaskType::DaoHang) return named;
    const TaskAchRow* row = TaskAchConfig.find(id);
    return row ? row->kind() : TaskType::Achieve;
}

TaskGroup& TaskDB::group(TaskType kind) {
    return taskLstGroup_[kind];
}

const TaskGroup& TaskDB::getTaskGroup(TaskType kind) const {
    // Static, so that the returned reference stays valid after the call. A const lookup cannot
    // create the absent group as group() does.
    static const TaskGroup kEmpty;
    const auto found = taskLstGroup_.find(kind);
    return found == taskLstGroup_.end() ? kEmpty : found->second;
}

// Builds a new group and swaps it in whole, so tasks absent from the list disappear. Ids that
// belong to another kind are skipped, which allows the same wire list to be parsed once per kind.
void TaskDB::parseTaskList(const TaskListWire& list, TaskType kind) {
    TaskGroup fresh;
    for (TaskData record : list.accept_task) {
        if (kindOf(kind, record.id) != kind || enabledOf(kind, record.id) == 0) continue;
        record.type = kind;
        fresh.ids.insert(record.id);
        fresh.accept_task[record.id] = record;
    }
    for (const int id : list.sumbit_list) {
        if (kindOf(kind, id) != kind || enabledOf(kind, id) == 0) continue;
        fresh.sumbit_list.insert(id);
        fresh.ids.insert(id);
    }
    // The group is stored before counting, because updateTaskRedNum reads it back from the map.
    group(kind) = std::move(fresh);
    updateTaskRedNum(kind);
}

void TaskDB::onProtocol(const s2c_task_list& list) {
    initFlag_ = true;
    parseTaskList(list.task_daily, TaskType::Daily);
    parseTaskList(list.task_ach, TaskType::Achieve);
    // The same list as above, read a second time: a task whose config says DaoHang was skipped in
    // the first pass and is kept in this one.
    parseTaskList(list.task_ach, TaskType::DaoHang);
    parseTaskList(list.task_world_area, TaskType::WorldArea);
    // Both steps read the submitted ids, so they have to follow the parsing.
    updateDailyAct();
    updateSlgAreaGainList();
}

// Merges a partial update into the groups and leaves tasks it does not mention alone. Before the
// first full list there is nothing to merge into, and false tells the caller not to redraw.
bool TaskDB::onProtocol(const s2c_task_update& push) {
    if (!initFlag_) return false;
    const TaskType named = push.type;
    // Remembers a second kind that the push touched. A push named Achieve that carries a DaoHang
    // task puts it in the DaoHang group, and both red counts are renewed below.
    TaskType other = named;
    for (const int id : push.task.sumbit_list) {
        const TaskType kind = kindOf(named, id);
        if (kind != named) other = kind;
        TaskGroup& into = group(kind);
        // A handed-in task leaves the accepted ones; otherwise a record still marked CanSubmit
        // would go on adding to the red count.
        into.accept_task.erase(id);
        into.sumbit_list.insert(id);
        into.ids.insert(id);
    }
    for (TaskData record : push.task.accept_task) {
        const TaskType kind = kindOf(named, record.id);
        if (kind != named) other = kind;
        record.type = named;
        TaskGroup& into = group(kind);
        into.ids.insert(record.id);
        into.accept_task[record.id] = record;
    }
    updateTaskRedNum(named);
    if (other != named) updateTaskRedNum(other);
    if (named == TaskType::Daily || other == TaskType::Daily) {
        updateDailyAct();
    } else if (named == TaskType::WorldArea) {
        updateSlgAreaGainList();
    }
    return true;
}

// A submitted id wins over an accepted record with the same id, and an id in neither place reads
// as CantGet.
TaskState TaskDB::getTaskStatus(TaskType kind, int id) const {
    const TaskGroup& tasks = getTaskGroup(kind);
    if (tasks.sumbit_list.contains(id)) return TaskState::Finish;
    const auto accepted = tasks.accept_task.find(id);
    return accepted == tasks.accept_task.end() ? TaskState::CantGet : accepted->second.state;
}

int64_t TaskDB::getTaskProgress(TaskType kind, int id) const {
    const TaskGroup& tasks = getTaskGroup(kind);
    // The server lists submitted tasks by id alone, so their progress is taken as the full target:
    // a task of 10 steps reads 10.
    if (tasks.sumbit_list.contains(id)) return getTotalStep(kind, id);
    const auto accepted = tasks.accept_task.find(id);
    return accepted == tasks.accept_task.end() ? 0 : accepted->second.progress;
}

int TaskDB::getTotalStep(TaskType kind, int id) {
    switch (kind) {
        case TaskType::Daily: {
            const TaskDailyRow* row = TaskDailyConfig.find(id);
            return row ? taskTarget(row->value) : 0;
        }
        case TaskType::Achieve:
        case TaskType::DaoHang: {
            const TaskAchRow* row = TaskAchConfig.find(id);
            return row ? row->target() : 0;
        }
        case TaskType::WorldArea: {
            const TaskWorldAreaRow* row = TaskWorldAreaConfig.find(id);
            return row ? row->target() : 0;
        }
        default: return 0;
    }
}

// All three limits must be met. DailyTaskHandler::lockText tests the same limits to word the
// reason, so a change here has to be made there too.
bool TaskDB::isDailyUnlocked(const TaskDailyRow& row) {
    if (Game.playerDB->getRoleLevel() < row.dh_lv) return false;
    if (Game.dungeonCom->getDB().getBeatId() < row.dup) return false;
    return Game.ccBuildingCom->checkBuildingLv(E_BUILDING_TYPE::DONGFU, row.castle_limit);
}

// Collects accepted tasks, submitted ones and the daily tasks that are still locked, then sorts
// them for display. Locked tasks come from the config, so the player can see what they wait for
// even if the server does not list them.
std::vector<TaskShowRow> TaskDB::getTaskShowList(TaskType kind) const {
    const TaskGroup& tasks = getTaskGroup(kind);
    std::vector<TaskShowRow> rows;
    for (const auto& [id, record] : tasks.accept_task) {
        if (!tasks.sumbit_list.contains(id))
            rows.push_back({.id = id, .type = kind, .state = record.state, .progress = record.progress});
    }
    // Adds a row for an id that has no accepted record to copy from: Finish when its limits are
    // met, CantGet when it is locked or has no daily config row. Id 0 is not a task and is
    // skipped.
    const auto added = [&](int id) {
        if (id == 0) return;
        const TaskDailyRow* row = TaskDailyConfig.find(id);
        const bool unlocked = row && isDailyUnlocked(*row);
        rows.push_back({.id = id,
                        .type = kind,
                        .state = unlocked ? TaskState::Finish : TaskState::CantGet,
                        .progress = getTotalStep(kind, id),
                        .reqLv = row ? row->dh_lv : 0});
    };
    for (const int id : tasks.sumbit_list) added(id);
    for (const int id : TaskDailyConfig.getIds()) {
        const TaskDailyRow& row = TaskDailyConfig.at(id);
        if (!isDailyUnlocked(row)) added(id);
    }
    // Claimable tasks come first, then those under way, then locked ones; finished ones sink below
    // any other state.
    const auto rank = [](TaskState state) {
        switch (state) {
            case TaskState::CanSubmit: return 3;
            case TaskState::Got: return 2;
            case TaskState::CantGet: return 1;
            case TaskState::Finish: return -1;
            default: return 0;
        }
    };
    const auto order = [](int id) {
        const TaskDailyRow* row = TaskDailyConfig.find(id);
        return row ? row->order : 0;
    };
    // The state decides before the configured order: a claimable task of order 9 stands above one
    // under way of order 1. Rows that tie on both keep the sequence in which they were added.
    std::ranges::stable_sort(rows, [&](const TaskShowRow& a, const TaskShowRow& b) {
        if (a.state == b.state) return order(a.id) < order(b.id);
        return rank(a.state) > rank(b.state);
    });
    return rows;
}

int TaskDB::getRedNum(TaskType kind) const {
    const auto found = taskRedNumList_.find(kind);
    return found == taskRedNumList_.end() ? 0 : found->second;
}

// Counts the claimable tasks of one kind and renews the total. DaoHang counts as 0 while its
// system is closed, so no red mark points at a page the player cannot use; without the system
// module it is counted as open.
void TaskDB::updateTaskRedNum(TaskType kind) {
    int count = 0;
    const bool closed = kind == TaskType::DaoHang && Game.gameSystemCom &&
                        !Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::DAOHANGTASK);
    if (!closed) {
        for (const auto& [id, record] : getTaskGroup(kind).accept_task) count += record.state == TaskState::CanSubmit;
    }
    taskRedNumList_[kind] = count;
    // World-area tasks are left out, as they raise their own flag in updateSlgAreaTaskRed. Counts
    // of 2 daily, 1 achievement and 3 DaoHang give 6.
    taskRedNumTotal_ = getRedNum(TaskType::Daily) + getRedNum(TaskType::Achieve) + getRedNum(TaskType::DaoHang);
}

int TaskDB::getTotalRedNum() const {
    // The chest part is a flag of 0 or 1 and not a number of chests, so several finished chests
    // add only one.
    return achRedNum_ + boxRedNum_ + taskRedNumTotal_ + slgAwardBoxRedFlag_;
}

void TaskDB::updateDailyAct() {
    // Worked out from the whole submitted set and not added up, so an update that repeats an id
    // does not count its points twice.
    const std::set<int>& done = getTaskGroup(TaskType::Daily).sumbit_list;
    dailyActNum_ = dailyActivePoints({done.begin(), done.end()});
}

// ---- Point boxes and achievement stages

namespace {

// Replaces every stage and counts anew those in redState, so nothing of the previous list remains
// in the count.
void setStages(std::map<int, TaskStage>& stages, int& red, BoxState redState, const std::vector<TaskBoxWire>& list) {
    stages.clear();
    red = 0;
    for (const TaskBoxWire& entry : list) {
        stages[entry.id] = {entry.id, entry.state};
        red += entry.state == redState;
    }
}

// Moves the red count only when a stage enters or leaves redState. With 3 claimable boxes, setting
// one to Got gives 2, and setting it to Got again leaves 2. An unknown id changes nothing.
void setStage(std::map<int, TaskStage>& stages, int& red, BoxState redState, int id, BoxState state) {
    const auto found = stages.find(id);
    if (found == stages.end()) return;
    if (found->second.state == redState && state != redState) --red;
    if (found->second.state != redState && state == redState) ++red;
    found->second.state = state;
}

std::optional<BoxState> stageOf(const std::map<int, TaskStage>& stages, int id) {
    const auto found = stages.find(id);
    if (found == stages.end()) return std::nullopt;
    return found->second.state;
}

}  // namespace

void TaskDB::setBoxList(const std::vector<TaskBoxWire>& list) {
    setStages(boxList_, boxRedNum_, BoxState::CanGet, list);
}

void TaskDB::setBoxState(int id, BoxState state) {
    setStage(boxList_, boxRedNum_, BoxState::CanGet, id, state);
}

std::optional<BoxState> TaskDB::getBoxState(int id) const {
    return stageOf(boxList_, id);
}

void TaskDB::setAchList(const std::vector<TaskBoxWire>& list) {
    setStages(achList_, achRedNum_, BoxState::CanGet, list);
}

void TaskDB::setAchState(int id, BoxState state) {
    setStage(achList_, achRedNum_, BoxState::CanGet, id, state);
}

std::optional<AchState> TaskDB::getAchState(int id) const {
    const std::optional<BoxState> state = stageOf(achList_, id);
    if (!state) return std::nullopt;
    // Converts by number, so AchState and BoxState have to keep matching values.
    return AchState(int(*state));
}

// The end of the bar depends on the points and on the stages already taken, so the ids in state
// Got are gathered first.
int TaskDB::getCurStageAch(int64_t points) const {
    std::vector<int> taken;
    for (const auto& [id, stage] : achList_) {
        if (stage.state == BoxState::Got) taken.push_back(id);
    }
    return achievementBarEnd(points, taken);
}

// ---- World areas

void TaskDB::onProtocol(const s2c_slg_area& record) {
    // Kept even before the task list has arrived; that list then builds the area states with it.
    // Building them earlier would judge the areas without any task data.
    tmpSlgWorldAreaLst_ = {record.area_award_got.begin(), record.area_award_got.end()};
    if (initFlag_) updateSlgAreaGainList();
}

// True as soon as one task of the area can be handed in, whereas the area's own award needs all of
// them.
bool TaskDB::areaTaskClaimable(int area) const {
    const WorldAreaRow* row = WorldAreaConfig.find(area);
    if (!row) return false;
    const TaskGroup& tasks = getTaskGroup(TaskType::WorldArea);
    return std::ranges::any_of(row->tasks, [&](int id) {
        const auto accepted = tasks.accept_task.find(id);
        return accepted != tasks.accept_task.end() && accepted->second.state == TaskState::CanSubmit;
    });
}

// Gives each area a state: Finish when its award was taken, CanSubmit when each of its tasks is
// submitted or claimable, otherwise Got, meaning under way. With three tasks, two submitted and
// one claimable give CanSubmit; one still running gives Got.
void TaskDB::updateSlgAreaGainList() {
    const TaskGroup& tasks = getTaskGroup(TaskType::WorldArea);
    slgWorldAreaGainLst_.clear();
    for (const WorldAreaRow& area : WorldAreaConfig) {
        // This area gets no entry, so getSlgWorldAreaState returns nothing for it.
        if (area.id == SpeicialAreaId) continue;
        if (tmpSlgWorldAreaLst_.contains(area.id)) {
            slgWorldAreaGainLst_[area.id] = TaskState::Finish;
            continue;
        }
        const bool done = std::ranges::all_of(area.tasks, [&](int id) {
            if (tasks.sumbit_list.contains(id)) return true;
            const auto accepted = tasks.accept_task.find(id);
            return accepted != tasks.accept_task.end() && accepted->second.state == TaskState::CanSubmit;
        });
        slgWorldAreaGainLst_[area.id] = done ? TaskState::CanSubmit : TaskState::Got;
    }
    updateSlgAreaTaskRed();
}

// One flag covers all areas: it is up if an area not yet finished has its award or a single task
// to claim.
void TaskDB::updateSlgAreaTaskRed() {
    bool flag = false;
    for (const auto& [area, state] : slgWorldAreaGainLst_) {
        if (state == TaskState::Finish) continue;
        if (state == TaskState::CanSubmit || areaTaskClaimable(area)) {
            flag = true;
            break;
        }
    }
    // Listeners are told only of a change, since this runs after every update of the area states.
    if (flag == slgWorldAreaAwardRedFlag_) return;
    slgWorldAreaAwardRedFlag_ = flag;
    Game.notify(GlobalEvent::SLG_WORLD_AREA_TASK_RED_CHANGE, flag);
}

std::optional<TaskState> TaskDB::getSlgWorldAreaState(int area) const {
    const auto found = slgWorldAreaGainLst_.find(area);
    if (found == slgWorldAreaGainLst_.end()) return std::nullopt;
    return found->second;
}

bool TaskDB::checkSlgWorldAreaRedFlag(int area) const {
    const WorldAreaRow* row = WorldAreaConfig.find(area);
    if (!row) return false;
    // An area without a state compares unequal to CanSubmit, which leaves its tasks to decide.
    return getSlgWorldAreaState(area) == TaskState::CanSubmit || areaTaskClaimable(area);
}

// ---- Award chests

void TaskDB::updateAwardBoxSlot(bool silent) {
    // Slots open strictly in sequence, so the first closed system ends the search. With 2 slots
    // open, system 3 open and system 4 closed, the count becomes 3. Slots are numbered from 1 and
    // the table from 0, hence the minus one. The count does not fall until init().
    for (int slot = 1; slot <= int(SYS_TO_SLG_AWARD_BOX.size()); ++slot) {
        if (slot <= slgAwardBoxMaxCnt_) continue;
        if (!systemOpen(SYS_TO_SLG_AWARD_BOX[slot - 1])) break;
        slgAwardBoxMaxCnt_ = slot;
        // A newly opened slot may hold a chest, so the list is fetched again.
        if (!silent) Game.taskCom->reqSlgAwardBox(false);
    }
}

// Fills the fields that follow from the clock and the config. The order matters: the price needs
// the time left, and completion needs both the time left and the start mark. A chest with
// start_time 0 is not complete, even with no time left.
void TaskDB::deriveChest(SlgAwardBox& chest) const {
    const CultivatedChestRow* row = CultivatedChestConfig.find(chest.tid);
    const int64_t now = int64_t(TimeUtil.getCurTimeStamp());
    chest.left_time = row ? row->timeLeft(chest.end_time, now) : 0;
    // The gold that the server takes for it, counted in whole numbers as it counts.
    chest.cost_gold = row ? row->openPrice(chest.left_time) : 0;
    chest.is_start = chest.start_time != 0;
    chest.is_complete = chest.is_start && chest.left_time <= 0;
}

void TaskDB::onProtocol(const s2c_slg_award_value& record) {
    slgAwardBoxValue_ = record.value;
}

void TaskDB::onProtocol(const s2c_slg_award_boxes& record) {
    // The record is the full list, so slots it does not name become empty.
    slgAwardBoxList_.clear();
    for (const SlgAwardBoxWire& entry : record.culti_chest) {
        SlgAwardBox chest{.order = entry.order,
                          .id = entry.id,
                          .tid = entry.tid,
                          .start_time = entry.start_time,
                          .end_time = entry.end_time};
        // Derived at once, so that readers need not wait for the next update() for the time left
        // and the price.
        deriveChest(chest);
        slgAwardBoxList_[entry.order] = chest;
    }
}

// Null for an empty slot. The pointer refers into the map, so it must not be kept beyond the next
// chest list.
const SlgAwardBox* TaskDB::getSlgAwardBox(int slot) const {
    const auto found = slgAwardBoxList_.find(slot);
    return found == slgAwardBoxList_.end() ? nullptr : &found->second;
}

std::vector<SlgAwardBox> TaskDB::getSlgAwardBoxList() const {
    std::vector<SlgAwardBox> chests;
    for (const auto& [slot, chest] : slgAwardBoxList_) chests.push_back(chest);
    return chests;
}

// Both entries are taken out before either goes back in, because insert() refuses a key that is
// still present. An empty slot works too: with a chest in 1 and none in 3, the chest moves to 3
// and 1 is left empty. The order field must follow the key.
void TaskDB::swapSlgAwardBoxes(int slotA, int slotB) {
    auto a = slgAwardBoxList_.extract(slotA);
    auto b = slgAwardBoxList_.extract(slotB);
    if (a) {
        a.key() = slotB;
        a.mapped().order = slotB;
        slgAwardBoxList_.insert(std::move(a));
    }
    if (b) {
        b.key() = slotA;
        b.mapped().order = slotA;
        slgAwardBoxList_.insert(std::move(b));
    }
}

// Raises the flag if a chest is complete, or if one waits while none is running. One running and
// two waiting chests leave it down; once the running one completes, it goes up.
void TaskDB::updateSlgAwardBoxStatus() {
    const int before = slgAwardBoxRedFlag_;
    int flag = 0;
    bool running = false;
    bool waiting = false;
    for (const auto& [slot, chest] : slgAwardBoxList_) {
        // Chests beyond the open slots cannot be used yet and must not raise the flag.
        if (slot > slgAwardBoxMaxCnt_) continue;
        if (chest.is_complete) {
            flag = 1;
        } else if (chest.is_start) {
            running = true;
        } else {
            waiting = true;
        }
    }
    if (!running && waiting) flag = 1;
    slgAwardBoxRedFlag_ = flag;
    // The server starts the waiting chests of such a player; the list tells when it has.
    if (!running && waiting && chestsStartThemselves(Game.playerDB->getVip()))
        Game.taskCom->reqSlgAwardBox(false);
    // The pass repeats with every update(), so events go out only when the flag differs from the
    // last one.
    if (flag == before) return;
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Task));
    Game.dispatchCustomEvent(GlobalEvent::SLG_AWARD_BOX_RED_CHANGE);
    Game.notify(GlobalEvent::SLG_AWARD_BOX_RED_CHANGE);
}

void TaskDB::update(double /*dt*/) {
    // The chests are derived before the status, which reads is_start and is_complete.
    for (auto& [slot, chest] : slgAwardBoxList_) deriveChest(chest);
    updateSlgAwardBoxStatus();
}

// ---- Group buys

void TaskDB::onProtocol(const s2c_group_buy_info& record) {
    // Merges by type: counts of types that the record does not name stay as they were.
    for (const GroupBuyCount& entry : record.info) groupBuyInfo_[entry.type] = entry.num;
}

// A type the server has not reported yet reads as 0.
int64_t TaskDB::getGroupBuyCount(int kind) const {
    const auto found = groupBuyInfo_.find(kind);
    return found == groupBuyInfo_.end() ? 0 : found->second;
}
