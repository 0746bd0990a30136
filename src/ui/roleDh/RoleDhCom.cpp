/*
 * Holds the client's copy of the cultivation tasks, the finished task ids and the claimed boxes,
 * and answers the views and red dots from it. Server lists and pushes go through parse, which
 * joins a wire record to its table row, and store, which files it under the row's group;
 * afterTasksChanged then settles the red flag and has the system states refreshed. The queries
 * read that state together with the player's rank at the time of the call, so they are right only
 * after the lists have arrived. The widget helpers are static and keep their spine as a named
 * child of the widget they are given.
 */
#include "ui/roleDh/RoleDhCom.h"

#include "Game.h"
#include "config/DhConfig.h"
#include "config/GameSystemConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/AttrCom.h"
#include "data/GameSystemCom.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "lib/TimeEx.h"
#include "protocol/limits.h"
#include "protocol/result_code.h"
#include "types/HudType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/Spine.h"
#include "ui/role/PlayerDB.h"
#include "ui/roleDh/CCRoleDhPreview.h"
#include "ui/roleDh/CCRoleDhSysOpenPreview.h"
#include "ui/roleDh/CCRoleGetDhWorship.h"
#include "ui/roleDh/RoleDhView.h"
#include "ui/wards/WardsCom.h"

GAME_MODULE(RoleDhCom)

namespace {

/// The days of the world map's special activities, as weekdays.
constexpr int kCaveContestDays = 232;
// The value is the id of a system parameter and not a weekday itself: isToday reads the list of
// weekdays stored under it.
constexpr int kSpecialMineDays = 230;
constexpr int kInvasionDays = 231;
/// The activity contents shown as gift bags.
constexpr int kGiftContents = 249;
/// The ranks shown ahead of the next one in the preview.
constexpr size_t kRevealedAhead = 6;
// The number filled in is the star less one, so star 1 loads icon_zjm20.png and star 3 loads
// icon_zjm22.png.
constexpr const char* kStarImage = "uires/role/icon_zjm2%d.png";
// The spines are added to their widget under these names, which is how a later update finds the
// existing spine and changes its animation instead of stacking a second one on top.
constexpr const char* kNameSpine = "__dh_name_spine";
constexpr const char* kStarSpine = "starSpine";

// The getters return references, so a group that is missing needs an empty container that outlives
// the call.
const std::map<int, DhTaskRecord> kNoTasks;
const std::vector<int> kNoIds;

// Takes the weekday from the device's time and looks for it in the parameter's list; with an empty
// list the answer is false on any day.
bool isToday(int parameter) {
    const int weekday = TimeUtil.getYTD(TimeUtil.getDeviceTime()).wday;
    return std::ranges::count(systemParam<std::vector<int>>(parameter), weekday) > 0;
}

int currentRank() {
    return Game.playerDB->getCurDHId();
}

}  // namespace

RoleDhCom::RoleDhCom() {
    // Creates the empty groups before the handlers below are registered, so no message meets a
    // half-built state.
    clear();
    registerNetHandler(cmd::DhTaskUpdate, &RoleDhCom::onTaskUpdate, true, true);
    registerNetHandler(cmd::DhDailyTask, &RoleDhCom::onDailyTasks, true, true);
    // No handler is given here: the ids are stored by onFinishedList, which reqFinishedList passes
    // along with its request.
    registerNetHandler(cmd::DhFinishedList, nullptr, true, true);
}

void RoleDhCom::clear() {
    taskGroups_.clear();
    finishedTasks_.clear();
    for (const DhTaskGroup group : kDhTaskGroups) {
        // Naming the key is enough to create an empty entry, so each group of kDhTaskGroups exists
        // before the first list arrives.
        taskGroups_[group];
        finishedTasks_[group];
    }
    totalFinishedTasks_.clear();
    claimedBoxes_.clear();
    taskRed_ = false;
}

// ---- Requests

void RoleDhCom::reqDhTaskList() {
    request(cmd::DhTaskList, {0}, &RoleDhCom::onTaskList);
}

void RoleDhCom::reqFinishedList() {
    request(cmd::DhFinishedList, {0}, &RoleDhCom::onFinishedList);
}

// On success the id is counted as finished first, then the listeners are notified, and done runs
// last, so both see the new state. A refusal changes nothing here and goes straight to done. The
// task's record stays in taskGroups_ until an update deletes it or a new list replaces it.
void RoleDhCom::reqSubmitDhTask(int taskId, Done done) {
    request(cmd::DhSubmitTask, {taskId}, [this, taskId, done](const CodeReply& reply) {
        if (reply.code == ResultCode::Ok) {
            // An id without a table row has no group to be counted in, but it still enters
            // totalFinishedTasks_ below.
            if (const DhTaskRow* row = DhTaskConfig.find(taskId))
                finishedTasks_[DhTaskGroup(row->type)].push_back(taskId);
            // A claimed task is finished, also for the conditions that wait for it.
            totalFinishedTasks_.insert(taskId);
            Game.notify(cmd::DhTaskList);
        }
        done(reply.code);
    });
}

// Runs claimed on success alone, while the notification goes out after a refusal too.
void RoleDhCom::reqGetBoxAward(int boxId, Task claimed) {
    request(cmd::DhScoreAward, {boxId}, [this, claimed](const s2c_dh_score_award& reply) {
        if (reply.code == ResultCode::Ok) {
            // The reply's list replaces the stored one rather than adding to it, and does so
            // before claimed runs, so that the callback already sees the box as taken.
            claimedBoxes_ = reply.award_list;
            claimed();
        }
        Game.notify(cmd::DhScoreAward);
    });
}

// ---- Records

std::optional<DhTaskRecord> RoleDhCom::parse(const DhTaskWire& wire) {
    // Joins the server's id, state and progress to the table's target, type, awards and jump. An
    // id that the table lacks is logged and dropped. The name is worked out once, here, so a name
    // that depends on the weekday stays that of the day of parsing.
    const DhTaskRow* row = DhTaskConfig.find(wire.id);
    if (!row) {
        printError("找不到taskid=%s", wire.id);
        return std::nullopt;
    }
    return DhTaskRecord{.id = wire.id,
                        .state = wire.state,
                        .progress = wire.progress,
                        .total = row->target(),
                        .name = Game.dhCom->getDhTaskName(wire.id),
                        .type = row->type,
                        .awards = row->award,
                        .go = row->Goto};
}

void RoleDhCom::store(DhTaskRecord record) {
    // The id is copied out before the record is moved into the map; a record already stored under
    // the same id is overwritten.
    const int id = record.id;
    taskGroups_[DhTaskGroup(record.type)][id] = std::move(record);
}

// The flag is worked out anew from the stored tasks, so it also goes out when the last claimable
// task disappears. It has to be settled before the system states are refreshed and the HUD is
// told, since both may lead back to checkDhTaskAwardRed.
void RoleDhCom::afterTasksChanged(bool toHud) {
    taskRed_ = false;
    for (const auto& [group, tasks] : taskGroups_) {
        for (const auto& [id, task] : tasks) taskRed_ = taskRed_ || task.state == TaskState::CanSubmit;
    }
    Game.gameSystemCom->onSystemStateUpdate();
    if (toHud) Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Task));
}

// Replaces everything, the finished ids included. Those come back with the reply to
// reqFinishedList, which therefore has to arrive after this one to be kept.
void RoleDhCom::onTaskList(const s2c_dh_task_list& reply) {
    for (auto& [group, tasks] : taskGroups_) tasks.clear();
    for (auto& [group, ids] : finishedTasks_) ids.clear();
    totalFinishedTasks_.clear();
    for (const DhTaskWire& wire : reply.task) {
        if (std::optional<DhTaskRecord> record = parse(wire)) store(std::move(*record));
    }
    afterTasksChanged(false);
}

// Deletions come before additions, so an id found in both lists ends up present with its new
// record.
void RoleDhCom::onTaskUpdate(const s2c_dh_task_update& push) {
    for (const int id : push.del_list) {
        if (const DhTaskRow* row = DhTaskConfig.find(id)) taskGroups_[DhTaskGroup(row->type)].erase(id);
    }
    for (const DhTaskWire& wire : push.task) {
        std::optional<DhTaskRecord> record = parse(wire);
        if (!record) continue;
        // A task that can be claimed already counts as finished for whatever waits on it. This
        // reads the record, so it must stand before the move below.
        if (record->state == TaskState::CanSubmit) totalFinishedTasks_.insert(record->id);
        store(std::move(*record));
    }
    afterTasksChanged(true);
}

void RoleDhCom::onDailyTasks(const s2c_dh_daily_task& push) {
    // Daily tasks are replaced as a whole; the other groups and the finished ids stay as they are.
    taskGroups_[DhTaskGroup::Daily].clear();
    for (const DhTaskWire& wire : push.task) {
        if (std::optional<DhTaskRecord> record = parse(wire)) store(std::move(*record));
    }
    afterTasksChanged(true);
}

void RoleDhCom::onFinishedList(const s2c_dh_finished& reply) {
    const int rank = currentRank();
    // A next_id of 0 marks the last rank.
    const bool atTop = DhConfig.get(rank).next_id == 0;
    const std::pair<DhTaskGroup, const std::vector<int>*> lists[] = {{DhTaskGroup::Chapter, &reply.list1},
                                                                     {DhTaskGroup::Daily, &reply.list2},
                                                                     {DhTaskGroup::Challenge, &reply.list3}};
    for (const auto& [group, ids] : lists) {
        std::vector<int>& counted = finishedTasks_[group];
        counted.clear();
        for (const int id : *ids) {
            // The set takes every id of the reply and is not cleared first, so ids claimed earlier
            // in the session remain. The group's list below takes fewer.
            totalFinishedTasks_.insert(id);
            const DhTaskRow* row = DhTaskConfig.find(id);
            // Only tasks bound to a rank above the present one count towards the group's progress.
            // At rank 1100 a finished task with dh_limit 1200 counts and one with 1100 does not,
            // unless 1100 is the last rank, where no higher limit could be met.
            if (row && (row->dh_limit > rank || (atTop && row->dh_limit == rank))) counted.push_back(id);
        }
    }
    Game.gameSystemCom->onSystemStateUpdate();
}

// ---- Tasks

const std::map<int, DhTaskRecord>& RoleDhCom::getTaskList(DhTaskGroup group) const {
    const auto found = taskGroups_.find(group);
    return found == taskGroups_.end() ? kNoTasks : found->second;
}

// The pointer leads into the stored map: it stays valid while other tasks come and go, but not
// once this task is deleted or the group is cleared. Don't keep it across a server message.
const DhTaskRecord* RoleDhCom::getTaskByTypAndId(DhTaskGroup group, int taskId) const {
    const auto& tasks = getTaskList(group);
    const auto found = tasks.find(taskId);
    return found == tasks.end() ? nullptr : &found->second;
}

// Returns copies, so the caller may keep the result while updates change the stored tasks. The id
// settles equal states, which keeps the order steady between redraws.
std::vector<DhTaskRecord> RoleDhCom::getSortedTasks(DhTaskGroup group) const {
    std::vector<DhTaskRecord> sorted;
    for (const auto& [id, task] : getTaskList(group)) sorted.push_back(task);
    std::ranges::sort(sorted, [](const DhTaskRecord& a, const DhTaskRecord& b) {
        return a.state != b.state ? a.state > b.state : a.id < b.id;
    });
    return sorted;
}

const std::vector<int>& RoleDhCom::getFinishedList(DhTaskGroup group) const {
    const auto found = finishedTasks_.find(group);
    return found == finishedTasks_.end() ? kNoIds : found->second;
}

// Finished tasks have left the live list, so they are added to both numbers. With three live
// tasks, one of them claimable, and two finished ones the result is {3, 5}.
std::pair<int64_t, int64_t> RoleDhCom::getTaskProcess(DhTaskGroup group) const {
    const auto& tasks = getTaskList(group);
    const int64_t finished = int64_t(getFinishedList(group).size());
    const int64_t claimable =
        std::ranges::count_if(tasks, [](const auto& entry) { return entry.second.state == TaskState::CanSubmit; });
    return {finished + claimable, int64_t(tasks.size()) + finished};
}

// Looks in the set of finished ids first and then at the live record, which catches a claimable
// task that came with the full list and was not put into the set.
bool RoleDhCom::isTaskFinished(int taskId) const {
    if (totalFinishedTasks_.contains(taskId)) return true;
    const DhTaskRow* row = DhTaskConfig.find(taskId);
    if (!row) return false;
    const DhTaskRecord* task = getTaskByTypAndId(DhTaskGroup(row->type), taskId);
    return task && task->state == TaskState::CanSubmit;
}

// The name of a world activity task is a format that the day's activity is put into; an unknown id
// gives an empty name.
std::string RoleDhCom::getDhTaskName(int taskId) const {
    const DhTaskRow* row = DhTaskConfig.find(taskId);
    if (!row) return "";
    return row->event == DhTaskEvent::WorldActivity ? getSpecialSysName(row->name) : row->name;
}

std::string RoleDhCom::getSpecialSysName(const std::string& format) const {
    // The lists are tried in this order, and the first that holds today's weekday wins. The third
    // activity's text is returned as it is, without the format.
    if (isToday(kCaveContestDays)) return formatText(format, stringCfgCom.content("dh_task_sys_name1"));
    if (isToday(kSpecialMineDays)) return formatText(format, stringCfgCom.content("dh_task_sys_name2"));
    if (isToday(kInvasionDays)) return stringCfgCom.content("dh_task_sys_name3");
    return "";
}

// ---- Ranks and boxes

int RoleDhCom::getNextDhId() const {
    return DhConfig.get(currentRank()).next_id;
}

// The star is the hundreds digit: 2300 % 1000 / 100 = 3. Ranks 100, 200 and 300 stand outside that
// rule and give 1, 1 and 2. A round thousand gives 0.
int RoleDhCom::getDhStar(int rankId) {
    if (rankId == 100 || rankId == 200) return 1;
    if (rankId == 300) return 2;
    return rankId % 1000 / 100;
}

int RoleDhCom::getCanAwardDhBoxNum() const {
    return int(std::ranges::count_if(DhTaskAwardConfig.getIds(), [this](int id) { return isDhBoxAwardCanGet(id); }));
}

// Takes the first unclaimed box in table order, whether or not its experience has been reached;
// use isDhBoxAwardCanGet for that. Empty once the boxes are all claimed.
std::optional<int> RoleDhCom::getDefaultBoxAwardId() const {
    for (const int id : DhTaskAwardConfig.getIds()) {
        if (std::ranges::count(claimedBoxes_, id) == 0) return id;
    }
    return std::nullopt;
}

bool RoleDhCom::isDhBoxAwardCanGet(int boxId) const {
    const DhTaskAwardRow* box = DhTaskAwardConfig.find(boxId);
    return box && Game.playerDB->getDHExp() >= box->need_dh && std::ranges::count(claimedBoxes_, boxId) == 0;
}

std::vector<DhPreviewEntry> RoleDhCom::getDhPreviewList() const {
    const int rank = currentRank();
    const std::vector<int>& ids = DhConfig.getIds();
    std::vector<DhPreviewEntry> entries;
    size_t index = 0;
    // Relies on the ids being in ascending order. With twelve ids and the player at the second,
    // this adds two plain entries, then come the next rank and six more, marked, and then three
    // zeros, so the list stays as long as the table.
    for (; index < ids.size() && ids[index] <= rank; ++index) entries.push_back({ids[index], false});
    if (index == ids.size()) return entries;
    entries.push_back({DhConfig.get(rank).next_id, true});
    const size_t revealedEnd = std::min(ids.size(), index + 1 + kRevealedAhead);
    for (size_t ahead = index + 1; ahead < revealedEnd; ++ahead) entries.push_back({ids[ahead], true});
    for (size_t rest = revealedEnd; rest < ids.size(); ++rest) entries.push_back({0, false});
    return entries;
}

std::vector<int> RoleDhCom::getDhSysOpenPreviewList(std::optional<int> rankId, bool all) const {
    const int rank = rankId.value_or(currentRank());
    // Rank 0 has no previews, and this check stands before the one for all, so it empties that
    // result too.
    if (rank == 0) return {};
    const std::vector<int> candidates = all ? DhSysOpenPreviewConfig.getIds() : DhConfig.get(rank).sys_open_preview;
    if (all) return candidates;
    std::vector<int> previews;
    for (const int id : candidates) {
        const DhSysOpenPreviewRow* row = DhSysOpenPreviewConfig.find(id);
        const GameSystemRow* function = row ? GameSystemConfig.find(row->func_id) : nullptr;
        // Keeps the features whose conditions are still unmet, in the rank's own order; those
        // already open have nothing to announce, and ids without a row drop out.
        if (function && !Game.checkConditionList(function->condition)) previews.push_back(id);
    }
    return previews;
}

std::string RoleDhCom::getDhSysOpenShowCondition(int systemId) const {
    const GameSystemRow* function = GameSystemConfig.find(systemId);
    const ConditionCheck check = function ? Game.checkConditionList(function->condition) : ConditionCheck{};
    // An unknown system and one with nothing unmet both end here, since neither has a condition to
    // name.
    if (!check.unmet) return stringCfgCom.content("common_not_open");
    const AttrTriple& unmet = *check.unmet;
    if (unmet.is(E_BASE_ATTR::DH_ID)) {
        int steps = 0;
        // Counts the rises still needed by following next_id. From 1100 to a needed 1300 by way of
        // 1200 that makes 2. The test for 0 ends the walk at the last rank, when the needed one
        // lies beyond it.
        for (int rank = currentRank(); rank != 0 && rank < unmet.num; rank = DhConfig.get(rank).next_id) ++steps;
        return stringCfgCom.contentfmt("dh_task_desc6", steps);
    }
    if (unmet.is(E_ROLE_ATTR::DUP_PROCESS) || unmet.type == E_ROLE_ATTR_TYPE::BUILDING) {
        return Game.gameSystemCom->getConditionStr(unmet);
    }
    // An attribute the player doesn't have yet counts as 0, so the whole amount is missing.
    const int64_t missing = lackOf(unmet.num, Game.attrCom->getAttrNum(unmet).value_or(0));
    return stringCfgCom.contentfmt("dh_task_desc5", missing, Game.attrCom->getName(unmet));
}

// ---- Gift bags

std::vector<int> RoleDhCom::getGiftContentIds() const {
    return systemParam<std::vector<int>>(kGiftContents);
}

std::vector<ActContent> RoleDhCom::getDhGiftBagData() const {
    std::vector<ActContent> bags;
    for (const int id : getGiftContentIds()) {
        const ActivityContent* content = Game.actCom->getDB().getActContent(id);
        // Contents that the activity data lacks and finished ones are left out; the others are
        // copied, so the views don't depend on the data staying in place.
        if (content && content->state != ActState::Finish) bags.push_back(*content);
    }
    return bags;
}

// ---- Hints and red dots

DhTaskHint RoleDhCom::getCurTaskInfo() {
    // The hints are tried in a fixed order: worship, a possible rise, prayer and then the tasks.
    // The first that applies is returned, which hides the later ones until it has been dealt with.
    if (Game.playerDB->isSHowWorshipRed()) {
        return {.title = stringCfgCom.content("dh_task_core_title1"), .canAward = true, .func = {this, [this] {
                                                                                                     openRoleDhView(1);
                                                                                                 }}};
    }
    if (Game.playerDB->checkDHCanUpgrade()) {
        return {.title = stringCfgCom.content("dh_task_core_title2"), .canAward = true, .func = {this, [this] {
                                                                                                     openRoleDhView(2);
                                                                                                 }}};
    }
    if (isCanPray()) {
        return {.title = stringCfgCom.content("dh_task_core_title6"), .canAward = true, .func = {this, [this] {
                                                                                                     openRoleDhView(2);
                                                                                                 }}};
    }
    std::vector<DhTaskHint> candidates;
    const Task open = {this, [this] { openRoleDhView(); }};
    for (const DhTaskGroup group : kDhTaskGroups) {
        const std::vector<DhTaskRecord> tasks = getSortedTasks(group);
        if (tasks.empty()) continue;
        // The sort puts a claimable task first, so this one task tells whether the group has
        // anything to claim.
        const DhTaskRecord& first = tasks.front();
        DhTaskHint hint{.canAward = first.state == TaskState::CanSubmit, .func = open};
        if (group == DhTaskGroup::Chapter) {
            const DhRow& rank = DhConfig.get(currentRank());
            // The chapter hint shows the progress of its whole group, while the other two groups
            // show that of their first task.
            const auto [done, total] = getTaskProcess(group);
            hint.title = rank.chapters_name;
            hint.desc = rank.chapters_desc;
            hint.progress = done;
            hint.total = total;
        } else {
            hint.title =
                stringCfgCom.content(group == DhTaskGroup::Daily ? "dh_task_core_title3" : "dh_task_core_title4");
            hint.desc = first.name;
            hint.progress = first.progress;
            hint.total = first.total;
        }
        candidates.push_back(std::move(hint));
    }
    // A claimable group goes ahead of an earlier one that is still in progress; without any, the
    // first group that has tasks is shown.
    for (const DhTaskHint& hint : candidates) {
        if (hint.canAward) return hint;
    }
    if (!candidates.empty()) return candidates.front();
    return {.title = stringCfgCom.content("dh_task_core_title5"), .canAward = false};
}

bool RoleDhCom::isCanPray() const {
    return Game.playerDB->isNotify(E_PLAYER_RED_TYPE::PRAY) && Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::PRAY);
}

bool RoleDhCom::checkNextDhRed() const {
    return checkDhBoxAwardRed() || taskRed_ || Game.playerDB->checkDHCanUpgrade() || isCanPray();
}

bool RoleDhCom::chechDhRed() const {
    // While the system is closed no dot is shown, whatever its parts would say.
    if (!Game.gameSystemCom->isOpenBySystemId(E_SYSTEM_ID::DH)) return false;
    return Game.playerDB->isSHowWorshipRed() || checkNextDhRed();
}

// ---- Widgets

void RoleDhCom::updateDhStar(Node& widget, int rankOrStar, bool isStar, double scale) {
    // The old image goes first, so rank 100, which shows no star, leaves the widget empty.
    widget.removeAllChildren();
    if (!isStar && rankOrStar == 100) return;
    const int star = isStar ? rankOrStar : getDhStar(rankOrStar);
    Node& image = widget.add(make<Sprite>(formatText(kStarImage, star - 1)));
    image.setScale(scale);
    const Size size = widget.getContentSize();
    image.setPosition(size.width / 2, size.height / 2);
}

void RoleDhCom::updateDhStarSpine(Node& widget, int rankOrStar, bool isStar, double scale) {
    if (!isStar && rankOrStar == 100) {
        widget.setVisible(false);
        return;
    }
    widget.setVisible(true);
    const int star = isStar ? rankOrStar : getDhStar(rankOrStar);
    auto* spine = dynamic_cast<Spine*>(widget.getChildByName(kStarSpine));
    if (!spine) {
        spine = &widget.add(Spine::create("dh_star", {.ani = std::to_string(star), .isLoop = false}));
        spine->setName(kStarSpine);
        // The scale applies when the spine is made; a later call for the same widget changes the
        // animation and leaves the scale alone.
        spine->setScale(scale);
        spine->fixParentCenterPos();
    }
    spine->changeAnimation(std::to_string(star));
}

void RoleDhCom::updateDhNameSpine(Node& widget, int rankId) {
    auto* spine = dynamic_cast<Spine*>(widget.getChildByName(kNameSpine));
    if (!spine) {
        spine = &widget.add(Spine::create("dh_juanzhou"));
        spine->setName(kNameSpine);
        spine->fixParentCenterPos();
    }
    spine->changeAnimation(DhConfig.get(rankId).name_res2, true);
}

// ---- Views

void RoleDhCom::openAttRecurit(int rankId, int attendantTid) {
    // A locked system ends in a tip. After that, an attendant the player already has opens its
    // details, and any other opens recruiting with the rank passed along as needed.
    if (!Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::WARDS)) {
        return Game.tipMsg(stringCfgCom.content("dh_tips26"));
    }
    if (Game.attendantDB->isHaveAttendant(attendantTid)) return Game.attendantCom->openAttendantDetailUI(attendantTid);
    Game.wardsCom->openRecruitUI(attendantTid, RecruitMode::RECRUIT, {.needDh = rankId});
}

void RoleDhCom::openRoleDhView(int state) {
    openView<RoleDhView>(this, state);
}

void RoleDhCom::openDhPreview() {
    openView<CCRoleDhPreview>(this);
}

void RoleDhCom::openDhSysPreview() {
    openView<CCRoleDhSysOpenPreview>(this);
}

void RoleDhCom::openGethWorshipView(int boxId, Task closed) {
    openView<CCRoleGetDhWorship>(this, boxId, closed);
}
