/*
 * Shows this month's sign-in grid as a modal page: refresh writes the month number and hands the
 * list and its row template to the sign-in component.
 */
#include "ui/activity/DailySignView.h"

#include "Game.h"
#include "engine/widget/Text.h"
#include "protocol/daily_sign.h"
#include "ui/activity/DailySignCom.h"

DailySignView::DailySignView(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/activity/dailySign", ViewType::modal);
    refreshOn({cmd::DailySignInfo});
    refresh();
}

void DailySignView::refresh() {
    at<Text>("labMonth").setString(formatText("第%s月签到", Game.dailySignCom->getMonthId()));
    Game.dailySignCom->decorateDailySign(at("lvSign"), at("panItemList"));
}
