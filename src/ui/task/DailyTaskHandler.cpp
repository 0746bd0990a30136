/*
 * Draws the daily task page from the task store and the config tables, and turns taps into
 * requests. init() rebuilds the point bar, the rows and the claim-all button in turn, so calling
 * it again shows what the store holds by then. Taps do not change the store here: they go out
 * through TaskCom, which writes the answers into TaskDB and asks the open views to redraw. The row
 * and box callbacks carry the id they were drawn with, and claiming_ holds back repeated box taps
 * between two rebuilds.
 */
#include "ui/task/DailyTaskHandler.h"

#include "Game.h"
#include "config/DhConfig.h"
#include "config/StringTable.h"
#include "config/VipOrCave.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "types/HallBuildingType.h"
#include "ui/common/Actor.h"
#include "ui/common/BarRewards.h"
#include "ui/common/clicks.h"
#include "ui/common/decorator.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/dungeon/DungeonDB.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskView.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

constexpr double kClaimDelay = 1;
constexpr double kFlashTime = 0.016;
constexpr double kRowGap = 4;
// Marks the reward cells that initItem clones, so that the next fill of the same row can find and
// remove them.
constexpr const char* kAddedCell = "__addedReward";

const char* loopOf(BoxState state) {
    switch (state) {
        case BoxState::CanGet: return "animation1";
        case BoxState::Got: return "animation3";
        default: return "animation";
    }
}

}  // namespace

DailyTaskHandler::DailyTaskHandler(Node& panel, TaskCom* ctrler) : TaskPage(panel, ctrler) {
    // Bound in the constructor and not in init(), which is written to run more than once.
    bindClickFunc(panel.at("panDaily/btnGetAllAward"), {this, [this] { onClickGetiAllAward(); }});
}

void DailyTaskHandler::init() {
    initProgressBar();
    initList();
    refresGetAllAwardState();
}

// Rebuilds the bar from nothing: old boxes go first, then one box per config id is placed at its
// share of the scale. Forgetting claiming_ here lets a box that is still claimable be tapped again
// after a redraw.
void DailyTaskHandler::initProgressBar() {
    Node& page = panel();
    auto& bar = page.at<LoadingBar>("panDaily/panTop/bg/pb");
    Node& model = page.at("reward");
    BarRewards& rewards = BarRewards::decorate(bar, model.as<Widget>().deepClone<Widget>());
    rewards.removeAllRewards();
    bar.removeAllChildren();
    claiming_.clear();
    const std::vector<int>& ids = TaskActiveAwardConfig.getIds();
    for (size_t n = 0; n < ids.size(); ++n) {
        const TaskActiveAwardRow& box = TaskActiveAwardConfig.at(ids[n]);
        // A box the store has no state for, for instance before the box list has arrived, is drawn
        // as not yet claimable.
        const BoxState state = Game.taskDB->getBoxState(box.id).value_or(BoxState::CantGet);
        // The cast keeps the fraction: a box at 40 points lands at 40 / 100 = 0.4, where
        // whole-number division would give 0.
        Widget* item = rewards.addRewardItem(double(box.score) / TaskCom::kTotalAct);
        if (!item) continue;
        item->setName(formatText("reward%d", int(n + 1)));
        item->setTag(box.id);
        item->at<Text>("txt").setString(std::to_string(box.score));
        Node& holder = item->at("__effect");
        Actor& effect = holder.add(Actor::create("task_box", {.ani = loopOf(state), .isLoop = true}));
        effect.setPosition(holder.getContentWidth() / 2, holder.getContentHeight() / 2);
        effect.setName("box");
        // The state is captured as drawn, so a tap acts on what the player sees until the next
        // rebuild binds a fresh one.
        bindClickFunc(
            *item, {this, [this, id = box.id, state](Widget& sender, TouchType) { onBoxTapped(sender, id, state); }});
    }
    page.at<Text>("panDaily/panTop/txtScore").setString(std::to_string(ctrler_->getCurAct()));
    bar.setProgress(ctrler_->getCurAct(), TaskCom::getTotalAct(), false);
}

void DailyTaskHandler::onBoxTapped(Node& box, int boxId, BoxState state) {
    Actor* effect = box.find<Actor>("__effect/box");
    if (state == BoxState::CanGet) {
        // insert() reports false for an id that is already in the set, which drops the second tap
        // while the first claim is under way.
        if (!claiming_.insert(boxId).second) return;
        if (effect) effect->changeAnimation("animation2", false);
        // The delay leaves time for the opening animation. The callback takes only the id and goes
        // through Game, so it does not depend on this page still existing.
        Game.taskCom->doSthDelay([boxId] { Game.taskCom->reqGetBox(boxId); }, kClaimDelay);
        return;
    }
    if (effect) {
        effect->setBrightColorShader({0.4f, 0.4f, 0.4f, 1});
        // Held weakly because a redraw can remove the effect before the delay ends.
        Weak<Actor> flashed = *effect;
        Game.taskCom->doSthDelay(
            [flashed] {
                if (Actor* actor = flashed.get()) actor->setBrightColorShader();
            },
            kFlashTime);
    }
    ctrler_->openActRewardView(boxId);
}

// Drops rows without a config row, above the player's VIP level or disabled. initItem relies on
// the first of these, since it looks the config up with at().
void DailyTaskHandler::initList() {
    std::vector<TaskShowRow> rows;
    const int vip = Game.playerDB->getVip();
    for (const TaskShowRow& row : Game.taskDB->getTaskShowList(TaskType::Daily)) {
        const TaskDailyRow* config = TaskDailyConfig.find(row.id);
        if (config && config->vip_lv <= vip && config->is_enable == 1) rows.push_back(row);
    }
    // The list is attached to its row model once; later calls only replace the data.
    if (!listMade_) {
        Node& model = panel().at("item2");
        list_.attach(panel().at("panDaily/lv"), {model, kRowGap}, {this, &DailyTaskHandler::initItem});
        listMade_ = true;
    }
    if (rows.empty()) Game.tipMsg("该任务类型暂时没有数据");
    list_.setDataList(rows);
}

// Each later check overwrites the text of an earlier one, so with several locks the castle level
// is shown before the dungeon stage, and the stage before the role level.
std::string DailyTaskHandler::lockText(const TaskDailyRow& row) {
    std::string text;
    if (Game.playerDB->getRoleLevel() < row.dh_lv) {
        const DhRow* rank = DhConfig.find(row.dh_lv);
        text = formatText("%s开放", rank ? rank->name : std::to_string(row.dh_lv));
    }
    if (Game.dungeonCom->getDB().getBeatId() < row.dup) text = formatText("通过%s关开放", row.dup);
    if (!Game.ccBuildingCom->checkBuildingLv(E_BUILDING_TYPE::DONGFU, row.castle_limit))
        text = formatText("洞府%d级开启", row.castle_limit);
    return text;
}

std::string DailyTaskHandler::progressText(const TaskShowRow& row) {
    int64_t progress = row.progress;
    int64_t target = TaskCom::getTotalStep(TaskType::Daily, row.id);
    // Whole-number division picks the group: 205 / 100 is 2, so task 205 reads (1/1) once it is
    // claimable or handed in, and (0/1) before that.
    if (row.id / 100 == 2) {
        progress = row.state == TaskState::CanSubmit || row.state == TaskState::Finish ? 1 : 0;
        target = 1;
    }
    return "(" + common_util::checkToTenThousand(double(progress)) + "/" + common_util::unitConvert(Value(target)) +
           ")";
}

void DailyTaskHandler::initItem(Node& row, const TaskShowRow& task, int /*index*/) {
    row.setTag(task.id);
    // Walks a copy of the child list, because removeFromParent changes the real one during the
    // loop.
    for (const Ref<Node>& child : std::vector<Ref<Node>>(row.getChildren())) {
        if (child->getName() == kAddedCell) child->removeFromParent();
    }
    const TaskDailyRow& config = TaskDailyConfig.at(task.id);
    const std::string lock = lockText(config);
    const bool open = lock.empty();

    // The first award fills the row's own cell; each further one clones its left neighbour and
    // stands one cell width to the right. With the first at x 10 and a width of 50, the next two
    // stand at 60 and 110.
    Node* previous = &row.at("reward");
    for (size_t n = 0; n < config.award.size(); ++n) {
        Node* cell = previous;
        if (n > 0) {
            cell = &row.add(previous->deepClone<Node>());
            cell->setName(kAddedCell);
            cell->setPosition(previous->getPositionX() + previous->getContentWidth(), previous->getPositionY());
        }
        decorator::initTinyIconAndTips(cell->at("imgIcon"), config.award[n]);
        cell->at<Text>("txtNum").setString(common_util::unitConvert(Value(config.award[n].num)));
        previous = cell;
    }
    row.at("reward").setVisible(!config.award.empty());

    row.at<ImageView>("item/imgIcon").loadTexture(config.icon);
    row.at<Text>("txtDesc").setString(config.desc);
    row.at<Text>("txt1").setString(config.desc);
    row.at<Text>("txt3_").setString(std::to_string(config.score));
    row.at<Text>("txt2").setString(stringCfgCom.content("task_reward"));
    row.at<Text>("txt3").setString(stringCfgCom.content("task_score"));
    Node& progress = row.at("panTxt");
    progress.setVisible(open);
    progress.at<Text>("txt2").setString(stringCfgCom.content("task_progress"));
    progress.at<Text>("txt3").setString(progressText(task));
    common_util::compose_widgets_rightAlign({&progress.at("txt2"), &progress.at("txt3")}, progress, {.gap = 5});

    // TaskState::Got means a task under way, unlike BoxState::Got, which marks a box already
    // taken. Locked rows are passed to the binding like tasks under way.
    bindTaskButtons(row, task.state == TaskState::Got || !open, task.state == TaskState::CanSubmit,
                    {this, [this, id = task.id] { onGotoClicked(id); }},
                    {this, [this, id = task.id] { onGetRewardClicked(id); }});
    row.at<Button>("btn2").setEnabled(open);
    row.at("got").setVisible(task.state == TaskState::Finish && open);
    row.at("notOpen").setVisible(!open);
    if (!open) row.at<Text>("notOpen/txt").setString(lock);
}

// The task view closes even when the task has no jump configured and Goto does nothing.
void DailyTaskHandler::onGotoClicked(int taskId) {
    ctrler_->Goto(TaskType::Daily, taskId);
    ctrler_->closeView<TaskView>();
}

// Nothing is redrawn here; the row changes when the server's task update reaches the store.
void DailyTaskHandler::onGetRewardClicked(int taskId) {
    ctrler_->reqSubmitTask(TaskType::Daily, taskId);
}

void DailyTaskHandler::refresGetAllAwardState() {
    const SysConditionState state =
        Game.playerDB->getSysCondtionState(Perk::kClaimAll, stringCfgCom.content("task_get_all_desc"));
    panel().at<Button>("panDaily/btnGetAllAward").setEnabled(state.met);
    panel().at<Text>("panDaily/board/labOpen").setString(state.text);
}

// Sends one request for the whole kind, and only if the store shows a claimable task or box. A box
// without a state compares unequal to CanGet and does not count.
void DailyTaskHandler::onClickGetiAllAward() {
    const std::vector<TaskShowRow> rows = Game.taskDB->getTaskShowList(TaskType::Daily);
    const bool task =
        std::ranges::any_of(rows, [](const TaskShowRow& row) { return row.state == TaskState::CanSubmit; });
    const bool box = std::ranges::any_of(TaskActiveAwardConfig.getIds(),
                                         [](int id) { return Game.taskDB->getBoxState(id) == BoxState::CanGet; });
    if (!task && !box) return Game.tipMsg(stringCfgCom.content("task_no_award"));
    ctrler_->reqSubmitTask(TaskType::Daily, 0);
}
