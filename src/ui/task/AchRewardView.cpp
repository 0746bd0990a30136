/*
 * Lists the achievement stages with their rewards and sends the claim for one. Each refresh
 * empties the list and builds it again from the stage table and the states held in TaskDB, so a
 * row keeps no state of its own beyond what it was built with.
 */
#include "ui/task/AchRewardView.h"

#include "Game.h"
#include "config/TaskConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/common/decorator.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskDB.h"
#include "util/view_util.h"

namespace {

constexpr double kCellGap = 10;

/// Not named by the list sorts with the stages not yet reached.
int rankOf(const AchRewardView::Stage& stage) {
    // A value outside the three named states also ends up with rank 1.
    switch (stage.state.value_or(AchState::CantGet)) {
        case AchState::NotGet: return 0;
        case AchState::CantGet: return 1;
        case AchState::Got: return 2;
    }
    return 1;
}

}  // namespace

AchRewardView::AchRewardView(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/task/achieveReward", ViewType::partScr);
    initView();
}

std::vector<AchRewardView::Stage> AchRewardView::sortedStages() {
    std::vector<Stage> stages;
    for (const TaskAchAwardRow& row : TaskAchAwardConfig)
        stages.push_back({row.id, row.score, Game.taskDB->getAchState(row.id)});
    // The sort is stable, so stages of equal rank and score keep the order of the table.
    std::ranges::stable_sort(stages, [](const Stage& a, const Stage& b) {
        if (rankOf(a) != rankOf(b)) return rankOf(a) < rankOf(b);
        return a.score < b.score;
    });
    return stages;
}

void AchRewardView::initView() {
    auto& list = at<ListView>("panel/lv");
    list.removeAllItems();
    for (const Stage& stage : sortedStages()) list.pushBackCustomItem(createItem(stage));
}

// Builds a row from the layout's "item" and "reward" models, which stay in the layout for the next
// row. A claimed stage shows its mark instead of the button; a stage not yet reached, or without a
// state, keeps the button visible but disabled.
Ref<Widget> AchRewardView::createItem(const Stage& stage) {
    Ref<Widget> row = at<Widget>("item").deepClone<Widget>();
    const bool got = stage.state == AchState::Got;
    row->at("txtGot").setVisible(got);
    auto& button = row->at<Button>("btn");
    button.setVisible(!got);
    button.setEnabled(stage.state == AchState::NotGet);
    button.setTag(stage.id);
    // The id is copied, because the stage belongs to a temporary list that is gone by the time of
    // a click.
    onClick(button, [id = stage.id] { Game.taskCom->reqGetAchRwd(id); });
    row->at<Text>("panTxt/txtScore").setString(std::to_string(stage.score));
    Node& cells = row->at("rewardPan");
    std::vector<Node*> placed;
    for (const AttrTriple& award : TaskAchAwardConfig.at(stage.id).award) {
        Node& cell = cells.add(at("reward").deepClone<Node>());
        decorator::addToolAttr(cell, award);
        cell.setPositionY(cells.getContentHeight() / 2);
        placed.push_back(&cell);
    }
    common_util::compose_widgets_leftAlign(placed, cells, {.gap = kCellGap});
    return row;
}
