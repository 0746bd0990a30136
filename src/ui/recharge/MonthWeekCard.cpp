/*
 * Draws the month and the week card from the product states in RechargeCom and sends their
 * purchases there. Both halves share showCard, which relies on node names built from the half's
 * prefix. ON_RCG_SUCCESS redraws them, while the bubble runs on its own chain of delays.
 */
#include "ui/recharge/MonthWeekCard.h"

#include "Game.h"
#include "config/RechargeConfig.h"
#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "ui/common/ComContentUI.h"
#include "ui/recharge/RechargeCom.h"
#include "util/view_util.h"

namespace {

// Seconds before the end at which the renew button appears. Keep them in step with the 5 and 2
// days in RechargeCom::canRenewCard, or the button would show while the purchase is refused.
constexpr int64_t kMonthRenewal = 5 * 86400;
constexpr int64_t kWeekRenewal = 2 * 86400;
constexpr double kBubbleFirst = 3;
constexpr double kBubbleShown = 5;
constexpr double kBubbleHidden = 4;

}  // namespace

MonthWeekCard::MonthWeekCard(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/recharge/MonthWeekCard", ViewType::partScr);
    // Opening the page writes the daily record that getMonthCardRed reads.
    Game.rcgCom->setMonthCardRed();
    listenCustomEvent(GlobalEvent::ON_RCG_SUCCESS, [this] { refresh(); });
    for (const auto& [button, product] : {std::pair{"btnMonth", kMonthCardProduct}, {"btnWeek", kWeekCardProduct}}) {
        onClick(button, [product] {
            // A refusal needs no message here, as canRenewCard shows the tip itself.
            if (Game.rcgCom->canRenewCard(product)) Game.rcgCom->reqRcg(product, true);
        });
    }
    const std::vector<int>& pictures = RechargeConfig.get(kMonthCardProduct).ext;
    // The layout's names count from 1 to 4; further pictures are ignored, and a shorter list
    // leaves the remaining nodes untouched.
    for (size_t i = 0; i < pictures.size() && i < 4; ++i) {
        auto& picture = at<ImageView>(formatText("imgPrvlg%s", i + 1));
        picture.loadTexture(RechargeRow::iconPath(pictures[i]));
        onClick(picture,
                [i] { common_util::openComContentUI({stringCfgCom.content(formatText("month_card_desc%s", i + 1))}); });
    }
    at("panBubble").setVisible(false);
    doSthDelay([this] { showBubble(true); }, kBubbleFirst);
    refresh();
}

void MonthWeekCard::refresh() {
    showCard("month", kMonthCardProduct, kMonthRenewal, "month_card_btn2");
    showCard("week", kWeekCardProduct, kWeekRenewal, "month_card_btn1");
}

void MonthWeekCard::showCard(const std::string& half, int productId, int64_t renewWithin, const char* renewKey) {
    const RechargeRow& product = RechargeConfig.get(productId);
    const ProductState card = Game.rcgCom->getDB().getDataByType(product.type);
    // A time of -1 stands for no card and counts as 0 days, like one that has run out.
    const int64_t days = card.time == -1 ? 0 : RechargeCom::daysLeft(card);
    const bool held = days > 0;
    auto& buy = at<Button>(productId == kMonthCardProduct ? "btnMonth" : "btnWeek");
    at(half).setVisible(held);
    at(half + "/img1").setVisible(held);
    at(half + "Unbought").setVisible(!held);
    buy.setVisible(!held);
    buy.setTitleString(formatText("￥%s", product.rmb));
    if (!held) return;
    at<Text>(half + "/txt").setString(days);
    // A month card with 4.5 days left shows 5 days and, as 388800 < 432000, the renew button too.
    if (double(card.time) - TimeUtil.getCurTimeStamp() < double(renewWithin)) {
        buy.setVisible(true);
        buy.setTitleString(stringCfgCom.content(renewKey));
        at(half + "/img1").setVisible(false);
    }
}

// Each call books the opposite one, so a single call keeps the bubble going; a second caller would
// start a second chain.
void MonthWeekCard::showBubble(bool shown) {
    at("panBubble").setVisible(shown);
    doSthDelay([this, shown] { showBubble(!shown); }, shown ? kBubbleShown : kBubbleHidden);
}
