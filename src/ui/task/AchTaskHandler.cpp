/*
 * Fills the achievement page with its task list, points bar, claim count and rank. init draws what
 * is held locally and asks for the rank, which arrives later through ON_RANK_UPDATE and is written
 * by refreshRank. The list component is attached once and then only given new data; it calls
 * initItem to draw a row. Row buttons lead back to TaskCom, either to go to the task's goal or to
 * submit it.
 */
#include "ui/task/AchTaskHandler.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "types/RankType.h"
#include "ui/common/clicks.h"
#include "ui/common/decorator.h"
#include "ui/rank/RankCom.h"
#include "ui/rank/RankDB.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskView.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

constexpr double kRowGap = 2;

}  // namespace

AchTaskHandler::AchTaskHandler(Node& panel, TaskCom* ctrler) : TaskPage(panel, ctrler) {
    bindClickFunc(panel.at("panAchieve/panBottom/btn1"), {this, [this] { ctrler_->openAchRewardView(); }});
    bindClickFunc(panel.at("panAchieve/panBottom/btn2"), {this, [] { Game.rankCom->openRankUI(E_RANK_TYPE::ACH); }});
    // Holds the place blank until the first rank update comes in.
    panel.at<Text>("panAchieve/panBottom/txtRank").setString(" ");
    Game.addEventListenerWithSceneGraphPriority(panel, GlobalEvent::ON_RANK_UPDATE, {this, [this] { refreshRank(); }});
}

void AchTaskHandler::init() {
    Game.rankCom->reqRank(E_RANK_TYPE::ACH);
    initAchieveList();
    refreshBottom();
}

void AchTaskHandler::refreshRank() {
    panel()
        .at<Text>("panAchieve/panBottom/txtRank")
        .setString(std::to_string(Game.rankDB->getMyRank(E_RANK_TYPE::ACH)));
}

// A row whose name is 7 reads the text "task_ach_desc_7". It is static because the DaoHang page
// describes its tasks with it too.
std::string AchTaskHandler::descOf(const TaskAchRow& row) {
    return stringCfgCom.contentfmt(formatText("task_ach_desc_%d", row.name),
                                   common_util::getShortString(double(row.textParam())));
}

void AchTaskHandler::initAchieveList() {
    std::vector<TaskData> rows;
    for (const auto& [id, task] : Game.taskDB->getTaskGroup(TaskType::Achieve).accept_task) {
        const TaskAchRow* row = TaskAchConfig.find(id);
        // Drops tasks that have no config row or are switched off. initItem relies on this, since
        // it fetches the row with at().
        if (row && row->is_enable != 0) rows.push_back(task);
    }
    // Higher state values come first, so the order of the TaskState values decides the grouping;
    // within a state the larger id leads.
    std::ranges::sort(rows, [](const TaskData& a, const TaskData& b) {
        if (a.state != b.state) return int(a.state) > int(b.state);
        return a.id > b.id;
    });
    if (rows.empty()) Game.tipMsg("该任务类型暂时没有数据");
    // init can run more than once, but the list is attached only the first time. The new rows are
    // set either way, even when there are none.
    if (!listMade_) {
        list_.attach(panel().at("panAchieve/lv"), {panel().at("item3"), kRowGap}, {this, &AchTaskHandler::initItem});
        listMade_ = true;
    }
    list_.setDataList(rows);
    // The stage total is raised to at least 1, so the bar never gets a zero range.
    panel()
        .at<LoadingBar>("panAchieve/bar/pb")
        .setProgress(double(ctrler_->getAchPoint()), std::max(1, ctrler_->getCurStageAch()), false);
}

// Draws one task into a row. The same description goes into two labels, which must stay alike.
void AchTaskHandler::initItem(Node& row, const TaskData& task, int /*index*/) {
    const TaskAchRow& config = TaskAchConfig.at(task.id);
    const int target = config.target();
    const std::string text = descOf(config);
    row.at<Text>("txt1").setString(text);
    row.at<Text>("txt2").setString(text);
    row.at<ImageView>("item/imgIcon").loadTexture(config.icon);
    Node& progress = row.at("txtPan");
    progress.at<Text>("txt2").setString(stringCfgCom.content("task_progress"));
    progress.at<Text>("txt3").setString("(" + common_util::checkToTenThousand(double(task.progress)) + "/" +
                                        common_util::checkToTenThousand(double(target)) + ")");
    common_util::compose_widgets_rightAlign({&progress.at("txt2"), &progress.at("txt3")}, progress, {.gap = 5});
    // The callbacks copy the id, since the task reference need not last until a click.
    bindTaskButtons(row, task.state == TaskState::Got, task.state == TaskState::CanSubmit,
                    {this, [this, id = task.id] { onGotoClicked(id); }},
                    {this, [this, id = task.id] { ctrler_->reqSubmitTask(TaskType::Achieve, id); }});
    Node& cells = row.at("pan");
    // A row may still hold the reward cells of an earlier drawing, so they are removed before new
    // ones are added.
    cells.removeAllChildren();
    std::vector<Node*> placed;
    for (const AttrTriple& award : config.award) {
        Node& cell = cells.add(panel().at("item4").deepClone<Node>());
        decorator::addToolAttr(cell, award);
        placed.push_back(&cell);
    }
    common_util::compose_widgets_leftAlign(placed, cells, {.gap = 10});
}

// Unlike the DaoHang page, this one closes the task view after the jump has been started.
void AchTaskHandler::onGotoClicked(int taskId) {
    ctrler_->Goto(TaskType::Achieve, taskId);
    ctrler_->closeView<TaskView>();
}

void AchTaskHandler::refreshBottom() {
    Node& red = panel().at("panAchieve/panBottom/btn1/panRed");
    const int count = ctrler_->getAchRedNum();
    // The number is written even at 0, when the mark around it is hidden.
    red.setVisible(count > 0);
    red.at<Text>("txt").setString(std::to_string(count));
}
