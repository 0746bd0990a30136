/*
 * Lays out its children in a row or column by setting a Flow on the scroll view's inner container,
 * whose children are the items. Adding and removing work on those children directly, and code that
 * needs item positions first calls settleContent, since layout is otherwise put off. handleResize
 * measures the visible items and fits the view to them within a bound. Long refills and removals
 * are cut into batches that run as tagged actions on the list, so updateItems can stop what is
 * pending before it starts anew.
 */
#include "engine/widget/ListView.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/layout/Flow.h"
#include "engine/layout/Placement.h"

namespace {

/// Between the batches of a refill or a removal.
constexpr double kBatchSeconds = 0.033;
// Pause between the last refill batch and the removal of surplus items.
constexpr double kTrimDelay = 0.02;
// Shared by the batches and the trim after a refill, so stopping this one tag drops whichever is
// pending.
constexpr int kBatchTag = 0x4C495354;

/// Puts the node at `offset` from where it stands, and brings it back while it fades in.
Ref<Action> slideIn(Vec2 offset, double seconds) {
    // The two moves cancel out, so the node ends exactly where the layout had put it.
    return act::sequence({act::moveBy(0, offset), act::spawn({act::moveBy(seconds, -offset), act::fadeIn(seconds)})});
}

}  // namespace

ListView::ListView(Size size, Dir direction) : ScrollView(size, direction) {
    getFlow().edit().isList = true;
    // The base constructor cannot reach this class's override, so the flow kind is set here, once
    // the ListView part exists.
    ListView::setDirection(direction);
}

Flow& ListView::getFlow() const {
    return getInnerContainer().component<Flow>();
}

// Scroll axis and flow kind must change together, or items would line up across the direction of
// scrolling.
void ListView::setDirection(Dir direction) {
    ScrollView::setDirection(direction);
    getFlow().edit().kind = direction == Dir::horizontal ? FlowKind::Row : FlowKind::Column;
}

double ListView::getItemsMargin() const {
    return onAxis(getFlow().rules().gap, getDirection() == Dir::horizontal ? kAxisX : kAxisY);
}

void ListView::setItemsMargin(double margin) {
    getFlow().edit().gap = {margin, margin};
}

int ListView::getItemCount() const {
    return int(getInnerContainer().getChildren().size());
}

std::vector<Ref<Widget>> ListView::getItems() const {
    std::vector<Ref<Widget>> items;
    for (const Ref<Node>& child : getInnerContainer().getChildren()) {
        // Children that are not widgets are left out, so a position in this result can differ from
        // the index that getItem and getIndex use.
        if (auto* item = dynamic_cast<Widget*>(child.get())) items.push_back(item);
    }
    return items;
}

// Null both for an index out of range and for a child that is not a widget.
Widget* ListView::getItem(int index) const {
    if (index < 0 || index >= getItemCount()) return nullptr;
    return dynamic_cast<Widget*>(getInnerContainer().getChildren()[size_t(index)].get());
}

int ListView::getIndex(const Node& item) const {
    const auto& items = getInnerContainer().getChildren();
    const auto found = std::ranges::find(items, &item, &Ref<Node>::get);
    return found == items.end() ? -1 : int(found - items.begin());
}

Widget& ListView::pushBackDefaultItem() {
    if (!model_) fail("%s has no item model", getPath());
    const Ref<Widget> item = model_->deepClone<Widget>();
    // The model may itself be a hidden template, so the copy is shown explicitly.
    item->show();
    pushBackCustomItem(item);
    return *item;
}

void ListView::pushBackCustomItemWithItemRealSize(const Ref<Widget>& item) {
    item->setContentSize({item->getContentWidth() * item->getScaleX(), item->getContentHeight() * item->getScaleY()});
    pushBackCustomItem(item);
}

// The item is appended, then each child from `index` on gets its z-order again, which relies on
// setLocalZOrder moving a node behind its equals. With A, B, C and index 1, X is appended, then B
// and C move behind it: A, X, B, C. A negative index counts as 0, and one past the end leaves the
// item last.
void ListView::insertCustomItem(const Ref<Widget>& item, int index) {
    // A copy, because the calls below change the order of the live children.
    const std::vector<Ref<Node>> earlier = getInnerContainer().getChildren();
    pushBackCustomItem(item);
    for (size_t later = size_t(std::max(index, 0)); later < earlier.size(); ++later) earlier[later]->setLocalZOrder(0);
}

void ListView::removeItem(int index) {
    if (index >= 0 && index < getItemCount()) getInnerContainer().getChildren()[size_t(index)]->removeFromParent();
}

void ListView::removeItemsFrom(int index) {
    // Goes from the back so that the indices still to be removed do not shift: with 7 items and
    // index 5 it removes 6, then 5.
    for (int last = getItemCount() - 1; last >= index; --last) removeItem(last);
}

void ListView::scrollToItem(int index, double seconds, Vec2 viewAnchor, Vec2 itemAnchor) {
    if (index < 0 || index >= getItemCount()) return;
    // Items added since the last layout have no final box yet, so they are placed before one is
    // read.
    settleContent();
    const Rect box = getInnerContainer().getChildren()[size_t(index)]->getBoundingBox();
    const Vec2 inView{getContentWidth() * viewAnchor.x, getContentHeight() * viewAnchor.y};
    // The container position that makes both points meet. In a view 400 high with both anchors at
    // 1, an item at y 500 that is 100 high gives 400 - 600 = -200.
    scrollTo(inView - Vec2{box.x + box.width * itemAnchor.x, box.y + box.height * itemAnchor.y}, seconds);
}

void ListView::jumpToItem(int index, Vec2 viewAnchor, Vec2 itemAnchor) {
    scrollToItem(index, 0, viewAnchor, itemAnchor);
}

ListView& ListView::onEvent(Callback<void(ListEvent)> handler) {
    selectionHandler_ = handler;
    return *this;
}

void ListView::onTouchEvent(const Touch& touch, TouchType type) {
    // Read before the base class handles the release, which may end the drag.
    const bool tapped = type == TouchType::ended && !isDragging();
    ScrollView::onTouchEvent(touch, type);
    if (type != TouchType::began && !tapped) return;
    const auto& items = getInnerContainer().getChildren();
    // Takes the first visible child under the finger; hidden ones are skipped but still count in
    // the index.
    const auto touched = std::ranges::find_if(items, [&](const Ref<Node>& item) {
        return item->isVisible() && item->getGlobalFixedBoundingBox().contains(touch.location);
    });
    if (touched == items.end()) return;
    // Stored before the handler runs, so that it can ask getCurSelectedIndex.
    selectedIndex_ = int(touched - items.begin());
    selectionHandler_(tapped ? ListEvent::ON_SELECTED_ITEM_END : ListEvent::ON_SELECTED_ITEM_START);
}

void ListView::onEnter() {
    setScrollBarEnabled(false);
    storeOriginalSize();
}

void ListView::storeOriginalSize() {
    // Only the first call stores a size; later ones would record a list already shrunk to its
    // items.
    if (!originalSize_) originalSize_ = getContentSize();
}

void ListView::handleResize(std::optional<Size> limit) {
    // A limit given once is kept for later calls that pass none.
    if (limit) maxSize_ = limit;
    if (!maxSize_ && !originalSize_ && !getParent()) fail("%s has no size to stay within", getPath());
    const Size bound = maxSize_ ? *maxSize_ : originalSize_ ? *originalSize_ : getParent()->getContentSize();
    const int along = getDirection() == Dir::horizontal ? kAxisX : kAxisY;
    const Insets padding = getFlow().rules().padding;
    const Size padded{padding.left + padding.right, padding.top + padding.bottom};
    settleContent();
    double total = 0, widest = 0;
    int count = 0;
    for (const Ref<Node>& item : getInnerContainer().getChildren()) {
        if (!item->isVisible()) continue;
        // The margin counts only between visible items: three of length 50 with margin 10 make 50
        // + 60 + 60 = 170.
        total += onAxis(item->getContentSize(), along) + (count++ > 0 ? getItemsMargin() : 0);
        widest = std::max(widest, onAxis(item->getContentSize(), 1 - along));
    }
    // Items of 170 with padding of 20 need 190; under a bound of 150 the list stays at 150 and
    // scrolls.
    const double length = std::min(total + onAxis(padded, along), onAxis(bound, along));
    const double breadth = adaptsToItems_ ? widest + onAxis(padded, 1 - along) : onAxis(bound, 1 - along);
    setContentSize(along == kAxisX ? Size{length, breadth} : Size{breadth, length});
}

void ListView::appendItemAndResize(const Ref<Widget>& item, std::optional<Size> limit) {
    pushBackCustomItem(item);
    handleResize(limit);
}

void ListView::insertItemAndResize(const Ref<Widget>& item, int index, std::optional<Size> limit) {
    insertCustomItem(item, index);
    handleResize(limit);
}

void ListView::removeItemAndResize(int index) {
    removeItem(index);
    handleResize();
}

void ListView::removeChildAndResize(Node& child, bool cleanup) {
    // A node that is not an item keeps its parent, but the list is measured again all the same.
    if (getIndex(child) >= 0) child.removeFromParent(cleanup);
    handleResize();
}

void ListView::removeAllItemsAndResize() {
    removeAllItems();
    handleResize();
}

// Each batch waits for the one before it, so that a slow frame never has to do two.
void ListView::runBatches(int count, int perBatch, Callback<void(int index)> handle, Task finish, int first) {
    // Captures by value, as the batch runs after this call has returned.
    const auto batch = [=, this] {
        // At least one index is handled per batch, so the chain always advances. A count of 12 by
        // 5 runs 0 to 4, 5 to 9, then 10 and 11; a count of 0 goes straight to `finish`.
        const int end = std::min(count, first + std::max(perBatch, 1));
        for (int index = first; index < end; ++index) handle(index);
        if (end < count) return runBatches(count, perBatch, handle, finish, end);
        finish();
    };
    runAction(
        act::tagged(kBatchTag, act::sequence({act::delay(first == 0 ? 0 : kBatchSeconds), act::call({this, batch})})));
}

void ListView::removeAllItemsByFrame(int perBatch, Task done) {
    const auto& children = getInnerContainer().getChildren();
    // A snapshot, as the live children shift with every removal. The references are weak because
    // items may vanish between batches, and items added meanwhile are not touched.
    const std::vector<Weak<Node>> items(children.begin(), children.end());
    if (items.empty()) return done();
    const auto remove = [this, items](int index) {
        const Weak<Node>& item = items[size_t(index)];
        if (item && item->isDescendantOf(*this)) item->removeFromParent();
    };
    const auto finish = [this, done] {
        // An item added during the removal keeps the list from being empty, and then `done` does
        // not run.
        if (getItemCount() == 0) done();
    };
    runBatches(int(items.size()), perBatch, {this, remove}, {this, finish});
}

void ListView::updateItems(int count, Fill fill, const Ref<Widget>& model, int perBatch) {
    if (model) setItemModel(model);
    while (getActionByTag(kBatchTag)) stopActionByTag(kBatchTag);
    const auto refill = [this, fill](int index) {
        // Existing items are refilled in place, and past the last one a copy of the model is
        // appended. With 3 items and a count of 5, indices 3 and 4 are new.
        Widget* item = getItem(index);
        fill(item ? *item : pushBackDefaultItem(), index);
    };
    // Surplus goes only after the refill. The trim carries the batch tag too, so that a newer
    // updateItems stops it before it cuts the list to the old count.
    const auto trim = [this, count] {
        const Task removeSurplus{this, [this, count] { removeItemsFrom(std::max(count, 0)); }};
        runAction(act::tagged(kBatchTag, act::sequence({act::delay(kTrimDelay), act::call(removeSurplus)})));
    };
    runBatches(count, perBatch, {this, refill}, {this, trim});
}

void ListView::onAction(Task done) {
    constexpr int kMaxItems = 8;
    constexpr double kStagger = 0.15, kSlideSeconds = 0.2, kOffsetStep = 10;
    const int count = std::min(kMaxItems, getItemCount());
    if (count == 0) return done();
    // The slides are relative moves, so the items must stand in their places first.
    settleContent();
    for (int number = 1; number <= count; ++number) {
        Node& item = *getInnerContainer().getChildren()[size_t(number - 1)];
        item.setOpacity(0);
        // Earlier items start further left: of three, the first starts 20 to the left, the second
        // 10, and the third only fades in.
        item.runSeq({act::delay(kStagger * number), slideIn({-(count - number) * kOffsetStep, 0}, kSlideSeconds)});
    }
    // The last item starts at 0.15 times the count and takes 0.2 seconds, so eight items need 1.4.
    suspendTouches(kStagger * count + kSlideSeconds, done);
}

void ListView::onAction2() {
    constexpr int kMaxItems = 5;
    constexpr double kRiseStagger = 0.2, kFadeStagger = 0.3, kSeconds = 0.25, kDrop = 30;
    const int count = std::min(kMaxItems, getItemCount());
    if (count == 0) return;
    settleContent();
    for (int index = 0; index < count; ++index) {
        // The children inside each item are animated, while the item itself stays put.
        for (const Ref<Node>& child : getInnerContainer().getChildren()[size_t(index)]->getChildren()) {
            child->setOpacity(0);
            if (child->getName() == "imgBg") {
                child->runSeq({act::delay(kRiseStagger * index), slideIn({0, -kDrop}, kSeconds)});
            } else {
                child->runSeq({act::delay(kFadeStagger * (index + 1)), act::fadeIn(kSeconds)});
            }
        }
    }
    // Timed by the last rise: five items give 0.2 * 4 + 0.25 = 1.05 seconds.
    suspendTouches(kRiseStagger * (count - 1) + kSeconds, {});
}

// The wait runs on the list, so that touches return even when the animated items are removed meanwhile.
void ListView::suspendTouches(double seconds, Task done) {
    setTouchEnabled(false);
    doSthDelay(
        [this, done] {
            // Runs while touches are still off; a separate delayed call turns them on afterwards.
            done();
            doSthDelay([this] { setTouchEnabled(true); });
        },
        seconds);
}

// The copy shares the model instead of cloning it. The selection handler and the selected index
// are not carried over here.
void ListView::copyListViewOnto(ListView& copy) const {
    copyScrollViewOnto(copy);
    copy.model_ = model_;
    copy.maxSize_ = maxSize_;
    copy.originalSize_ = originalSize_;
    copy.adaptsToItems_ = adaptsToItems_;
}

Ref<Node> ListView::cloneSelf() const {
    const Ref<ListView> copy = make<ListView>();
    copyListViewOnto(*copy);
    return copy;
}
