/*
 * Places reward items on a loading bar by fraction and sends each click to one of two handlers.
 * The pair is looked up at the click, so a later setRewardClicked also holds for items already on
 * the bar.
 */
#include "ui/common/BarRewards.h"

#include "engine/layout/Placement.h"
#include "ui/common/clicks.h"

BarRewards& BarRewards::decorate(LoadingBar& bar, const Ref<Widget>& model, Handler reached, Handler notReached) {
    BarRewards& rewards = of(bar);
    rewards.setRewardTmplt(model);
    rewards.setRewardClicked(reached, notReached);
    return rewards;
}

void BarRewards::setRewardTmplt(const Ref<Widget>& model) {
    model_ = model;
    // Only the list is emptied, so removeAllRewards and the count no longer reach the old items.
    items_.clear();
}

void BarRewards::setRewardClicked(Handler reached, Handler notReached) {
    reached_ = reached;
    notReached_ = notReached;
    for (const Weak<Widget>& item : items_) {
        if (item) bindClickFunc(*item, {this, &BarRewards::onRewardClicked});
    }
}

Widget* BarRewards::addRewardItem(double fraction, Ref<Widget> item) {
    if (!item && !model_) return nullptr;
    if (!item) {
        item = model_->deepClone<Widget>();
        item->show();
    }
    // A Placement could move the item again, so it goes before the relative position is set.
    if (const Placement* placement = item->findComponent<Placement>()) item->removeComponent(*placement);
    node().addChild(item);
    bindClickFunc(*item, {this, &BarRewards::onRewardClicked});
    item->setExData(fraction);
    item->setRelativePos(fraction, 1);
    items_.push_back(item);
    return item.get();
}

void BarRewards::onRewardClicked(Widget& item) {
    // The percentage and the fraction are rounded apart, so a bar that stands exactly at the item may fall short.
    constexpr double kRounding = 1e-9;
    const bool reached = node().as<LoadingBar>().getPercent() / 100 + kRounding >= item.getExData().asReal();
    (reached ? reached_ : notReached_)(item);
}

void BarRewards::removeAllRewards() {
    // The list is taken out first, so it is already empty while the items are being removed.
    for (const Weak<Widget>& item : std::exchange(items_, {})) {
        if (item) item->removeFromParent();
    }
}
