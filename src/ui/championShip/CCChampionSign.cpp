/*
 * Shows the sign-up view, counts down to its deadline and sends the request if the ladder rank
 * allows it. The button runs `onSign`, which checks the rank from `Game.bowDB` and either shows a
 * tip or calls `reqSign`.
 */
#include "ui/championShip/CCChampionSign.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/champion.h"
#include "ui/bow/BowDB.h"
#include "ui/championShip/CCChampionCom.h"
#include "util/view_util.h"

CCChampionSign::CCChampionSign(CCChampionCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/championShip/CCChampionSign");
    if (Node* background = find("imgbg")) {
        background->at<Text>("labNum").setString(std::to_string(kSignedUp));
        // The widgets are centred after the number is set, because its text decides the label's
        // width.
        common_util::Widgets row;
        for (const Ref<Node>& child : background->getChildren()) row.push_back(child.get());
        common_util::compose_and_center_widgets(row, *background);
    }
    at("btnSign").setVisible(true);
    at("imgSigned").setVisible(false);
    onClick("btnSign", [this] { onSign(); });
    onClick("panBtn1/btnSkin", [] { Game.championCom->openAwardPanel(); });
    onClick("panBtn2/btnSkin", [] { Game.championCom->openRulePanel(); });
    onClick("panBtn3/btnSkin", [] { Game.championCom->openSignListPanel(); });
    scheduleUpdate(1);
    // Fills the countdown at once and fixes the deadline, without waiting for the first tick.
    onSecondEvent(0);
}

void CCChampionSign::onSign() {
    if (!maySignUpForChampionship(Game.bowDB->getBowSsMyRank()))
        return Game.tipMsg(stringCfgCom.contentfmt("chp_sign_tips", kChampionSignPlaces));
    Game.championCom->reqSign();
}

void CCChampionSign::onSecondEvent(double) {
    const double now = TimeEx::getCurTimeStamp();
    if (!deadline_) deadline_ = now + kDeadlineAfter;
    // Rounded up and kept at 0 or above: 0.4 seconds left counts as 1, and a passed deadline as 0.
    const double left = std::max(0.0, std::ceil(*deadline_ - now));
    at<Text>("labTime").setString(stringCfgCom.contentfmt("chp_left_time", TimeEx::Get24FormatStr(left)));
}
