/*
 * Lets the player pick one choice and a number, which stay in `selected_` and `count_` until
 * `confirm` sends them. `refresh` sets up the choices and the slider, and runs again when the bag
 * or the player's values change.
 */
#include "ui/tool/ToolExchangeUI.h"

#include "Game.h"
#include "data/AttrCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "protocol/player.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/decorator.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "util/table_util.h"

namespace {
constexpr int kChoicesPerRow = 4;
}

ToolExchangeUI::ToolExchangeUI(BaseCom* ctrler, int tid) : UIer(ctrler), tid_(tid) {
    loadLayout("ui/tool/toolExchangeUI", ViewType::partScr);
    choices_.attach(at("scvChoices"), at("panChoice"), {this, &ToolExchangeUI::fillChoice}, kChoicesPerRow);
    onClick("btnConfirm", &ToolExchangeUI::confirm);
    refreshOn({cmd::ItemUpdate, cmd::UpdatePlayerAttr});
    refresh();
}

void ToolExchangeUI::refresh() {
    choices_.setDataList(ItemConfig.get(tid_).effect_param);
    const int64_t held = Game.toolDB->getToolNum(tid_);
    // The slider never starts above what is held: a count of 5 with 3 left is shown as 3.
    ComponentRender::renderSlider(at("panSlider"), {.maxNum = held, .nNum = std::min(count_, held)},
                                  {this, &ToolExchangeUI::setCount});
}

void ToolExchangeUI::fillChoice(Node& cell, const AttrTriple& choice, int position) {
    decorator::addToolAttr(cell.at("panItem"), choice);
    cell.at<Text>("labChoice").setString(Game.attrCom->getName(choice));
    cell.at("imgSelected").setVisible(position == selected_);
    cell.at("imgTick").setVisible(position == selected_);
    onClick(cell, [this, position] {
        selected_ = position;
        // Redraws the choices, since the mark must also leave the one that was chosen before.
        choices_.refresh();
    });
}

void ToolExchangeUI::setCount(int64_t count) {
    count_ = count;
    at<Text>("labCount").setString(formatText("%s/%s", count, Game.toolDB->getToolNum(tid_)));
    // An exchange of 0 items must not be sent.
    at<Button>("btnConfirm").setEnabled(count != 0);
}

void ToolExchangeUI::confirm() {
    // Without a choice at that position nothing is sent, but the view closes all the same.
    if (const AttrTriple* choice = table_util::atPosition(choices_.getDataList(), selected_))
        Game.toolCom->reqToExchange(tid_, count_, choice->type, choice->subtype);
    destroy();
}
