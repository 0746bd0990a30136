/*
 * Shows what one point box holds and lets the player claim it. The box id given to the constructor
 * serves the state check, the reward lookup and the claim request alike.
 */
#include "ui/task/ActRewardView.h"

#include "Game.h"
#include "config/TaskConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/common/decorator.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskDB.h"
#include "util/sound_util.h"

ActRewardView::ActRewardView(BaseCom* ctrler, int boxId) : UIer(ctrler), boxId_(boxId) {
    loadLayout("ui/common/openBoxView", ViewType::partScr);
    common_util::playSoundByConfig("all>open_box");
    onClick("panel/btnClose", [this] { destroy(); });
    auto& get = at<Button>("panel/btnGet");
    // The state is read once, at opening; the button does not follow later changes.
    get.setEnabled(Game.taskDB->getBoxState(boxId) == BoxState::CanGet);
    onClick(get, [this] { onGetClicked(); });
    at<Text>("panel/txtTipContent").setString("");
    initView();
}

void ActRewardView::initView() {
    auto& list = at<ListView>("panel/panLv/lv");
    Widget& model = at<Widget>("reward");
    // A box id without a row leaves the list empty.
    if (const TaskActiveAwardRow* box = TaskActiveAwardConfig.find(boxId_)) {
        for (const AttrTriple& award : box->award) {
            Ref<Widget> cell = model.deepClone<Widget>();
            decorator::addToolAttr(*cell, award);
            list.appendItemAndResize(cell);
        }
    }
}

// The view closes as soon as the request is sent, without waiting for the answer.
void ActRewardView::onGetClicked() {
    Game.taskCom->reqGetBox(boxId_);
    destroy();
}
