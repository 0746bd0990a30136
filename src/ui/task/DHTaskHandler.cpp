/*
 * Runs the DaoHang page: its task list, the experience bar and the effects on that bar. The bar is
 * drawn on the first init, and after that by the upgrade and experience events. Experience awards
 * take another path, where notify starts a flying animation whose progress callback updates the
 * text, the red mark and the full effect. All of these read the current level and its limits from
 * PlayerDB.
 */
#include "ui/task/DHTaskHandler.h"

#include "Game.h"
#include "config/DhConfig.h"
#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "types/AttrType.h"
#include "types/GainSource.h"
#include "types/GlobalEvent.h"
#include "ui/common/Actor.h"
#include "ui/common/clicks.h"
#include "ui/common/decorator.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/role/RoleData.h"
#include "ui/task/AchTaskHandler.h"
#include "ui/task/TaskCom.h"
#include "util/view_util.h"

namespace {

constexpr double kRowGap = 2;
constexpr double kFullScaleX = 0.81;
constexpr const char* kExpAwardTopic = "get_dh_exp_award";

PlayerDB& player() {
    return *Game.playerDB;
}

bool atTop() {
    return player().getCurDHId() == dhMaxId();
}

}  // namespace

DHTaskHandler::DHTaskHandler(Node& panel, TaskCom* ctrler) : TaskPage(panel, ctrler) {
    Node& bar = panel.at("panDaoHang/panBottom/pb");
    Node& holder = bar.at("pbFullEffect");
    // The effect is created once, centred in its holder and hidden; later code only switches its
    // visibility.
    Actor& full = holder.add(Actor::create("dh_exp_full2", {.ani = "animation"}));
    full.setPosition(holder.getContentWidth() / 2, holder.getContentHeight() / 2);
    full.setScaleX(kFullScaleX);
    full.setVisible(false);
    fullEffect_ = full;
    expAnim_ = std::make_unique<DhAddExpEffectCtrl>(panel.at("panDhExpAnimGrp"), bar.as<LoadingBar>(),
                                                    bar.at("pbEffect"), "dh_task");
    bindClickFunc(panel.at("panDaoHang/panBottom/btnGoto"), {this, [] { Game.playerCom->openRoleInfoUI(); }});
    Game.addEventListenerWithSceneGraphPriority(panel, GlobalEvent::ON_ROLE_DH_UPGRADE,
                                                {this, [this] { updateDhCentent(); }});
    Game.addEventListenerWithSceneGraphPriority(
        panel, GlobalEvent::ON_ROLE_ATTR_ADD,
        {this, [this](const Event& event) {
             // Experience that came from a task is left out, so this event does not redraw the bar
             // for it; the award topic has its own animation in showGetDhExpAnim. An event without
             // RoleAttrAdd data is ignored.
             const auto* added = event.data.find<RoleAttrAdd>();
             if (added && added->sub_type == int(E_BASE_ATTR::DH_EXP) && added->source != E_SOURCE::TASK)
                 updateDhCentent();
         }});
}

void DHTaskHandler::init() {
    // Later calls of init renew only the tasks, and leave the bar to the events and the animation.
    if (!barDrawn_) {
        updateDhCentent();
        barDrawn_ = true;
    }
    std::vector<TaskData> rows;
    for (const auto& [id, task] : Game.taskDB->getTaskGroup(TaskType::DaoHang).accept_task) rows.push_back(task);
    // Higher state values lead, as on the achievement page, but within a state the smaller id
    // comes first here.
    std::ranges::sort(rows, [](const TaskData& a, const TaskData& b) {
        if (a.state != b.state) return int(a.state) > int(b.state);
        return a.id < b.id;
    });
    if (rows.empty()) Game.tipMsg("该任务类型暂时没有数据");
    // The component is attached to the layout only once; later calls just hand it new rows.
    if (!listMade_) {
        list_.attach(panel().at("panDaoHang/lv"), {panel().at("item"), kRowGap}, {this, &DHTaskHandler::updateItem});
        listMade_ = true;
    }
    list_.setDataList(rows);
}

void DHTaskHandler::updateItem(Node& row, const TaskData& task, int /*index*/) {
    const TaskAchRow& config = TaskAchConfig.at(task.id);
    row.at<Text>("txt1").setString(AchTaskHandler::descOf(config));
    row.at<ImageView>("item/imgIcon").loadTexture(config.icon);
    Node& progress = row.at("txtPan");
    progress.at<Text>("txt3").setString(formatText("(%s/%s)", task.progress, config.target()));
    common_util::compose_widgets_rightAlign({&progress.at("txt2"), &progress.at("txt3")}, progress, {.gap = 5});
    // DaoHang tasks are claimed as achievements; the view stays open after a go-to.
    bindTaskButtons(row, task.state == TaskState::Got, task.state == TaskState::CanSubmit,
                    {this, [this, id = task.id] { ctrler_->Goto(TaskType::DaoHang, id); }},
                    {this, [this, id = task.id] { ctrler_->reqSubmitTask(TaskType::Achieve, id); }});
    row.at("got").setVisible(task.state == TaskState::Finish);

    Node& cells = row.at("pan");
    // Reward cells are reused rather than rebuilt. With 3 cells present and 2 awards, the first
    // two are filled and the third is hidden; with 4 awards, one more is cloned.
    std::vector<Node*> existing;
    for (const Ref<Node>& child : cells.getChildren()) existing.push_back(child.get());
    std::vector<Node*> shown;
    for (size_t n = 0; n < config.award.size(); ++n) {
        Node* cell = n < existing.size() ? existing[n] : &cells.add(panel().at("item5").deepClone<Node>());
        // An earlier drawing with fewer awards may have hidden this cell.
        cell->setVisible(true);
        decorator::addToolAttr(*cell, config.award[n]);
        shown.push_back(cell);
    }
    for (size_t n = config.award.size(); n < existing.size(); ++n) existing[n]->setVisible(false);
    // Only the shown cells are laid out, so hidden ones leave no gap.
    common_util::compose_widgets_leftAlign(shown, cells);
}

// Draws the bar, its text, the red mark and the full effect in one go. At the top level there is
// no next limit to measure against, so the bar is simply set to 100 of 100 with a fixed text.
void DHTaskHandler::updateDhCentent() {
    Node& bottom = panel().at("panDaoHang/panBottom");
    auto& bar = bottom.at<LoadingBar>("pb");
    bottom.at("btnGoto/imgRed").setVisible(player().checkDHCanUpgrade());
    bool full = false;
    if (atTop()) {
        bar.setProgress(100, 100, false);
        bar.at<Text>("txt").setString(stringCfgCom.content("dh_lv_full"));
        full = true;
    } else {
        const DhExpProgress progress = player().getCurDhExpProgress();
        // The bar counts within the level, while the text below compares total experience with the
        // level's limit. A span of 0 is raised to 1 for the bar only; the test for full uses the
        // real span, so such a level counts as full.
        bar.setProgress(double(progress.gained), double(std::max<int64_t>(progress.span, 1)), false);
        bar.at<Text>("txt").setString(
            formatText("%s/%s", player().getDHYearAndDay(player().getDHExp()),
                       player().getDHYearAndDay(player().getDHExpLimit(player().getCurDHId()))));
        full = progress.gained >= progress.span;
    }
    // The handle can come back empty, so it is checked here and in the animation callback.
    if (Actor* effect = fullEffect_.get()) effect->setVisible(full);
}

void DHTaskHandler::notify(Topic topic, const EventData& /*data*/) {
    if (topic == Topic(kExpAwardTopic)) showGetDhExpAnim();
}

void DHTaskHandler::showGetDhExpAnim() {
    // Without a scene the size is zero and the start point becomes (0, 100). On a scene of 1000 by
    // 600 it is (500, 400), which is 100 above the centre.
    const Size screen = Game.getNowScenceObj() ? Game.getNowScenceObj()->getContentSize() : Size{};
    DhExpAnimParams params;
    params.beWorldPos = {screen.width / 2, screen.height / 2 + 100};
    params.count = 12;
    params.fFlyTime = 0.4;
    params.fOffSetY = 0;
    params.firstShowTime = 0.1;
    params.fProgress = 0.8;
    params.bNotCheckLastDh = true;
    // Runs as the animation progresses and takes the shown amount and limit from it, not from
    // PlayerDB. At the top level the text is left alone, so the fixed one from updateDhCentent
    // stays.
    params.fProCallBack = {this, [this](double, int64_t shown, int64_t limit, bool) {
                               Node& bottom = panel().at("panDaoHang/panBottom");
                               if (!atTop()) {
                                   bottom.at<Text>("pb/txt").setString(formatText(
                                       "%s/%s", player().getDHYearAndDay(shown), player().getDHYearAndDay(limit)));
                               }
                               bottom.at("btnGoto/imgRed").setVisible(player().checkDHCanUpgrade());
                               if (Actor* effect = fullEffect_.get()) effect->setVisible(shown >= limit);
                           }};
    expAnim_->showGetDhExpAnim(params);
}
