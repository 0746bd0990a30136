/*
 * Shows the world areas as a list and, for the chosen one, its buffs, tasks and total award.
 * refresh() redraws both sides from the config tables and the task store, and runs at opening,
 * when an area is chosen and on the topics registered in the constructor. The view itself keeps
 * only the chosen area and whether a task claim is under way. Claims go out through the task
 * component, and what they change is read back from the store at the next redraw.
 */
#include "ui/slg/slgAreaTask/CCSlgAreaTask.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "protocol/slg.h"
#include "protocol/task.h"
#include "types/GlobalEvent.h"
#include "types/Palette.h"
#include "types/SlgType.h"
#include "ui/common/decorator.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskDB.h"
#include "util/common_util.h"

namespace {

constexpr double kAreaRowGap = 5;
constexpr size_t kAwardSlots = 2;

TaskDB& store() {
    return *Game.taskDB;
}

}  // namespace

void CCSlgAreaTask::open(int area) {
    openView<CCSlgAreaTask>(area);
}

CCSlgAreaTask::CCSlgAreaTask(int area) {
    loadLayout("ui/slg/slgAreaTask/CCSlgAreaTask", ViewType::partScr);
    // Zero asks for the player's own area. area_ is still zero here only if getSelfAreaId() gives
    // zero, and the claim button sends nothing then.
    area_ = area != 0 ? area : Game.slgCom->getSelfAreaId();
    onClick("panMain/panHead/btnClose", [this] { destroy(); });
    // The handler reads area_ when it is clicked, so this one binding serves whichever area is
    // chosen later.
    onClick("panMain/panDetail/panAllAward/btnGet", [this] {
        if (area_ != 0) Game.taskCom->reqSlgWorldAreaTotalAward(area_);
    });
    // Both lists need their template and row filler before the refresh() at the end gives them
    // data.
    areas_.attach(at("panMain/panLv/lv"), {at("panTemplates/panAreaItem"), kAreaRowGap},
                  {this, &CCSlgAreaTask::fillAreaRow});
    tasks_.attach(at("panMain/panDetail/panCondition/lv_content"), {at("panTemplates/panCondition")},
                  {this, &CCSlgAreaTask::fillTaskRow});
    refreshOn({Topic(GlobalEvent::SLG_WORLD_AREA_TASK_RED_CHANGE), cmd::TaskUpdate, cmd::SlgArea});
    refresh();
}

void CCSlgAreaTask::refresh() {
    std::vector<int> ids;
    for (const WorldAreaRow& row : WorldAreaConfig) ids.push_back(row.id);
    // The rows are listed by rising id, whatever order the table yields.
    std::ranges::sort(ids);
    areas_.setDataList(std::move(ids));
    drawArea();
}

void CCSlgAreaTask::chooseArea(int area) {
    area_ = area;
    // The whole list is filled again, because two rows change: the one left becomes clickable and
    // the one chosen is highlighted.
    refresh();
}

void CCSlgAreaTask::fillAreaRow(Node& row, const int& area) {
    const WorldAreaRow* config = WorldAreaConfig.find(area);
    if (!config) return;
    auto& button = row.at<Button>("btnItem");
    button.setTitleText(config->desc);
    button.at("imgSelf").setVisible(area == Game.slgCom->getSelfAreaId());
    const bool special = area == SpeicialAreaId;
    // The mark stands for a flagged area or for a total award ready to claim; the special area has
    // no task panel and gets no mark.
    button.at("imgRed").setVisible(!special && (store().checkSlgWorldAreaRedFlag(area) ||
                                                store().getSlgWorldAreaState(area) == TaskState::CanSubmit));
    if (special) button.at("imgNotDone").setVisible(false);
    // The chosen area's button is disabled, so tapping it again does not cause another redraw.
    button.setEnabled(area != area_);
    button.setBright(area == area_ ? TouchHighLight::Widget_HL : TouchHighLight::No_HL);
    // `area` is a reference parameter, so the handler takes a copy that outlasts this call.
    onClick(button, [this, area] { chooseArea(area); });
}

void CCSlgAreaTask::drawArea() {
    const WorldAreaRow* config = WorldAreaConfig.find(area_);
    // An id without a row leaves the panel as it was last drawn.
    if (!config) return;
    Node& detail = at("panMain/panDetail");
    const bool special = area_ == SpeicialAreaId;
    at("panMain/panTips").setVisible(special);
    detail.setVisible(!special);
    if (special) return;

    Node& head = detail.at("panAreaBuff");
    if (!config->icon.empty()) head.at<ImageView>("ImgFure").loadTexture(formatText("uires/slg/%s.png", config->icon));
    head.at<Text>("txtAreanName").setString(config->sName);
    Node& buffs = head.at("lv_buff");
    // The rows are cloned anew at each draw; without this they would pile up with every refresh.
    buffs.removeAllChildren();
    for (size_t n = 0; n < config->area_buff.size(); ++n) {
        Node& row = buffs.add(at("panTemplates/panBuffDes").deepClone<Node>());
        // The text keys count from 1, so the first buff uses "slg_area_buff1". Its value is stored
        // in hundredths: 250 is shown from 2.5.
        row.at<Text>("txtBuffDes").setString(stringCfgCom.content(formatText("slg_area_buff%d", int(n + 1))));
        row.at<Text>("txtValue")
            .setString(stringCfgCom.contentfmt("slg_area_buffValue", double(config->area_buff[n]) / 100));
    }

    tasks_.setDataList(config->tasks);
    decorator::fillCells(detail.at("panAllAward/lvAllAward"), at("panTemplates/panItem"), config->all_awards);

    // The state may be absent. An empty optional equals neither value tested below, so the claim
    // button is then visible but disabled and the received mark stays hidden.
    const std::optional<TaskState> state = store().getSlgWorldAreaState(area_);
    auto& claim = detail.at<Button>("panAllAward/btnGet");
    claim.setVisible(state != TaskState::Finish);
    claim.changeEnabled(state == TaskState::CanSubmit);
    detail.at("panAllAward/imgGot").setVisible(state == TaskState::Finish);
}

void CCSlgAreaTask::fillTaskRow(Node& row, const int& task) {
    const TaskWorldAreaRow* config = TaskWorldAreaConfig.find(task);
    if (!config) return;
    // Hidden first, so that a row filled before in another state keeps none of its old buttons or
    // marks; the branches below show just what the state needs.
    for (const char* name : {"btnGoto", "btnGet", "imgGet", "imgDone"}) row.at(name).setVisible(false);
    const TaskState state = store().getTaskStatus(TaskType::WorldArea, task);
    const int64_t progress = store().getTaskProgress(TaskType::WorldArea, task);
    const int goal = TaskCom::getTotalStep(TaskType::WorldArea, task);
    auto& text = row.at<Text>("txtTaskDes");
    text.setString(stringCfgCom.contentfmt("slg_area_taskTips", config->name,
                                           common_util::convertToIntNum(double(progress)),
                                           common_util::convertToIntNum(double(goal))));
    if (state == TaskState::CanSubmit) {
        row.at("btnGet").setVisible(true);
        row.at("imgDone").setVisible(true);
        text.setTextColor(palette::GREEN);
    } else if (state == TaskState::Finish) {
        row.at("imgGet").setVisible(true);
        row.at("imgDone").setVisible(true);
        text.setTextColor(palette::GREEN);
    } else {
        row.at("btnGoto").setVisible(true);
        text.setTextColor(palette::RED);
    }
    for (size_t slot = 1; slot <= kAwardSlots; ++slot) {
        Node& cell = row.at(formatText("panAward%d", int(slot)));
        // Slots count from 1 and awards from 0. With one award, panAward1 shows award[0] and
        // panAward2 is hidden, and the next line skips it before the index would run past the end.
        // Awards beyond the second are not drawn.
        cell.setVisible(slot <= config->award.size());
        if (slot > config->award.size()) continue;
        const AttrTriple& thing = config->award[slot - 1];
        decorator::initTinyIconAndTips(cell.at("icon"), thing);
        cell.at<Text>("txtCount").setString(common_util::unitConvert(thing.num));
    }
    onClick(row.at("btnGet"), [this, task] { claimTask(task); });
    // The jump list is copied into the handler; its first entry is followed, and an empty list
    // makes the button do nothing.
    onClick(row.at("btnGoto"), [jump = config->Goto] {
        if (!jump.empty()) Game.gameSystemCom->gotoById(jump.front());
    });
}

void CCSlgAreaTask::claimTask(int task) {
    // The flag covers the whole view, not one task: while a claim is under way, claims from the
    // other rows are dropped too.
    if (claiming_) return;
    claiming_ = true;
    // A refused or lost claim lets the buttons work again, as a successful one does.
    const Task settled{this, [this] { claiming_ = false; }};
    // The same task is passed twice, so that either outcome clears the flag.
    Game.taskCom->reqSubmitTask(TaskType::WorldArea, task, settled, settled);
}
