/*
 * Decides when a gain may be shown: present acts on the spot or through the rolling wheel's
 * callback, while queueGetGoodsView hands the popup to the command queue with isScreenFree as its
 * condition.
 */
#include "ui/role/gain_feedback.h"

#include "Game.h"
#include "data/GameCom.h"
#include "data/LogicCom.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/LotteryAct.h"
#include "ui/activity/WelfareView.h"
#include "ui/common/UIManager.h"

namespace gain_feedback {
namespace {

LotteryAct* findRollingWheel() {
    LotteryAct* wheel = Game.uiMgr->getLayer<LotteryAct>();
    // A missing wheel and an idle one both give null, so callers need a single test.
    return wheel && wheel->isRolling() ? wheel : nullptr;
}

bool isScreenFree() {
    return Game.getScenceIdx() != SCENCE_ID::BATTLE && !findRollingWheel() && !Game.uiMgr->isOpen("GetNewTalismanUI");
}

}  // namespace

void present(E_SOURCE source, Task show) {
    const bool isPrize = source == E_SOURCE::LOTTERY || source == E_SOURCE::LOTTERY_ACT;
    if (LotteryAct* wheel = isPrize ? findRollingWheel() : nullptr) return wheel->setCallback(show);
    show();
}

void queueGetGoodsView(const Owner& owner, const AttrList& goods, E_SOURCE source) {
    // The capture copies goods, so the waiting task does not depend on the caller's list.
    const Task open(&owner, [=] { Game.tinyCom->openGetGoodsView(goods, source); });
    const Task openAfterMeal(&owner, [=] { Game.actCom->call(&WelfareView::addCallback, open); });
    Game.logicCom->addCmd({&owner, [] { return isScreenFree(); }}, source == E_SOURCE::GOT_MANA ? openAfterMeal : open);
}

}  // namespace gain_feedback
