/*
 * Keeps each player's tasks, their reward boxes and the award chests in one `TaskBook`. Game
 * events add to daily tasks, while achievements and area tasks are measured afresh from what the
 * player holds; both paths end in `refreshTasks`, which offers, updates and pushes. A submitted
 * task moves from the accepted list to the taken one, and the taken dailies give the activity
 * points that open the boxes. Chests arrive as gathered cultivation fills a value, run one at a
 * time, and are opened for silver, fire spirit and items.
 */
#include "server/features/task.h"

#include <algorithm>

#include "config/AttendantConfig.h"
#include "config/CultivatedChestConfig.h"
#include "config/DhConfig.h"
#include "config/GameSystemConfig.h"
#include "config/ItemConfig.h"
#include "config/TaskConfig.h"
#include "config/WorldMapConfig.h"
#include "protocol/task.h"
#include "server/Feature.h"
#include "server/features/activity.h"
#include "server/features/attendant.h"
#include "server/features/bag.h"
#include "server/features/dungeon.h"
#include "server/features/game_system.h"
#include "server/features/home.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "types/SystemFuncType.h"
#include "types/ToolType.h"

namespace server {
namespace {

/// What a daily or achievement task counts, by its `event`.
namespace TaskEvent {
constexpr int FightWon = 1;
constexpr int AttendantLevel = 9;
constexpr int ItemUsed = 30;
constexpr int BuildingRaised = 40;
}  // namespace TaskEvent

/// The chests of a new world side, by template.
constexpr int kSeedChests[] = {1001, 101, 102};
/// The chests that a full award-chest value brings, in turn.
constexpr int kValueChests[] = {1001, 1002, 1003};
/// A chest's preview of attendant fragments gives this many of one attendant of its colour.
constexpr int64_t kFragmentsPerChest = 5;
constexpr int64_t kMaterialsPerChest = 2;
/// The previews that stand for a blue, purple or orange attendant's fragments, and for a breakthrough material.
constexpr int kFragmentMarks[] = {10994, 10995, 10996};
constexpr int kMaterialMark = 10998;
constexpr int kFragmentSubtype = 3;

// Every kind other than the daily and area tasks shares the achievement list. The reference leads
// into the book, so edits through it are kept.
TaskList& listOf(TaskBook& book, TaskType kind) {
    switch (kind) {
        case TaskType::Daily: return book.daily;
        case TaskType::WorldArea: return book.area;
        default: return book.ach;
    }
}

// One shape for the three task tables, so that renewing and submitting need not know which table a
// task came from. `event` is filled for dailies only.
struct TaskRow {
    int event = 0;
    int target = 0;
    AttrList award;
    bool enabled = false;
};

// Empty when the table has no such id. `renew` then leaves the task alone, and `submit` still
// marks it taken but adds no award.
std::optional<TaskRow> rowOf(TaskType kind, int id) {
    switch (kind) {
        case TaskType::Daily:
            if (const TaskDailyRow* row = TaskDailyConfig.find(id))
                return TaskRow{row->event, row->target(), row->award, row->is_enable != 0};
            break;
        case TaskType::WorldArea:
            if (const TaskWorldAreaRow* row = TaskWorldAreaConfig.find(id))
                return TaskRow{0, row->target(), row->award, row->is_enable != 0};
            break;
        default:
            if (const TaskAchRow* row = TaskAchConfig.find(id))
                return TaskRow{0, row->target(), row->award, row->is_enable != 0};
            break;
    }
    return std::nullopt;
}

/// The achievements on offer: the first of each chain not yet taken.
std::vector<int> dueAchievements(const TaskBook& book) {
    std::vector<int> due;
    for (const TaskAchRow& row : TaskAchConfig) {
        if (!row.is_enable || book.ach.taken.contains(row.id)) continue;
        // A task with no predecessor is due at once. In a chain where B follows A, B appears only
        // after A has been claimed, not merely finished.
        if (row.pre_id == 0 || book.ach.taken.contains(row.pre_id)) due.push_back(row.id);
    }
    return due;
}

/// The systems that world-area tasks lead to, which tell what a task's values count.
namespace AreaTaskKind {
constexpr int Rank = 53;
constexpr int Power = 7;
constexpr int Dungeon = 12;
constexpr int Building = 1007;
constexpr int Boss = 2001;
}  // namespace AreaTaskKind

/// How far a world-area task stands: a rank {rank, 1}, a home building {type, level}, a boss {level, 3, count}, the
/// main dungeon {section} or the fight power {power}. Other forms (equipment, the summit's goals) are not counted.
int64_t areaTaskProgress(Player& player, const TaskWorldAreaRow& row) {
    // A row without values or without a destination counts as no progress.
    if (row.value.empty() || row.Goto.empty()) return 0;
    const int first = row.value.front();
    switch (row.Goto.front()) {
        // Ranks and bosses are all or nothing: reaching the wanted value reports the full target,
        // anything below it reports 0.
        case AreaTaskKind::Rank: return row.value.size() == 2 && rankOf(player) >= first ? row.target() : 0;
        case AreaTaskKind::Building:
            // Reports the amount held, which `renew` cuts down to the target.
            return row.value.size() == 2 ? player.holds({E_ROLE_ATTR_TYPE::BUILDING, first, 0}) : 0;
        case AreaTaskKind::Boss: return readSide(player).killLv >= first ? row.target() : 0;
        case AreaTaskKind::Dungeon: return row.value.size() == 1 ? beatenSection(player) : 0;
        case AreaTaskKind::Power: return row.value.size() == 1 ? powerOf(player) : 0;
        default: return 0;
    }
}

/// A task whose progress is something the player holds rather than does.
std::optional<int64_t> standing(Player& player, TaskType kind, int id) {
    // For achievements and area tasks the result replaces the stored progress. An empty result
    // means that the progress is built up by events, and `renew` must keep it.
    if (kind == TaskType::Achieve) {
        const TaskAchRow& row = TaskAchConfig.at(id);
        // The division drops the last three digits, so a rank of 3005 compares as 3.
        if (row.type == TaskAchRow::kDaoHang) return rankOf(player) / 1000 >= row.textParam() ? row.target() : 0;
        return powerOf(player);
    }
    if (kind == TaskType::WorldArea) return areaTaskProgress(player, TaskWorldAreaConfig.at(id));
    return std::nullopt;
}

// Brings one task up to date and tells whether that changed it. It compares with the state on
// entry, so progress that `count` added beforehand goes unnoticed here.
bool renew(Player& player, TaskType kind, TaskData& task) {
    const std::optional<TaskRow> row = rowOf(kind, task.id);
    if (!row) return false;
    const TaskData before = task;
    if (const std::optional<int64_t> held = standing(player, kind, task.id)) task.progress = *held;
    // Progress may overshoot: 9 of 10 plus 5 makes 14, which is cut to 10 and can be submitted.
    task.progress = std::min<int64_t>(task.progress, row->target);
    // The state only moves forward. If the player's power later falls below the target, the
    // progress drops but the task can still be submitted.
    if (task.progress >= row->target) task.state = TaskState::CanSubmit;
    return task.progress != before.progress || task.state != before.state;
}

/// A daily task is offered once the rank, the main dungeon and the cave dwelling have reached it.
bool isDailyOpen(Player& player, const TaskDailyRow& row) {
    const int64_t cave = player.holds({E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::DONGFU), 0});
    return rankOf(player) >= row.dh_lv && beatenSection(player) >= row.dup && cave >= row.castle_limit;
}

/// Offers what is due, brings every task up to date, and pushes what changed unless asked not to.
void refreshTasks(Player& player, bool push = true, const std::set<int>& countedDailies = {}) {
    TaskBook& book = player.state<TaskBook>();
    // Handles one kind of task and sends at most one update for it, so a refresh pushes up to
    // three messages.
    const auto offer = [&](TaskType kind, const std::vector<int>& ids) {
        TaskList& list = listOf(book, kind);
        s2c_task_update update{.type = kind};
        for (const int id : ids) {
            if (list.taken.contains(id)) continue;
            // `emplace` leaves an existing task and its progress untouched, and reports whether
            // this one is new.
            const bool fresh = list.accepted.emplace(id, TaskData{.id = id}).second;
            // When an event takes a daily from 1 to 2 of 5, `renew` sees 2 before and after and
            // reports no change. The ids handed over by `count` make sure that the client still
            // hears of it.
            const bool counted = kind == TaskType::Daily && countedDailies.contains(id);
            if (renew(player, kind, list.accepted[id]) || fresh || counted)
                update.task.accept_task.push_back(list.accepted[id]);
        }
        // Tasks accepted earlier stay accepted and are kept up to date even when they are no
        // longer due. Those in `ids` were handled above and are skipped, so none is listed twice.
        for (auto& [id, task] : list.accepted) {
            if (std::ranges::find(ids, id) == ids.end() && renew(player, kind, task))
                update.task.accept_task.push_back(task);
        }
        if (push && !update.task.accept_task.empty()) player.push(cmd::TaskUpdate, update);
    };
    std::vector<int> dailies;
    for (const TaskDailyRow& row : TaskDailyConfig) {
        if (row.is_enable && vipOf(player) >= row.vip_lv && isDailyOpen(player, row)) dailies.push_back(row.id);
    }
    offer(TaskType::Daily, dailies);
    offer(TaskType::Achieve, dueAchievements(book));
    offer(TaskType::WorldArea, TaskWorldAreaConfig.getIds());
}

// Adds to every accepted daily that waits for this event. A daily ready for submission is passed
// over.
void count(Player& player, int event, int64_t times) {
    if (times <= 0) return;
    std::set<int> counted;
    for (auto& [id, task] : player.state<TaskBook>().daily.accepted) {
        const TaskDailyRow* row = TaskDailyConfig.find(id);
        if (row && row->event == event && task.state != TaskState::CanSubmit) {
            task.progress += times;
            counted.insert(id);
        }
    }
    // Runs even when no daily matched, because the same event may have moved an achievement or
    // area task, such as one that asks for a section or a building.
    refreshTasks(player, true, counted);
}

// Derived from the dailies already claimed rather than stored, so the points fall back by
// themselves when `renewDailies` clears the list.
int64_t activePoints(TaskBook& book) {
    return dailyActivePoints({book.daily.taken.begin(), book.daily.taken.end()});
}

// Having been taken outranks the points, so a claimed box stays claimed whatever the score is now.
BoxState stateOf(bool taken, int64_t points, int64_t score) {
    if (taken) return BoxState::Got;
    return points >= score ? BoxState::CanGet : BoxState::CantGet;
}

s2c_task_boxes boxList(Player& player) {
    TaskBook& book = player.state<TaskBook>();
    const int64_t points = activePoints(book);
    s2c_task_boxes list;
    for (const TaskActiveAwardRow& box : TaskActiveAwardConfig) {
        list.info.push_back({box.id, stateOf(book.boxes.contains(box.id), points, box.score)});
    }
    return list;
}

s2c_task_boxes stageList(Player& player) {
    const TaskBook& book = player.state<TaskBook>();
    // The points are a currency that the player holds. Claiming a stage does not charge it, so
    // every stage is measured against the same total.
    const int64_t points = player.holds(E_CURRENCY_ATTR::ACHIEVE);
    s2c_task_boxes list;
    for (const TaskAchAwardRow& stage : TaskAchAwardConfig) {
        list.info.push_back({stage.id, stateOf(book.stages.contains(stage.id), points, stage.score)});
    }
    return list;
}

TaskListWire wireOf(const TaskList& list) {
    TaskListWire wire;
    for (const auto& [id, task] : list.accepted) wire.accept_task.push_back(task);
    wire.sumbit_list = {list.taken.begin(), list.taken.end()};
    return wire;
}

s2c_task_list taskList(Player& player) {
    // No pushes, since the caller sends the whole list anyway.
    refreshTasks(player, false);
    const TaskBook& book = player.state<TaskBook>();
    return {.task_daily = wireOf(book.daily), .task_ach = wireOf(book.ach), .task_world_area = wireOf(book.area)};
}

/// The dailies begin anew, with their boxes.
void renewDailies(Player& player) {
    TaskBook& book = player.state<TaskBook>();
    // Runs at login and at the change of day, and this check lets it clear the dailies only once
    // for each game day.
    if (book.day == player.world.day()) return;
    // Day 0 marks a book that has not been dated yet. Its dailies are set up without any message.
    const bool first = book.day == 0;
    book.day = player.world.day();
    // Drops finished but unclaimed dailies too, together with their progress.
    book.daily = {};
    book.boxes.clear();
    refreshTasks(player, false);
    if (first) return;
    player.push(cmd::TaskList, taskList(player));
    player.push(cmd::TaskBoxList, boxList(player));
}

void submit(Player& player, TaskType kind, int taskId) {
    TaskBook& book = player.state<TaskBook>();
    TaskList& list = listOf(book, kind);
    // A task tied to no system counts as open; otherwise the player must have that function.
    const auto open = [&](int id) {
        const int system = taskSystemOf(kind, id);
        return system == 0 || mayUseFunction(player, system);
    };
    // One list holds the achievements and the DaoHang tasks: claiming all of it leaves those whose page is closed.
    const bool sharedList = kind != TaskType::Daily && kind != TaskType::WorldArea;
    // Claiming everything passes task 0, which the daily and area kinds check once for the whole
    // page. The shared list is checked task by task further down instead.
    if (taskId != 0 || !sharedList) require(open(taskId), ResultCode::NotOpen);
    std::vector<int> ids;
    bool closed = false;
    if (taskId != 0) {
        const TaskData& task = found(list.accepted, taskId, TaskCode::NoSuchTask);
        require(task.state == TaskState::CanSubmit, TaskCode::NotDone);
        ids.push_back(taskId);
    } else {
        requirePerk(player, Perk::kClaimAll);
        for (const auto& [id, task] : list.accepted) {
            if (task.state != TaskState::CanSubmit) continue;
            if (open(id)) {
                ids.push_back(id);
            } else {
                // Remembered only to choose the refusal: a finished task behind a closed page
                // answers "not open" rather than "nothing to claim".
                closed = true;
            }
        }
    }
    AttrList award;
    // The ids were collected first because this loop erases from the map that the search walked
    // through.
    for (const int id : ids) {
        list.accepted.erase(id);
        list.taken.insert(id);
        const std::optional<TaskRow> row = rowOf(kind, id);
        if (row) award.insert(award.end(), row->award.begin(), row->award.end());
    }
    bool boxes = false;
    if (kind == TaskType::Daily && taskId == 0) {
        // Counted after the tasks have moved to the taken list, so that dailies claimed in this
        // very call help to reach the boxes.
        const int64_t points = activePoints(book);
        for (const TaskActiveAwardRow& box : TaskActiveAwardConfig) {
            if (book.boxes.contains(box.id) || points < box.score) continue;
            book.boxes.insert(box.id);
            award.insert(award.end(), box.award.begin(), box.award.end());
            boxes = true;
        }
    }
    // Boxes alone are enough: with no finished task left but a box reached, claiming everything
    // still succeeds.
    if (ids.empty() && !boxes) refuse(closed ? ResultCode::NotOpen : TaskCode::NothingToClaim);
    if (!ids.empty()) {
        TaskListWire changed;
        changed.sumbit_list = ids;
        player.push(cmd::TaskUpdate, {.type = kind, .task = changed});
    }
    player.grant(award, E_SOURCE::TASK);
    // Taking an achievement makes the next one of its chain due, and the award may advance other
    // tasks, so the refresh comes after both.
    refreshTasks(player);
    if (kind == TaskType::Daily) player.push(cmd::TaskBoxList, boxList(player));
    player.push(cmd::TaskAchList, stageList(player));
}

// ---- Award chests

s2c_slg_award_boxes chestList(Player& player) {
    s2c_slg_award_boxes list;
    for (const auto& [slot, chest] : player.state<TaskBook>().chests) {
        list.culti_chest.push_back({slot, chest.id, chest.tid, chest.start_time, chest.end_time});
    }
    return list;
}

void seedChests(Player& player) {
    TaskBook& book = player.state<TaskBook>();
    int slot = 0;
    for (const int tid : kSeedChests) {
        // The slot number rises only when the template exists, so a missing one leaves no gap: the
        // remaining two would fill slots 1 and 2.
        if (CultivatedChestConfig.find(tid)) book.chests[++slot] = {.id = player.world.newId(), .tid = tid};
    }
    book.chestValue = 0;
}

/// The chest slots whose functions are open, counted from the first up to one that is not, as the client counts them.
int openSlots(Player& player) {
    int open = 0;
    for (const int system : SYS_TO_SLG_AWARD_BOX) {
        if (!isFunctionOpen(player, system)) break;
        ++open;
    }
    return open;
}

/// What a previewed item of a chest gives: itself when it has a count. The shipped previews have none: they stand for
/// a random attendant's fragments of their colour, or for a random breakthrough material.
std::optional<AttrTriple> dropOf(Player& player, const AttrTriple& shown) {
    if (shown.num > 0) return shown;
    const ItemRow* mark = ItemConfig.find(shown.subtype);
    if (!mark) return std::nullopt;
    std::vector<int> choices;
    int64_t count = kFragmentsPerChest;
    // A fragment mark stands for the fragment items that share its colour, and one of them is
    // drawn below.
    if (std::ranges::count(kFragmentMarks, shown.subtype) > 0) {
        for (const ItemRow& row : ItemConfig) {
            if (row.type == E_TOOL_TYPE::ATTENDANT && row.subtype == kFragmentSubtype && row.color == mark->color)
                choices.push_back(row.tid);
        }
    } else if (shown.subtype == kMaterialMark) {
        count = kMaterialsPerChest;
        // A set, because several breakthrough rows may ask for the same material; each is listed
        // once and so has the same chance.
        std::set<int> materials;
        for (const BreachRow& breach : BreachConfig) {
            for (const AttrTriple& cost : breach.consume) {
                const ItemRow* material = cost.type == E_ROLE_ATTR_TYPE::TOOL ? ItemConfig.find(cost.subtype) : nullptr;
                if (material && material->type != E_TOOL_TYPE::ATTENDANT) materials.insert(material->tid);
            }
        }
        choices.assign(materials.begin(), materials.end());
    }
    // An item without a count that is neither kind of mark ends here too and gives nothing.
    if (choices.empty()) return std::nullopt;
    // Both ends of the range can be drawn, hence the last index: four choices draw from 0 to 3.
    const int tid = choices[size_t(player.world.random.between(0, int64_t(choices.size()) - 1))];
    return AttrTriple::item(tid, count);
}

// A chest whose time is up no longer runs, even unopened. With an end at 500 it runs at 499 and
// not at 500, the same moment from which `actOnChest` lets it be opened.
bool chestRunning(const TaskBook& book, int64_t now) {
    return std::ranges::any_of(
        book.chests, [&](const auto& entry) { return entry.second.start_time != 0 && entry.second.end_time > now; });
}

/// For a VIP player from parameter 123 on, the lowest waiting chest of the open slots starts while none runs. Answers
/// whether one did, so that the caller tells the list.
bool startWaitingChest(Player& player) {
    if (!chestsStartThemselves(vipOf(player))) return false;
    TaskBook& book = player.state<TaskBook>();
    const int64_t now = player.world.now();
    if (chestRunning(book, now)) return false;
    const int open = openSlots(player);
    for (auto& [slot, chest] : book.chests) {
        // The map is ordered by slot, so the first one beyond the open slots ends the search.
        if (slot > open) break;
        const CultivatedChestRow* row = CultivatedChestConfig.find(chest.tid);
        // A start time other than 0 also marks a finished chest that waits to be opened, which
        // must not be started again.
        if (chest.start_time != 0 || !row) continue;
        chest.start_time = now;
        chest.end_time = now + row->need_time;
        return true;
    }
    return false;
}

void startWaitingChestAndTell(Player& player) {
    if (startWaitingChest(player) && player.isOnline()) player.push(cmd::SlgAwardBoxes, chestList(player));
}

void actOnChest(Player& player, int64_t chestId, int op) {
    TaskBook& book = player.state<TaskBook>();
    // The client names a chest by its instance id while the map is keyed by slot, so the chest is
    // searched for and its slot then checked.
    const auto held = std::ranges::find_if(book.chests, [&](const auto& entry) { return entry.second.id == chestId; });
    require(held != book.chests.end(), TaskCode::NoSuchChest);
    require(held->first <= openSlots(player), TaskCode::SlotLocked);
    SlgChest& chest = held->second;
    const CultivatedChestRow& row = found(CultivatedChestConfig.find(chest.tid), TaskCode::NoSuchChest);
    const int64_t now = player.world.now();
    switch (SlgAwardBoxOp(op)) {
        // Starting ends here with the new list. The two ways of opening share the code after the
        // switch.
        case SlgAwardBoxOp::Start: {
            require(chest.start_time == 0, TaskCode::ChestRunning);
            require(!chestRunning(book, now), TaskCode::ChestRunning);
            chest.start_time = now;
            chest.end_time = now + row.need_time;
            player.push(cmd::SlgAwardBoxes, chestList(player));
            return;
        }
        case SlgAwardBoxOp::Open:
            require(chest.start_time != 0 && chest.end_time <= now, TaskCode::ChestNotReady);
            break;
        case SlgAwardBoxOp::OpenForGold: {
            // The price comes from the time left, and nothing is charged when it works out at 0.
            const int64_t price = row.openPrice(row.timeLeft(chest.end_time, now));
            if (price > 0) player.charge({{E_CURRENCY_ATTR::GOLD, price}}, E_SOURCE::SLG_AWARD_BOX);
            break;
        }
        default: refuse(TaskCode::NoSuchChest);
    }
    AttrList gains;
    // Draws from the first to the last value: {20, 40} gives 20 to 40, {30} gives 30, and an empty
    // range gives 0, which adds no gain. The upper end is lifted to the first value if it lies
    // below it.
    const auto between = [&](const std::vector<int64_t>& range) {
        if (range.empty()) return int64_t(0);
        return player.world.random.between(range[0], std::max(range[0], range.back()));
    };
    if (const int64_t silver = between(row.silver_award)) gains.push_back({E_CURRENCY_ATTR::SILVER, silver});
    if (const int64_t fire = between(row.soul_fire_award)) gains.push_back({E_CURRENCY_ATTR::FIRE_SPIRIT, fire});
    // The fourth drop is the one that the chest's details show.
    const std::optional<AttrTriple> fourth =
        row.fourthDrop(fourPickOneOf(player), [&player](int content) { return isContentOpen(player, content); });
    for (const std::optional<AttrTriple>& shown : {std::optional(row.drop3), fourth}) {
        if (!shown) continue;
        // A preview that resolves to nothing is left out, and the rest of the chest is still
        // given.
        if (const std::optional<AttrTriple> drop = dropOf(player, *shown)) gains.push_back(*drop);
    }
    // `held` and `chest` are dead after this, so everything that depends on them has been worked
    // out above.
    book.chests.erase(held);
    // The gain comes before the reply, so that the client still knows which chest it opened.
    player.grant(gains, E_SOURCE::SLG_AWARD_BOX);
    // Comes after the erase, so the opened chest cannot be found again, and before the push, so
    // that one list shows both the removal and the newly started chest.
    startWaitingChest(player);
    player.push(cmd::SlgAwardBoxes, chestList(player));
}

/// Cultivation gathered fills the award-chest value; a full value places a chest in the first free open slot, and
/// waits there while every open slot holds one.
void gatherChestValue(Player& player, int64_t cultivation) {
    if (cultivation <= 0) return;
    TaskBook& book = player.state<TaskBook>();
    const DhRow* rank = DhConfig.find(rankOf(player));
    // Without a row for the rank the need is 0. The value then grows, but the loop places no
    // chest.
    const int64_t need = rank ? rank->need_culti : 0;
    book.chestValue += cultivation;
    bool placed = false;
    // One large gain may place several chests: with a need of 100, a value of 250 places two and
    // leaves 50.
    while (need > 0 && book.chestValue >= need) {
        int slot = 1;
        while (slot <= openSlots(player) && book.chests.contains(slot)) ++slot;
        if (slot > openSlots(player)) {
            // With no free slot the value is cut to one full measure: at a need of 100, a value of
            // 150 becomes 100. The next cultivation gathered after a slot is free then places a
            // chest.
            book.chestValue = need;
            break;
        }
        // The running count is kept in the book, so the turn goes on from where it stood: the
        // fourth chest is again the first template.
        const int tid = kValueChests[size_t(book.chestsGiven++) % std::size(kValueChests)];
        book.chests[slot] = {.id = player.world.newId(), .tid = tid};
        book.chestValue -= need;
        placed = true;
    }
    // Sent after every gain, whether or not it placed a chest.
    player.push(cmd::SlgAwardValue, s2c_slg_award_value{.value = book.chestValue});
    if (placed) {
        // Must come before the list is sent, so that a chest that starts by itself is shown as
        // running.
        startWaitingChest(player);
        player.push(cmd::SlgAwardBoxes, chestList(player));
    }
}

}  // namespace

std::vector<int> takenAreaAwards(Player& player) {
    const std::set<int>& taken = player.state<TaskBook>().areaAwards;
    return {taken.begin(), taken.end()};
}

FEATURE(Task) {
    after("World");

    onSeed(Profile::MidGame, [](Player& p) {
        // Dating the book keeps a login on the same day from taking it for an old one and clearing
        // the seeded dailies.
        p.state<TaskBook>().day = p.world.day();
        refreshTasks(p, false);
        seedChests(p);
    });
    onLogin([](Player& p) {
        renewDailies(p);
        startWaitingChestAndTell(p);
    });
    onEvent<VipChanged>([](Player& p, const VipChanged&) { startWaitingChestAndTell(p); });
    onDayChange(renewDailies);

    onEvent<DungeonCleared>([](Player& p, const DungeonCleared&) { count(p, TaskEvent::FightWon, 1); });
    onEvent<AttendantChanged>([](Player& p, const AttendantChanged& changed) {
        // Other changes pass a count of 0, which `count` drops at once.
        count(p, TaskEvent::AttendantLevel, changed.change == AttendantChange::LevelUp ? changed.count : 0);
    });
    onEvent<ItemUsed>([](Player& p, const ItemUsed& used) { count(p, TaskEvent::ItemUsed, used.count); });
    onEvent<BuildingRaised>([](Player& p, const BuildingRaised&) { count(p, TaskEvent::BuildingRaised, 1); });

    on(cmd::TaskList, taskList);
    on(cmd::TaskSubmit, [](Player& p, int kind, int taskId) { submit(p, TaskType(kind), taskId); });
    on(cmd::TaskBoxList, boxList);
    on(cmd::TaskGetBox, TaskSystem::Daily, [](Player& p, int boxId) {
        TaskBook& book = p.state<TaskBook>();
        const TaskActiveAwardRow& box = found(TaskActiveAwardConfig.find(boxId), TaskCode::NoSuchBox);
        require(!book.boxes.contains(boxId), TaskCode::BoxTaken);
        // The points are worked out anew here, so the claim does not depend on the box list that
        // the client last saw.
        require(activePoints(book) >= box.score, TaskCode::BoxNotReached);
        book.boxes.insert(boxId);
        p.grant(box.award, E_SOURCE::TASK);
    });
    on(cmd::TaskAchList, stageList);
    on(cmd::TaskGetAch, TaskSystem::Achievements, [](Player& p, int stageId) {
        TaskBook& book = p.state<TaskBook>();
        const TaskAchAwardRow& stage = found(TaskAchAwardConfig.find(stageId), TaskCode::NoSuchStage);
        require(!book.stages.contains(stageId), TaskCode::StageTaken);
        // The currency has to be held but is not spent. What prevents a second claim is the
        // recorded stage alone.
        require(p.holds(E_CURRENCY_ATTR::ACHIEVE) >= stage.score, TaskCode::StageNotReached);
        book.stages.insert(stageId);
        p.grant(stage.award, E_SOURCE::TASK);
    });

    on(cmd::GroupBuyInfo, [](Player& p) { return groupBuyInfo(p); });

    on(cmd::SlgAwardValue, [](Player& p) { return s2c_slg_award_value{.value = p.state<TaskBook>().chestValue}; });
    // A chest that ends unopened runs no more: the list that such a player's client asks for starts the next one.
    on(cmd::SlgAwardBoxes, [](Player& p) {
        startWaitingChest(p);
        return chestList(p);
    });
    on(cmd::SlgAwardBoxOpCmd, E_SYSTEM_TYPE::SLG_AWARD_BOX, actOnChest);
    onEvent<Granted>([](Player& p, const Granted& granted) {
        // Cultivation that comes out of a chest does not fill the value for the next one.
        if (granted.source == E_SOURCE::SLG_AWARD_BOX) return;
        int64_t cultivation = 0;
        for (const AttrTriple& thing : granted.things) {
            // A grant may list cultivation more than once; it is summed first, so that one grant
            // sends one value message.
            if (thing.is(E_BASE_ATTR::DH_EXP)) cultivation += thing.num;
        }
        gatherChestValue(p, cultivation);
    });
    on(cmd::SlgAwardBoxSwap, E_SYSTEM_TYPE::SLG_AWARD_BOX, [](Player& p, int slotA, int slotB) {
        const int open = openSlots(p);
        require(slotA >= 1 && slotA <= open && slotB >= 1 && slotB <= open && slotA != slotB, TaskCode::SlotLocked);
        std::map<int, SlgChest>& chests = p.state<TaskBook>().chests;
        // Both entries are lifted out before either goes back, because inserting under a key still
        // in use would be refused. The chests keep their ids and times. An empty slot yields an
        // empty handle, so a swap with it simply moves the chest.
        auto a = chests.extract(slotA);
        auto b = chests.extract(slotB);
        if (a) {
            a.key() = slotB;
            chests.insert(std::move(a));
        }
        if (b) {
            b.key() = slotA;
            chests.insert(std::move(b));
        }
    });

    on(cmd::SlgArea, [](Player& p) { return areaRecordOf(p); });
    on(cmd::SlgAreaAward, [](Player& p, int areaId) {
        TaskBook& book = p.state<TaskBook>();
        const WorldAreaRow& area = found(WorldAreaConfig.find(areaId), TaskCode::AreaNotDone);
        require(!book.areaAwards.contains(areaId), TaskCode::AreaTaken);
        // A task counts as done once it can be submitted, so the area's award need not wait for
        // the single rewards to be claimed.
        const bool done = std::ranges::all_of(area.tasks, [&](int id) {
            if (book.area.taken.contains(id)) return true;
            const auto task = book.area.accepted.find(id);
            return task != book.area.accepted.end() && task->second.state == TaskState::CanSubmit;
        });
        require(done, TaskCode::AreaNotDone);
        book.areaAwards.insert(areaId);
        p.grant(area.all_awards, E_SOURCE::TASK);
        // The record is built after the award has been noted, so it already shows this area as
        // taken.
        p.pushAfterReply(cmd::SlgArea, areaRecordOf(p));
    });
}

}  // namespace server
