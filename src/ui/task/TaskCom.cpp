/*
 * Moves task data between the server and TaskDB and opens the views that show it. Handlers
 * registered in the constructor drop records with a non-zero code, write the rest to the store
 * and, for tasks, boxes and achievement stages, have the HUD and open views redraw. Requests with
 * a system check test it locally before sending. Two optional ids live here and not in the store:
 * the chest whose action awaits its reply, and the gift-pack offer that waits until no blocking
 * view is open.
 */
#include "ui/task/TaskCom.h"

#include "Game.h"
#include "config/ActivityContentConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/core/Log.h"
#include "protocol/player.h"
#include "protocol/result_code.h"
#include "protocol/slg.h"
#include "protocol/task.h"
#include "types/GainSource.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "types/SystemFuncType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIManager.h"
#include "ui/role/CurrencyDB.h"
#include "ui/slg/slgAreaTask/CCSlgAreaTask.h"
#include "ui/slg/slgAward/CCSlgAwardBoxOpenAnim.h"
#include "ui/task/AchRewardView.h"
#include "ui/task/ActRewardView.h"
#include "ui/task/TaskDB.h"
#include "ui/task/TaskView.h"
#include "ui/tool/ToolCom.h"
#include "util/sound_util.h"

GAME_MODULE(TaskCom)

namespace {

// Wait between an offer's arrival, or the closing of a blocking view, and the attempt to show it.
constexpr double kOfferDelay = 0.3;

TaskDB& store() {
    return *Game.taskDB;
}

/// Whether the function that a request stands behind is open, telling the player what it waits for when it is not; 0
/// is no function.
bool opened(int systemId) {
    return systemId == 0 || Game.gameSystemCom->checkSystemOpenBySysId(systemId, true);
}

}  // namespace

TaskCom::TaskCom() {
    registerNetHandler(cmd::TaskList, [this](const s2c_task_list& list) {
        if (list.code != 0) return;
        store().onProtocol(list);
        refreshTaskViews();
    });
    registerNetHandler(cmd::TaskUpdate, [this](const s2c_task_update& push) {
        // The store returns false for an update that comes before the first full list; views and
        // listeners then hear nothing.
        if (push.code != 0 || !store().onProtocol(push)) return;
        refreshTaskViews();
        Game.notify(cmd::TaskUpdate);
    });
    registerNetHandler(cmd::TaskBoxList, [this](const s2c_task_boxes& record) {
        if (record.code == 0) respBoxData(record);
    });
    registerNetHandler(cmd::TaskAchList, [this](const s2c_task_boxes& record) {
        if (record.code == 0) respAchData(record);
    });
    registerNetHandler(cmd::TaskGiftOffer, &TaskCom::onGetSSGiftPack);
    registerNetHandler(cmd::GroupBuyInfo, [](const s2c_group_buy_info& record) {
        if (record.code == 0) store().onProtocol(record);
    });
    // The chest records only fill the store. The periodic TaskDB::update works out the red flag
    // and tells the HUD when it changes.
    registerNetHandler(cmd::SlgAwardValue, [](const s2c_slg_award_value& record) {
        if (record.code == 0) store().onProtocol(record);
    });
    registerNetHandler(cmd::SlgAwardBoxes, [](const s2c_slg_award_boxes& record) {
        if (record.code == 0) store().onProtocol(record);
    });
    // Retries a held-back offer once one of the blocking views closes. Should another blocker
    // still be open by then, tryHandleSSGiftPack keeps the offer for the next close.
    registerEventListener(GlobalEvent::VIEW_CLOSE_EVENT, [this](const Event& event) {
        if (!p_ss_gift_act_con_id) return;
        const std::string name = event.data.value().toString();
        for (const char* blocker : kOfferBlockers) {
            if (name == blocker) {
                doSthDelay([this] { tryHandleSSGiftPack(); }, kOfferDelay);
                return;
            }
        }
    });
    // The DaoHang count is held at 0 while its system is closed, so it has to be counted again on
    // opening. Slots are checked for whichever system opened, since each slot has a system of its
    // own.
    registerEventListener(GlobalEvent::ON_SYSTEM_OPEN, [](const Event& event) {
        if (event.data.value().asInt() == int(E_SYSTEM_TYPE::DAOHANGTASK)) store().updateTaskRedNum(TaskType::DaoHang);
        store().updateAwardBoxSlot(false);
    });
    // The animation needs the chest id that reqOPSlgAwardBox stored. The reply clears that id, so
    // the goods have to arrive before the reply for the animation to open.
    registerEventListener(GlobalEvent::GAIN_AWARD_11111, [this](const Event& event) {
        const auto* gain = event.data.find<s2c_gain_goods>();
        if (!gain || gain->source != E_SOURCE::SLG_AWARD_BOX) return;
        openSlgAwardBoxOpenAnim(p_slg_award_box_id, gain->gain_list);
    });
    // Starts the periodic update() that keeps the chest countdowns current.
    scheduleUpdate(1);
}

// ---- Views

void TaskCom::openTaskView(int page) {
    // The view opens only after the list request is answered. The store is tested because done
    // also runs for a refused request, and the first opening relies on the TaskList handler having
    // filled the store by then. An open task view is closed first, so the new page replaces it.
    reqTaskData({this, [this, page] {
                     if (!store().isInitialised()) return;
                     closeView<TaskView>();
                     addViewToScene<TaskView>(page);
                 }});
}

void TaskCom::openActRewardView(int boxId) {
    make<ActRewardView>(this, boxId)->addToScene();
}

void TaskCom::openAchRewardView() {
    make<AchRewardView>(this)->addToScene();
}

void TaskCom::openWorldAreaTaskUI(int area) {
    // The area states follow the task lists, which the task view asks for; before them every area would read as
    // under way.
    if (store().isInitialised()) return CCSlgAreaTask::open(area);
    reqTaskData({this, [area] {
                     if (store().isInitialised()) CCSlgAreaTask::open(area);
                 }});
}

void TaskCom::openSlgAwardBoxOpenAnim(std::optional<int> chestTid, const std::optional<AttrList>& gains) {
    if (!chestTid || !gains) return;
    CCSlgAwardBoxOpenAnim::open(*chestTid, *gains);
}

void TaskCom::openTaskCoreView() {
    // The core of the tasks is the DaoHang road.
    openTaskView(TaskView::kDaoHangPage);
}

// ---- Requests

void TaskCom::reqTaskData(Task done) {
    // done runs whatever code the reply carries; callers that need the data test isInitialised()
    // themselves.
    request(cmd::TaskList, {0}, [done](const s2c_task_list&) { done(); });
}

// A closed system, a refusal and a lost reply all end in failed; for a closed system it runs
// before this method returns. Success does not touch the store: the handed-in task arrives as a
// TaskUpdate push.
void TaskCom::reqSubmitTask(TaskType kind, int taskId, Task done, Task failed) {
    if (!opened(taskSystemOf(kind, taskId))) return failed();
    request(
        cmd::TaskSubmit, {int(kind), taskId},
        [done, failed](const CodeReply& reply) {
            if (reply.code != 0) return failed();
            common_util::playSoundByConfig("all>quest_end");
            done();
        },
        failed);
}

void TaskCom::reqBoxData() {
    // The reply is taken by the TaskBoxList handler from the constructor, so no callback is
    // passed.
    request(cmd::TaskBoxList, {0});
}

void TaskCom::reqGetBox(int boxId) {
    if (!opened(TaskSystem::Daily)) return;
    request(cmd::TaskGetBox, {boxId}, [this, boxId](const CodeReply& reply) {
        if (reply.code != 0) return;
        // The box is marked locally on success, which also lowers the red count; a refusal leaves
        // the stored state as it was.
        store().setBoxState(boxId, BoxState::Got);
        refreshTaskViews();
    });
}

void TaskCom::reqAchData() {
    request(cmd::TaskAchList, {0}, [this](const s2c_task_boxes& record) {
        if (record.code == 0) respAchData(record);
    });
}

void TaskCom::reqGetAchRwd(int stageId) {
    if (!opened(TaskSystem::Achievements)) return;
    request(cmd::TaskGetAch, {stageId}, [this, stageId](const CodeReply& reply) {
        if (reply.code != 0) return;
        store().setAchState(stageId, BoxState::Got);
        refreshTaskViews();
    });
}

void TaskCom::reqSlgAwardBox(bool withValue) {
    if (withValue) request(cmd::SlgAwardValue, {0});
    request(cmd::SlgAwardBoxes, {0});
}

void TaskCom::reqOPSlgAwardBox(int64_t chestId, int chestTid, int op) {
    // The pending id is tested first, so a second tap during a running action ends here without
    // the message about a closed system.
    if (p_slg_award_box_id || !Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::SLG_AWARD_BOX, true)) return;
    // Set before sending, because it serves both as the lock against a second action and as the
    // chest id for the opening animation. The reply, a lost reply, a disconnect and clear() each
    // release it.
    p_slg_award_box_id = chestTid;
    request(cmd::SlgAwardBoxOpCmd, {chestId, op},
            [this](const CodeReply& reply) {
                // Listeners are told before the id is cleared, so during this call pendingChest()
                // still names the chest.
                if (reply.code == 0) Game.notify(cmd::SlgAwardBoxOpCmd);
                p_slg_award_box_id.reset();
            },
            {this, [this] { p_slg_award_box_id.reset(); }});
}

void TaskCom::reqChangeSlgAwardIdx(int slotA, int slotB, Callback<void(int code)> done) {
    if (!Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::SLG_AWARD_BOX, true)) {
        // Swapping the same two slots a second time restores both, which undoes the change the
        // caller already showed.
        store().swapSlgAwardBoxes(slotA, slotB);
        return done(ResultCode::NotOpen);
    }
    request(cmd::SlgAwardBoxSwap, {slotA, slotB},
            [done, slotA, slotB](const CodeReply& reply) {
                // The caller showed the swap at once; a refusal puts the chests back where the server keeps them.
                if (reply.code == 0) {
                    Game.tipMsg(stringCfgCom.content("slg_award_box_tips8"));
                } else {
                    store().swapSlgAwardBoxes(slotA, slotB);
                }
                done(reply.code);
            },
            {this, [this] { reqSlgAwardBox(false); }});
}

void TaskCom::reqSlgWorldAreaTotalAward(int area, Callback<void(int code)> done) {
    request(cmd::SlgAreaAward, {area}, [done](const CodeReply& reply) { done(reply.code); });
}

void TaskCom::reqSlgTaskData(Task done) {
    request(cmd::SlgArea, {0}, [done](const s2c_slg_area&) { done(); });
}

void TaskCom::reqGroupBuyInfo() {
    request(cmd::GroupBuyInfo, {0});
}

void TaskCom::respBoxData(const s2c_task_boxes& record) {
    store().setBoxList(record.info);
    refreshTaskViews();
}

// Serves both the registered handler and the callback of reqAchData, and replaces the whole list
// of stages.
void TaskCom::respAchData(const s2c_task_boxes& record) {
    store().setAchList(record.info);
    refreshTaskViews();
}

void TaskCom::refreshTaskViews() {
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Task));
    refreshView();
}

// ---- Reading

int TaskCom::getTotalStep(TaskType kind, int taskId) {
    return TaskDB::getTotalStep(kind, taskId);
}

// Achievement and DaoHang tasks share one config table, hence the common last branch. An unknown
// id leaves the jump empty and nothing happens.
void TaskCom::Goto(TaskType kind, int taskId) {
    std::vector<int> jump;
    if (kind == TaskType::Daily) {
        if (const TaskDailyRow* row = TaskDailyConfig.find(taskId)) jump = row->Goto;
    } else if (kind == TaskType::WorldArea) {
        if (const TaskWorldAreaRow* row = TaskWorldAreaConfig.find(taskId)) jump = row->Goto;
    } else if (const TaskAchRow* row = TaskAchConfig.find(taskId)) {
        jump = row->Goto;
    }
    if (jump.empty()) return;
    // Two numbers are a jump into a game system. Any other length opens the gain-way view: {5}
    // gives the triple (5, 0, 0), and {5, 7, 9} gives (5, 7, 0).
    if (jump.size() == 2) {
        Game.gameSystemCom->Goto(jump);
        return;
    }
    Game.toolCom->openGainWayUI(AttrTriple{E_ROLE_ATTR_TYPE(jump[0]), jump.size() > 1 ? jump[1] : 0, 0});
}

int TaskCom::getCurAct() const {
    return store().getCurAct();
}

int64_t TaskCom::getAchPoint() const {
    return Game.currencyDB->getAchieve();
}

// The points are kept in the currency store and the stages in the task store, so the two are
// brought together here.
int TaskCom::getCurStageAch() const {
    return store().getCurStageAch(getAchPoint());
}

int TaskCom::getTotalRedNum() const {
    return store().getTotalRedNum();
}

int TaskCom::getBoxRedNum() const {
    return store().getBoxRedNum();
}

int TaskCom::getAchRedNum() const {
    return store().getAchRedNum();
}

// ---- Pushes

void TaskCom::onProtocol(int /*command*/, const s2c_slg_area& record) {
    // Stored before the notice, so that listeners read the new area states.
    store().onProtocol(record);
    Game.notify(cmd::SlgArea);
}

void TaskCom::onGetSSGiftPack(const s2c_task_gift_offer& push) {
    if (push.code != 0) return;
    // A newer offer replaces one that is still waiting. When two arrive close together, the first
    // timer shows the newer one and the second finds nothing left.
    p_ss_gift_act_con_id = push.act_con_id;
    doSthDelay([this] { tryHandleSSGiftPack(); }, kOfferDelay);
}

void TaskCom::tryHandleSSGiftPack() {
    if (!p_ss_gift_act_con_id) return;
    for (const char* blocker : kOfferBlockers) {
        if (Game.uiManager->isOpen(blocker)) {
            printLog("task", "View Name [%s] is opend. Delay show SS Gift Pack", blocker);
            // The id has not been taken yet at this point, so the offer stays pending for the next
            // view that closes.
            return;
        }
    }
    // Empties the field before anything is shown, so an offer is used up once, even if its content
    // row or text turns out to be absent.
    const int contentId = *std::exchange(p_ss_gift_act_con_id, std::nullopt);
    const ActivityContentRow* content = ActivityContentConfig.find(contentId);
    if (!content || content->desc2.empty()) return;
    const int activity = content->activity_id;
    ModalDialogParams params;
    params.content = content->desc2;
    // The first button only closes the dialog.
    params.callback1 = {this, [](bool) {}};
    params.callback2 = {this, [activity](bool) { Game.actCom->openActById(activity); }};
    Game.tinyCom->showModalDialog(params);
}

// ---- Hooks

void TaskCom::update(double dt) {
    store().update(dt);
}

void TaskCom::onDataReady() {
    // Silent, so the open slots are counted without a chest request for each.
    store().updateAwardBoxSlot(true);
}

void TaskCom::clear() {
    p_slg_award_box_id.reset();
    p_ss_gift_act_con_id.reset();
}

void TaskCom::onDisconnected() {
    // A reply to the running chest action is no longer awaited, and leaving the id set would block
    // every later action. The gift-pack offer is kept, unlike in clear().
    p_slg_award_box_id.reset();
}
