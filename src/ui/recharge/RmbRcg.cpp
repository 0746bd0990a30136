/*
 * Shows one offer and takes it from payment to claim: the button pays while the record's state is
 * Got and claims once it is CanSubmit. record_ is a snapshot, so refresh() and act() fetch it
 * again through currentRecord(), while the countdown runs on the held copy. setUp() closes the
 * view when the record is absent or finished, or has no config row.
 */
#include "ui/recharge/RmbRcg.h"

#include "Game.h"
#include "config/ActivityContentConfig.h"
#include "config/RechargeConfig.h"
#include "config/SystemParamConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/decorator.h"
#include "ui/recharge/RechargeCom.h"

namespace {

/// The row of `SystemParamConfig` whose first value is the special-offer activity.
constexpr int kSpecialOfferParam = 67;

int specialOffer() {
    const auto ids = systemParam<std::vector<int>>(kSpecialOfferParam);
    return ids.empty() ? 0 : ids.front();
}

}  // namespace

// given_ is declared before record_, so the offer is tested before it is moved from.
RmbRcg::RmbRcg(BaseCom* ctrler, std::optional<ActivityContent> offer)
    : UIer(ctrler), given_(offer.has_value()), record_(std::move(offer)) {
    loadLayout("ui/recharge/RmbRcg", ViewType::partScr);
    onClick("btnBuy", &RmbRcg::act);
    scheduleUpdate();
    setUp();
}

// A view opened with an offer keeps following that content_id; one opened without takes whatever
// getLvGiftData() returns now.
std::optional<ActivityContent> RmbRcg::currentRecord() const {
    if (!given_) return Game.actCom->getLvGiftData();
    return Game.actCom->getDB().getActItemData(specialOffer(), record_->content_id);
}

void RmbRcg::refresh() {
    record_ = currentRecord();
    setUp();
}

void RmbRcg::setUp() {
    if (!record_ || record_->state == ActState::Finish) return destroy();
    const ActivityContentRow* content = ActivityContentConfig.find(record_->content_id);
    if (!content) return destroy();
    const RechargeRow* product = RechargeConfig.find(content->recharge_id);
    at<Text>("txtOriPrice").setString(formatText("原价￥%s", content->price));
    at<Text>("txtPrice").setString(formatText("现价￥%s", product ? product->rmb : 0));
    auto& cells = at("panAward");
    cells.removeAllChildren();
    decorator::fillCells(cells, at("cellTpl"), content->award);
    at("btnBuy/txtBuy").setVisible(record_->state == ActState::Got);
    at("btnBuy/txtGet").setVisible(record_->state == ActState::CanSubmit);
    const int64_t left = content->buysLeft(record_->progress);
    auto& count = at<Text>("txtCount");
    count.setString(formatText("%s/%s", left, content->buy_limit));
    count.setTextColor(left <= 0 ? Color::rgb(0xFF0303) : Color{0, 200, 0});
    showCountdown();
}

void RmbRcg::onSecondEvent(double /*dt*/) {
    if (record_) showCountdown();
}

void RmbRcg::showCountdown() {
    // The end can pass while the view is open; the floor holds the clock at zero.
    const double left = std::max(0.0, double(record_->expire_time) - TimeUtil.getCurTimeStamp());
    at<Text>("txtTime").setString("倒计时:" + TimeUtil.Get24FormatStr(left, "%02d时%02d分%02d秒"));
}

void RmbRcg::act() {
    // The state may have changed since the last drawing, so paying or claiming is decided on a
    // fresh record. Other states ignore the click.
    record_ = currentRecord();
    if (!record_) return;
    const ActivityContentRow* content = ActivityContentConfig.find(record_->content_id);
    if (!content) return;
    if (record_->state == ActState::Got) return Game.rcgCom->reqRcg(content->recharge_id, true);
    if (record_->state == ActState::CanSubmit) Game.actCom->c2sGetReward(record_->content_id);
}
