/*
 * Fills the two texts of a prompt, whose confirm button opens the recharge view's "rcg" page
 * through RechargeCom and then closes the prompt.
 */
#include "ui/recharge/RcgTipsView.h"

#include "Game.h"
#include "engine/widget/Text.h"
#include "ui/recharge/RechargeCom.h"

RcgTipsView::RcgTipsView(BaseCom* ctrler, const std::string& text1, const std::string& text2) : UIer(ctrler) {
    loadLayout("ui/recharge/goldTips", ViewType::partScr);
    if (!text1.empty()) at<Text>("txt1").setString(text1);
    if (!text2.empty()) at<Text>("txt2").setString(text2);
    onClick("btnConfirm", &RcgTipsView::onConfirm);
}

void RcgTipsView::onConfirm() {
    Game.rcgCom->openRcgView("rcg");
    destroy();
}
