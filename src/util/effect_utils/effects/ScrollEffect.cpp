#include "util/effect_utils/effects/ScrollEffect.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/widget/ListView.h"
#include "util/common_util.h"

namespace {

constexpr double kWrapOffset = 1100;
constexpr int kStopOffset = 5;
/// The share of an item by which the stop keeps clear of its edges.
constexpr double kEdgeClearance = 0.1;
/// The vertex at which the last, long braking begins, and how long after it the stop is announced.
constexpr size_t kLastBrakingVertex = 3;
constexpr double kWillStopDelay = 3;

}  // namespace

int ScrollEffect::calTargetIndex(double travel, int count) {
    const int place = (int(std::floor(travel)) - kStopOffset) % count;
    return (place + count) % count + 1;
}

void ScrollEffect::init() {
    const auto& [count, winner] = args<ScrollEffectArgs>();
    auto& list = node().as<ListView>();
    const int index = winner ? list.getIndex(*winner) : -1;
    if (index < 0 || index >= count || count > list.getItemCount()) {
        fail("%s has no strip of %d items that holds the winner", list.getPath(), count);
    }
    const std::vector<Ref<Node>>& items = list.getInnerContainer().getChildren();
    strip_.assign(items.begin(), items.begin() + count);
    extras_.assign(items.begin() + count, items.end());
    calTotalStep();
    upsetOrder();
    list.doLayout();
    list.jumpToLeft();
    list.setPosition(0, 0);
}

void ScrollEffect::calTotalStep() {
    do {
        comp_.setVertList({{}, {3, 10}, {common_util::rand(1, 2), 10}, {1.5, 5}, {common_util::rand(7, 10), 0}});
        comp_.initVertList();
    } while (std::abs(getTotalStep() - std::round(getTotalStep())) <= kEdgeClearance);
}

void ScrollEffect::upsetOrder() {
    const Ref<Node> winner = *args<ScrollEffectArgs>().to;
    const int place = calTargetIndex(getTotalStep(), int(strip_.size()));
    std::erase(strip_, winner);
    service<Random>().shuffle(strip_);
    strip_.insert(strip_.begin() + place - 1, winner);
    // Giving an item its z-order anew makes it the list's last.
    for (const Ref<Node>& item : extras_) item->setLocalZOrder(0);
    for (const Ref<Node>& item : strip_) item->setLocalZOrder(0);
}

void ScrollEffect::initView() {
    minX_ = strip_.front()->getPositionX() - kWrapOffset;
    pitch_ = strip_.front()->getContentWidth() + node().as<ListView>().getItemsMargin();
}

void ScrollEffect::updateView() {
    const Vec2 shift{-perFrameDeltaStep_ * pitch_, 0};
    const double loop = pitch_ * double(strip_.size());
    for (const Ref<Node>& item : extras_) item->moveVec2(shift);
    for (const Ref<Node>& item : strip_) {
        item->moveVec2(shift);
        while (loop > 0 && item->getPositionX() <= minX_) item->moveVec2({loop, 0});
    }
    timeMsg();
}

void ScrollEffect::timeMsg() {
    const double moment = comp_.getVertList()[kLastBrakingVertex].time + kWillStopDelay;
    if (moment <= preTime_ || time_ < moment) return;
    Game.dispatchCustomEvent(GlobalEvent::ACCELERATION_CHANGE_EVENT,
                             AccelerationChange{.state = AccelerationState::WillStop, .sender = this});
}
