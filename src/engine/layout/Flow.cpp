/*
 * Arranges a node's children and, where the rules ask for it, sizes the node to fit them. `update`
 * compares a fingerprint of sizes and children with that of the last pass and calls `arrange` when
 * they differ. `arrange` separates the children that flow from those placed by their own
 * `Placement`; the flowing ones are sized, measured, fitted with `fitTo` and positioned with
 * `put`, in that order. A nested flow is updated while its parent measures, and one whose size has
 * changed updates the flow around it.
 */
#include "engine/layout/Flow.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/layout/Placement.h"
#include "engine/widget/ScrollView.h"

/// A child while it is being laid out.
struct Flow::Item {
    Ref<Node> node;
    Placement* placement;
    Vec2 scale;

    AxisRule rule(int axis) const { return placement ? placement->axes[axis] : AxisRule{}; }
    double extent(int axis) const { return onAxis(node->getContentSize(), axis) * onAxis(scale, axis); }
    // A nested flow is brought up to date at once, so that `extent` is right when the caller
    // measures next.
    void resize(std::optional<double> width, std::optional<double> height) const {
        if (placement) placement->resize(width, height);
        if (Flow* flow = node->findComponent<Flow>()) flow->update();
    }
};

namespace {

ScrollView* scrollViewAround(const Node& node) {
    auto* view = dynamic_cast<ScrollView*>(node.getParent());
    return view && &view->getInnerContainer() == &node ? view : nullptr;
}

/// How spare room is spent: before the first of `count` things, and between each two.
struct Spread {
    double lead = 0;
    double between = 0;
};

// Center and End use the raw `spare`, so content too big for its room sticks out on both sides or
// before the start; Between and Evenly never go below zero. With 60 spare and 3 things, Between
// puts 30 into both gaps, and Evenly 15 before, between and after them.
Spread spread(FlowAlign align, double spare, size_t count = 1) {
    const double room = std::max(spare, 0.0);
    switch (align) {
        case FlowAlign::Start: return {};
        case FlowAlign::Center: return {spare / 2};
        case FlowAlign::End: return {spare};
        case FlowAlign::Between: return {0, count > 1 ? room / double(count - 1) : 0};
        case FlowAlign::Evenly: return {room / double(count + 1), room / double(count + 1)};
    }
    return {};
}

template <class Pair, class T>
Pair oriented(int along, T alongValue, T acrossValue) {
    return along == kAxisX ? Pair{alongValue, acrossValue} : Pair{acrossValue, alongValue};
}

double gapsBetween(size_t count, double gap) {
    return count > 1 ? double(count - 1) * gap : 0;
}

}  // namespace

Flow& Flow::of(Node& node) {
    auto* view = dynamic_cast<ScrollView*>(&node);
    return (view ? view->getInnerContainer() : node).component<Flow>();
}

FlowRules& Flow::edit() {
    // The rules are not part of the fingerprint, so it is reset to make the next `update` arrange
    // again.
    arrangedFingerprint_ = 0;
    // `onEnter` starts no watch while the kind is None, so a node that gets its rules on stage
    // starts it here.
    if (node().isRunning() && !watch_) watch_ = scheduler().schedule({this, [this] { update(); }});
    return rules_;
}

void Flow::onEnter() {
    if (rules_.kind == FlowKind::None || watch_) return;
    update();
    watch_ = scheduler().schedule({this, [this] {
                                       if (node().canSeen()) update();
                                   }});
}

void Flow::cloneOnto(Node& copy) const {
    Flow& twin = copy.component<Flow>();
    twin.rules_ = rules_;
    // With the fitted size the copy can still tell which axes were sized by code.
    twin.fittedSize_ = fittedSize_;
}

size_t Flow::fingerprint() const {
    size_t hash = 1;
    const auto mix = [&hash](uint64_t bits) { hash = (std::rotl(hash, 23) ^ bits) * 0x9E3779B97F4A7C15; };
    const auto mixSize = [&mix](Size size) {
        mix(std::bit_cast<uint64_t>(size.width));
        mix(std::bit_cast<uint64_t>(size.height));
    };
    mixSize(frameSize());
    mixSize(node().getContentSize());
    for (const Ref<Node>& child : node().getChildren()) {
        // Arrival order and visibility share one number, with visibility in the lowest bit.
        // Scales, anchors and placement rules are left out, so `update` does not notice a change
        // in those alone.
        mix(child->getOrderOfArrival() * 2 + child->isVisible());
        mixSize(child->getContentSize());
    }
    return hash;
}

void Flow::update() {
    // A nested flow that changes size calls back here while this one is still arranging; the flag
    // stops a second pass.
    if (!arranging_ && fingerprint() != arrangedFingerprint_) arrange();
}

// A row gives up a child that has its own place on x but keeps one placed only on y, which then
// decides its offset across the row. A column does the reverse, and a grid gives up both.
bool Flow::flows(const Item& item) const {
    if (rules_.kind == FlowKind::None) return false;
    if (rules_.isList) return true;
    const auto placed = [&](int axis) {
        const AxisRule rule = item.rule(axis);
        return rule.hasPlace() && !rule.atOriginByDefault;
    };
    const bool placedX = placed(kAxisX), placedY = placed(kAxisY);
    return !(placedX && rules_.kind != FlowKind::Column) && !(placedY && rules_.kind != FlowKind::Row);
}

void Flow::arrange() {
    if (std::exchange(arranging_, true)) return;
    const Size sizeBefore = node().getContentSize();
    std::vector<Item> flowing, others;
    for (const Ref<Node>& child : node().getChildren()) {
        auto* placement = child->findComponent<Placement>();
        const Item item{child, placement, placement && !rules_.isList ? placement->scale : Vec2{1, 1}};
        (flows(item) ? flowing : others).push_back(item);
    }
    trap([&] {
        if (rules_.kind == FlowKind::Grid) arrangeGrid(flowing);
        if (rules_.kind == FlowKind::Row) arrangeLine(flowing, kAxisX);
        if (rules_.kind == FlowKind::Column) arrangeLine(flowing, kAxisY);
        // These come last because `fitTo` may just have changed the size they are placed in.
        for (const Item& item : others) {
            if (item.placement && !item.placement->followsScreen) item.placement->applyIn(node().getContentSize());
        }
    });
    // Taken after the pass, so that the sizes it set itself do not count as news.
    arrangedFingerprint_ = fingerprint();
    arranging_ = false;
    Flow* outer = node().getParent() ? node().getParent()->findComponent<Flow>() : nullptr;
    if (outer && node().getContentSize() != sizeBefore) outer->update();
}

// Children without a share are sized first, and what they and the gaps leave is dealt out by
// share. In a room of 300 with gaps of 10, a child of 100 leaves 180, so shares of 1 and 2 get 60
// and 120.
void Flow::arrangeLine(std::vector<Item>& items, int along) {
    using Sides = std::pair<std::optional<double>, std::optional<double>>;
    const int across = 1 - along;
    const auto resize = [along](const Item& item, std::optional<double> length, double roomAcross) {
        const auto [width, height] = oriented<Sides>(along, length, item.rule(1 - along).lengthIn(roomAcross));
        item.resize(width, height);
    };
    const auto ownLength = [along](const Item& item, double room) -> std::optional<double> {
        const AxisRule rule = item.rule(along);
        return rule.length || (rule.low && rule.high) ? rule.lengthIn(room) : std::nullopt;
    };

    Size room = withoutPadding(frameSize());
    for (const Item& item : items) {
        if (item.rule(along).share == 0) resize(item, ownLength(item, onAxis(room, along)), onAxis(room, across));
    }
    // Hidden children without a share have been sized by now, but from here on they take no room,
    // gap or share.
    std::erase_if(items, [](const Item& item) { return !item.node->isVisible(); });
    const double gap = onAxis(rules_.gap, along);
    double length = gapsBetween(items.size(), gap), shares = 0, breadth = 0;
    for (const Item& item : items) {
        shares += item.rule(along).share;
        if (item.rule(along).share == 0) length += item.extent(along);
    }
    const double spare = std::max(0.0, onAxis(room, along) - length);
    for (const Item& item : items) {
        if (const double share = item.rule(along).share; share > 0) {
            resize(item, spare * share / shares, onAxis(room, across));
            length += item.extent(along);
        }
        // A child that takes its breadth from the parent must not help to decide that breadth.
        if (!item.rule(across).followsParent()) breadth = std::max(breadth, item.extent(across));
    }

    const double measuredAcross = onAxis(room, across);
    room = withoutPadding(fitTo(oriented<Size>(along, length, breadth)));
    const double roomAcross = onAxis(room, across);
    const Spread spacing = spread(rules_.justify, onAxis(room, along) - length, items.size());
    double cursor = spacing.lead;
    for (const Item& item : items) {
        const AxisRule rule = item.rule(across);
        // `fitTo` may have changed the room across, so children sized from the old one are sized
        // again.
        if (roomAcross != measuredAcross && rule.followsParent()) {
            const bool stated = item.rule(along).length || item.rule(along).share > 0;
            resize(item, stated ? std::optional(onAxis(item.node->getContentSize(), along)) : std::nullopt, roomAcross);
        }
        const double extent = item.extent(across), anchor = onAxis(item.node->getAnchorPoint(), across);
        double offset = spread(rules_.items, roomAcross - extent).lead;
        if (rule.hasPlace() && !(rules_.isList && rule.position)) {
            const double low = rule.positionIn(roomAcross, extent, anchor) - anchor * extent;
            // Places on y count from the bottom but offsets from the top: in a room of 100, a
            // child 20 high at 10 gets 70.
            offset = across == kAxisX ? low : roomAcross - low - extent;
        }
        put(item, oriented<Vec2>(along, cursor, offset));
        cursor += item.extent(along) + gap + spacing.between;
    }
}

void Flow::arrangeGrid(std::vector<Item>& items) {
    Size room = withoutPadding(frameSize());
    for (const Item& item : items) {
        const auto side = [&](int axis) {
            return item.rule(axis).length ? item.rule(axis).lengthIn(onAxis(room, axis)) : std::nullopt;
        };
        item.resize(side(kAxisX), side(kAxisY));
    }
    std::erase_if(items, [](const Item& item) { return !item.node->isVisible(); });
    Size cell;
    for (const Item& item : items) {
        cell = {std::max(cell.width, item.extent(kAxisX)), std::max(cell.height, item.extent(kAxisY))};
    }
    const Vec2 gap = rules_.gap;
    // A room of 320 with cells of 100 and gaps of 10 gives 330 / 110, or 3 columns. The small
    // addend keeps a quotient just under a whole number from losing a column, and the bound of 1
    // prevents a division by zero.
    const double fitting = std::floor((room.width + gap.x) / std::max(cell.width + gap.x, 1.0) + 1e-6);
    const size_t columns = rules_.columns > 0 ? size_t(rules_.columns) : size_t(std::max(fitting, 1.0));
    const size_t rows = (items.size() + columns - 1) / columns;
    const double width = double(columns) * cell.width + gapsBetween(columns, gap.x);
    room = withoutPadding(fitTo({width, double(rows) * cell.height + gapsBetween(rows, gap.y)}));

    const Spread spacing = spread(rules_.justify, room.width - width, columns);
    for (size_t index = 0; index < items.size(); ++index) {
        const Item& item = items[index];
        const Vec2 corner{spacing.lead + double(index % columns) * (cell.width + gap.x + spacing.between),
                          double(index / columns) * (cell.height + gap.y)};
        put(item, corner + Vec2{spread(rules_.items, cell.width - item.extent(kAxisX)).lead,
                                spread(rules_.items, cell.height - item.extent(kAxisY)).lead});
    }
}

// The content of a scroll view is measured against the view, not against the container that grows with it.
Size Flow::frameSize() const {
    const ScrollView* view = scrollViewAround(node());
    return view ? view->getContentSize() : node().getContentSize();
}

Size Flow::withoutPadding(Size size) const {
    const Insets& padding = rules_.padding;
    return {std::max(0.0, size.width - padding.left - padding.right),
            std::max(0.0, size.height - padding.top - padding.bottom)};
}

bool Flow::fitsOn(int axis) const {
    // A size that differs from the last fitted one was set from elsewhere, and that axis then
    // keeps it.
    const bool sizedByCode = fittedSize_ && onAxis(*fittedSize_, axis) != onAxis(node().getContentSize(), axis);
    return rules_.fits[axis] && !sizedByCode;
}

Size Flow::fitTo(Size content) {
    const Insets& padding = rules_.padding;
    const Size padded{content.width + padding.left + padding.right, content.height + padding.top + padding.bottom};
    if (ScrollView* view = scrollViewAround(node())) {
        view->setInnerContainerSize({view->getDirection() == Dir::vertical ? 0 : padded.width,
                                     view->getDirection() == Dir::horizontal ? 0 : padded.height});
        return node().getContentSize();
    }
    Size size = node().getContentSize();
    Size fitted = fittedSize_.value_or(size);
    if (fitsOn(kAxisX)) size.width = fitted.width = padded.width;
    if (fitsOn(kAxisY)) size.height = fitted.height = padded.height;
    // Replaced only after both axes were judged against the old value. An axis sized by code keeps
    // its old entry, so the difference still shows next time.
    fittedSize_ = fitted;
    if (size != node().getContentSize()) node().setContentSize(size);
    return size;
}

// Turns an offset from the padded top left corner, with y down, into the anchor's position, with y
// up. At a height of 200 and a top padding of 10, a child 50 high with a centred anchor and offset
// 0 lands at y 165.
void Flow::put(const Item& item, Vec2 fromTopLeft) const {
    const Vec2 anchor = item.node->getAnchorPoint();
    const double top = node().getContentHeight() - rules_.padding.top - fromTopLeft.y;
    // A bob or a shake stays on top of the place in the flow.
    const Vec2 shift = item.node->getShift();
    item.node->setPosition(rules_.padding.left + fromTopLeft.x + anchor.x * item.extent(kAxisX) + shift.x,
                           top - (1 - anchor.y) * item.extent(kAxisY) + shift.y);
}
