/*
 * Draws a seven-day investment as a page of the hub: a detail panel with price and total, and
 * below it a list with one row per day. Day states are worked out from the store's purchase day
 * and claimed days, not kept in the widgets. A press sends a request and changes nothing here; the
 * page is built anew when the investment message arrives.
 */
#include "ui/activity/InvestmentActUI.h"

#include "Game.h"
#include "config/ActivityLoginConfig.h"
#include "config/RechargeConfig.h"
#include "config/StringTable.h"
#include "engine/core/Saturating.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/activity.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/decorator.h"
#include "ui/recharge/RechargeCom.h"

namespace {

/// Rows of a round are round × this + day.
constexpr int kRoundStride = 10;
/// From this day on, the list opens at the last claimable day.
constexpr int kScrollFromDay = 5;

}  // namespace

InvestmentActUI::InvestmentActUI() {
    loadLayout("ui/activity/InvestmentActUI");
    // A page of the hub: no dark layer, and taps beside its widgets reach the hub.
    storeViewType(ViewType::pageScr);
    // Day 0 stands for not bought. The store is read at the press, not when the page was built.
    onClick("panMain/panDetailView/btnBuy", [] {
        if (Game.actCom->getInvestmentActData().day == 0) Game.rcgCom->reqRcg(kProduct, true);
    });
    onNotify(cmd::ActivityInvestment, [this] { build(); });
    build();
}

void InvestmentActUI::onEnter() {
    UIer::onEnter();
    setPosition({0, 0});
    fixParentSize();
}

// The order of the tests matters: without a purchase the day comparison means nothing. With
// data.day 3 and got_awards {1, 2}, day 2 is GOT, day 3 CAN_GET and day 4 NOT_AVAILABLE.
InvestmentActUI::DayState InvestmentActUI::dayState(const InvestmentData& data, int day) {
    if (data.day == 0) return DayState::NEED_BUY;
    if (day > data.day) return DayState::NOT_AVAILABLE;
    if (std::ranges::find(data.got_awards, day) != data.got_awards.end()) return DayState::GOT;
    return DayState::CAN_GET;
}

int InvestmentActUI::lastClaimableDay(const InvestmentData& data) {
    for (int day = kDays; day >= 1; --day) {
        if (dayState(data, day) == DayState::CAN_GET) return day;
    }
    return 1;
}

// Round 2, day 3 reads row 23. The key is computed in 64 bits and clamped, so a large round cannot
// overflow int; a row that is not found gives an empty list.
AttrList InvestmentActUI::dayAwards(const InvestmentData& data, int day) {
    const ActivityInvestAwardRow* row =
        ActivityInvestAwardConfig.find(clampedTo<int>(int64_t(data.round) * kRoundStride + day));
    return row ? row->award : AttrList{};
}

void InvestmentActUI::build() {
    initDetail();
    auto& list = at<ListView>("panMain/panLv/lv");
    list.removeAllItems();
    for (int day = 1; day <= kDays; ++day) {
        const Ref<Widget> row = at("panModel").deepClone<Widget>();
        row->setVisible(true);
        fillDay(*row, day);
        list.pushBackCustomItem(row);
    }
    list.doLayout();
    const int last = lastClaimableDay(Game.actCom->getInvestmentActData());
    // Items count from 0, so day 6 is item 5. A result of 1 to 4 makes no jump, which also covers
    // the fallback 1.
    if (last >= kScrollFromDay) list.jumpToItem(last - 1, {0.5, 0}, {0.5, 0});
}

void InvestmentActUI::initDetail() {
    const InvestmentData& data = Game.actCom->getInvestmentActData();
    Node& detail = at("panMain/panDetailView");
    const RechargeRow* product = RechargeConfig.find(kProduct);
    detail.at<Text>("panCost/labRmbCost").setString(std::to_string(product ? product->rmb : 0));
    // Sums the first reward of each day and shows it under the kind of the last day that has one,
    // so the first rewards must share a kind for the total to hold.
    int64_t total = 0;
    AttrTriple shown;
    for (int day = 1; day <= kDays; ++day) {
        const AttrList awards = dayAwards(data, day);
        if (awards.empty()) continue;
        total += awards.front().num;
        shown = awards.front();
    }
    Node& get = detail.at("panGet");
    get.setVisible(total > 0);
    if (total > 0) decorator::addToolAttr(get, shown.withNum(total));
    detail.at("imgGot").setVisible(data.day > 0);
    detail.at("btnBuy").setVisible(data.day == 0);
}

void InvestmentActUI::fillDay(Node& row, int day) {
    const InvestmentData& data = Game.actCom->getInvestmentActData();
    const DayState state = dayState(data, day);
    row.at<Text>("labName").setString(stringCfgCom.contentfmt("investment_tips", day));
    const AttrList awards = dayAwards(data, day);
    for (size_t at = 0; at < 2; ++at) {
        Node& slot = row.at(at == 0 ? "panItem_1" : "panItem_2");
        slot.setVisible(at < awards.size());
        if (at < awards.size()) decorator::addToolAttr(slot, awards[at]);
    }
    auto& get = row.at<Button>("btnGet");
    get.setVisible(state != DayState::GOT);
    // Unbought and future days keep the button in sight but disabled; a claimed day swaps it for
    // the mark.
    get.setEnabled(state == DayState::CAN_GET);
    row.at("imgGot").setVisible(state == DayState::GOT);
    onClick(get, [day] { Game.actCom->reqToGetInvestmentAward(day); });
}
