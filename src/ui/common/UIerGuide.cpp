// How the guide finds a view's widgets and brings them into sight.
#include "engine/widget/ListView.h"
#include "ui/common/UIer.h"
#include "ui/common/display.h"

namespace {

/// How far `offset` lies along `range`, from 0 to 100.
double percentOf(double offset, double range) {
    // Content no larger than its window has a range of zero or less and yields 0, so there is no
    // division by zero. With a range of 400, an offset of 100 gives 25 and one of 500 is clamped
    // to 100.
    return range > 0 ? std::clamp(100 * offset / range, 0.0, 100.0) : 0;
}

// The percent that puts `point` in the middle of the window. Height is turned round because y
// grows upwards while the percent counts from the top: with content 1000 high, a window of 400 and
// a point at y 700, the offset is 1000 - 200 - 700 = 100 of 600, about 17 percent.
Vec2 percentCentring(Vec2 point, Size content, Size window) {
    return {percentOf(point.x - window.width / 2, content.width - window.width),
            percentOf(content.height - window.height / 2 - point.y, content.height - window.height)};
}

}  // namespace

// The flag in the result is true after a fresh search and false for a cached widget. A cached
// widget that cannot be seen is searched for again, and the result replaces the entry even when it
// is null.
UIer::FoundWidget UIer::getWidgetByPath(std::string_view path) {
    if (Node* cached = getWidgetFromCache(path); cached && cached->canSeen()) return {cached, false};
    Node* found = seekGuideWidget(path);
    addWidgetToCache(path, found);
    return {found, true};
}

Node* UIer::seekGuideWidget(std::string_view path) {
    return find<Node>(path);
}

Node* UIer::getWidgetFromCache(std::string_view path) const {
    const auto found = widgetCache_.find(path);
    return found == widgetCache_.end() ? nullptr : found->second.get();
}

void UIer::addWidgetToCache(std::string_view path, Node* widget) {
    widgetCache_[std::string(path)] = widget;
}

// Starts with the widget itself and climbs, so a scroll view yields itself and a nested widget its
// nearest one.
ScrollView* UIer::isInScvAndGet(Node& widget) {
    if (auto* scrollView = dynamic_cast<ScrollView*>(&widget)) return scrollView;
    return widget.getParent() ? isInScvAndGet(*widget.getParent()) : nullptr;
}

// A list alone does not count: the search goes on from its parent, so this is true only if some
// scroll view that is not a `ListView` is met on the way up.
bool UIer::isInScv(Node& widget) {
    ScrollView* scrollView = isInScvAndGet(widget);
    if (!scrollView) return false;
    return !dynamic_cast<ListView*>(scrollView) || (scrollView->getParent() && isInScv(*scrollView->getParent()));
}

Vec2 UIer::getPercent(Node& widget, ScrollView& scrollView) {
    // Climbs to the direct child of the inner container, whose bounding box is in the container's
    // coordinates. The climb runs out of parents when the widget is the scroll view itself, which
    // `isInScvAndGet` may return.
    const Node* item = &widget;
    while (item && item->getParent() != &scrollView.getInnerContainer()) item = item->getParent();
    if (!item) return {};
    return percentCentring(item->getBoundingBox().center(), scrollView.getInnerContainerSize(),
                           scrollView.getContentSize());
}

Vec2 UIer::getPosPercent(Vec2 point, ScrollView& scrollView) const {
    // Measures against the whole display, where `getPercent` takes the scroll view's own size.
    return percentCentring(point, scrollView.getInnerContainerSize(), display::size());
}

Vec2 UIer::getPosInScv(Node& widget, ScrollView& scrollView) const {
    return scrollView.getInnerContainer().convertToNodeSpace(widget.getWorldPosition());
}

void UIer::moveToWidget(Node& widget) {
    if (ScrollView* scrollView = isInScvAndGet(widget)) scrollView->jumpToPercent(getPercent(widget, *scrollView));
}

void UIer::delayMoveToWidget(Node& widget) {
    constexpr double kDelay = 0.01;
    // The percent is worked out when the delay ends, from the layout as it stands then.
    widget.doSthDelay({this, [this, &widget] { moveToWidget(widget); }}, kDelay);
}
