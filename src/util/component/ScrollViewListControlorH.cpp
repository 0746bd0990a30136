/*
 * Places horizontal lists by item and, in page mode, replaces the view's own scrolling with one
 * that snaps to pages. `moveScv` drags the content and notes the latest movement, whose sign picks
 * the page when the touch ends; a cancelled touch settles on the nearest page. `turnTo` animates
 * through `jumpToPos`, which refreshes the rows and `page_` at each step. So `page_` can change
 * during a drag, and the page turns reckon with that.
 */
#include "util/component/ScrollViewListControlorH.h"

#include "engine/action/Actions.h"
#include "engine/input/TouchListener.h"
#include "engine/widget/ScrollView.h"

namespace {

/// The current page is the one under the point this far from the view's left edge.
constexpr double kPageProbe = 10;
constexpr double kOnPageTolerance = 2;
// In content units a second: a turn across 660 takes 0.3 seconds.
constexpr double kTurnSpeed = 2200;

}  // namespace

void HorizontalRows::jumpToItem(int index, double ratio) {
    followViewSize();
    const double offset = getItemStartPosInInnerContainer(index) - ratio * (viewLength() - lineLength());
    jumpToOffset(std::min(offset, contentLength() - viewLength()));
}

void HorizontalRows::jumpToPos(Vec2 contentPosition) {
    view().setInnerContainerPosition(contentPosition);
    updateViewRange();
}

void HorizontalRows::onRangeChecked() {
    // With pages of 600, page 2 becomes current once more than 590 is scrolled.
    if (pageMode_) page_ = std::max(1, int(std::ceil((scrolled() + kPageProbe) / lineLength())));
}

void HorizontalRows::setPageModel() {
    // A second call would add another listener and move the content twice.
    if (std::exchange(pageMode_, true)) return;
    pageMoveEnabled_ = true;
    view().setTouchEnabled(false);
    auto& listener = view().addComponent<TouchListener>();
    listener.watchesDescendants = true;
    listener.covers = {this, [this](Vec2 point) { return view().hitTest(point); }};
    listener.onMoved = {this, &HorizontalRows::moveScv};
    listener.onEnded = {this, &HorizontalRows::checkToMovePage};
    listener.onCancelled = {this, &HorizontalRows::settleOnNearestPage};
    onRangeChecked();
}

void HorizontalRows::moveScv(const Touch& touch) {
    if (!pageMoveEnabled_) return;
    const auto previous = std::exchange(lastTouchX_, touch.location.x);
    if (!previous) return;
    pendingMove_ = touch.location.x - *previous;
    const double offset = scrolled() - *pendingMove_;
    // At either end the content stays put, but the movement still counts for the page turn.
    if (offset > 0 && offset < contentLength() - viewLength()) jumpToPos({-offset, 0});
}

void HorizontalRows::checkToMovePage() {
    lastTouchX_.reset();
    if (const auto move = std::exchange(pendingMove_, std::nullopt))
        *move > 0 ? scrolltoLastPage() : scrolltoNextPage();
}

void HorizontalRows::settleOnNearestPage() {
    lastTouchX_.reset();
    if (std::exchange(pendingMove_, std::nullopt)) turnTo(int(std::lround(scrolled() / lineLength())) + 1);
}

void HorizontalRows::scrolltoNextPage() {
    if (page_ < itemCount()) turnTo(page_ + 1);
}

void HorizontalRows::scrolltoLastPage() {
    // A drag to the right may already have lowered `page_`: with pages of 600, going from 1200 to
    // 1100 makes it 2, which is then the target itself. At rest the target is the page before.
    const bool onPage = std::abs(getItemStartPosInInnerContainer(page_) - scrolled()) < kOnPageTolerance;
    turnTo(onPage ? page_ - 1 : page_);
}

void HorizontalRows::turnTo(int page) {
    Node& content = view().getInnerContainer();
    if (page < 1 || content.getNumberOfRunningActions() > 0) return;
    const double target = getItemStartPosInInnerContainer(page);
    const double seconds = std::abs(target - scrolled()) / kTurnSpeed;
    content.runAction(act::tween(seconds, scrolled(), target, {this, [this](double offset) {
                                                                   jumpToPos({-offset, 0});
                                                               }}));
}
