/*
 * Makes each item as large as the view and keeps page_ as the page to rest on. A release or a
 * wheel notch picks a page and scrolls there, and the end of a scroll reports it to the turn
 * handler.
 */
#include "engine/widget/PageView.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTurnSeconds = 0.3;
/// A release at this speed, or after this share of a page, turns it.
constexpr double kTurnSpeed = 400;
constexpr double kTurnShare = 0.3;

}  // namespace

PageView::PageView(Size size, Dir direction) : ListView(size, direction) {}

void PageView::insertPage(const Ref<Widget>& page, int index) {
    insertCustomItem(page, index);
    fitPages();
}

void PageView::fitPages() {
    for (const Ref<Widget>& page : getItems()) page->setContentSize(getContentSize());
}

int PageView::getCurrentPageIndex() const {
    // Clamped on reading too, since removals can leave page_ past the end; an empty list gives 0.
    return std::max(0, std::min(page_, getItemCount() - 1));
}

void PageView::setCurrentPageIndex(int index) {
    page_ = std::max(0, std::min(index, getItemCount() - 1));
    jumpToItem(page_);
}

void PageView::scrollToPage(int index) {
    page_ = std::max(0, std::min(index, getItemCount() - 1));
    scrollToItem(page_, kTurnSeconds);
}

PageView& PageView::onEvent(Callback<void(int page)> handler) {
    turnHandler_ = handler;
    return *this;
}

void PageView::onRelease(Vec2 velocity) {
    const bool horizontal = getDirection() == Dir::horizontal;
    const Vec2 percent = getScrolledPercent();
    // The position counted in pages: 62.5 percent of five pages is 2.5.
    const double shown = (horizontal ? percent.x : percent.y) / 100 * std::max(0, getItemCount() - 1);
    const double speed = horizontal ? -velocity.x : velocity.y;
    const double moved = shown - getCurrentPageIndex();
    const Vec2 before = getInnerContainerPosition();
    if (std::abs(speed) > kTurnSpeed) return scrollToPage(int(speed > 0 ? std::ceil(shown) : std::floor(shown)));
    if (std::abs(moved) > kTurnShare) {
        // Each further page needs its own share: from page 1, a release at 1.4 or 2.2 goes to 2,
        // and one at 2.4 goes to 3.
        return scrollToPage(int(moved > 0 ? std::ceil(shown - kTurnShare) : std::floor(shown + kTurnShare)));
    }
    // A mere tap turns nothing, and reports nothing.
    if (std::abs(moved) > 1e-6 || before != clamped(before)) scrollToPage(page_);
}

bool PageView::onWheel(Vec2 notches) {
    const double turn = notches.x - notches.y;
    // Notches are ignored during a turn or a drag, so that one spin does not skip pages.
    if (turn != 0 && !isAutoScrolling() && !isDragging()) scrollToPage(getCurrentPageIndex() + (turn > 0 ? 1 : -1));
    return true;
}

void PageView::onSizeChanged() {
    // Pages take the new size before the base class handles the change; then the jump realigns the
    // current page, whose offset depends on that size.
    fitPages();
    ListView::onSizeChanged();
    setCurrentPageIndex(page_);
}

Ref<Node> PageView::cloneSelf() const {
    const Ref<PageView> copy = make<PageView>();
    copyListViewOnto(*copy);
    return copy;
}
