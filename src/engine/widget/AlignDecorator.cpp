/*
 * Packs a node's visible children end to end along one axis and sets the node's length to match.
 * `decorate` attaches the component, and `initAlign` clears away a competing layout and enlists
 * the children present. Each enlisted child carries an `AlignedChild`, which calls the row's
 * `format` when the child is shown or hidden. Adding, removing, new content and new spacing also
 * end in `format`, which computes everything afresh; `setAlignParam` alone does not.
 */
#include "engine/widget/AlignDecorator.h"

#include <algorithm>

#include "engine/layout/Flow.h"
#include "engine/layout/Placement.h"
#include "engine/widget/Widget.h"

namespace {

/// Closes up the row when its node is shown or hidden.
class AlignedChild : public Component {
public:
    using Component::Component;

    void onChangeVisible(bool visible) override {
        node().setExData(AlignDecorator::kVisible, visible);
        // The parent is looked up at each change, so a child that has since moved formats the row
        // it is in now, if any.
        const Node* parent = node().getParent();
        if (auto* row = parent ? parent->findComponent<AlignDecorator>() : nullptr) row->format();
    }
};

/// The row takes over from the layout.
void enlist(Node& child) {
    if (const Placement* placement = child.findComponent<Placement>()) child.removeComponent(*placement);
    child.component<AlignedChild>();
    child.setExData(AlignDecorator::kVisible, true);
}

}  // namespace

AlignDecorator& AlignDecorator::decorate(Node& container, AlignParams params) {
    auto& decorator = container.component<AlignDecorator>();
    decorator.initAlign(params);
    return decorator;
}

void AlignDecorator::initAlign(AlignParams params) {
    // An active flow would arrange the same children, so it has to go; one of kind `None` stays.
    if (const Flow* flow = node().findComponent<Flow>(); flow && flow->rules().kind != FlowKind::None) {
        node().removeComponent(*flow);
    }
    setAlignParam(params);
    for (const Ref<Node>& child : node().getChildren()) enlist(*child);
    format();
}

void AlignDecorator::format() {
    const bool horizontal = params_.dir != Dir::vertical;
    const auto lengthOf = [&](const Node& child) {
        const double scale = params_.ignoreScale ? 1 : horizontal ? child.getScaleX() : child.getScaleY();
        return (horizontal ? child.getContentWidth() : child.getContentHeight()) * scale;
    };
    // A copy, because hidden children are dropped from it and the rest reordered without touching
    // the node's own list.
    std::vector<Ref<Node>> children = node().getChildren();
    std::erase_if(children, [](const Ref<Node>& child) { return !child->isVisible(); });
    std::ranges::sort(children, {}, [](const Ref<Node>& child) { return child->getOrderOfArrival(); });
    // Positions grow from 0, so in a column the reversal gives the earliest arrival the largest y.
    if (!horizontal) std::ranges::reverse(children);

    // Starting at minus one gap leaves gaps only between children: lengths 40 and 60 with `d` 10
    // give -10 + 50 + 70 = 110. Without children the length is 0, not negative.
    double total = children.empty() ? 0 : -params_.d;
    for (const Ref<Node>& child : children) total += lengthOf(*child) + params_.d;
    horizontal ? node().setContentWidth(total) : node().setContentHeight(total);

    const Vec2 line = params_.ignoreAP ? Vec2{0.5, 0.5} : node().getAnchorPoint();
    double cursor = 0;
    for (const Ref<Node>& child : children) {
        const Vec2 anchor = child->getAnchorPoint();
        const double length = lengthOf(*child);
        // A position is where the child's anchor lies: cursor 50, length 60 and anchor 0.5 give
        // 80, so the child covers 50 to 110. Across the row, the anchor itself is put on the line,
        // whatever the child's size.
        const Vec2 position = horizontal ? Vec2{cursor + anchor.x * length, node().getContentHeight() * line.y}
                                         : Vec2{node().getContentWidth() * line.x, cursor + anchor.y * length};
        child->setPosition(position);
        child->setExData(kNormalPos, Value::list({position.x, position.y}));
        cursor += length + params_.d;
    }
}

void AlignDecorator::setDistance(double spacing) {
    params_.d = spacing;
    format();
}

AlignDecorator& AlignDecorator::add(const Ref<Node>& child, std::optional<int> zOrder, std::optional<int> tag) {
    node().addChild(child, zOrder.value_or(child->getLocalZOrder()));
    if (tag) child->setTag(*tag);
    // Enlisting comes before `format`, so that the child's placement is gone when the row
    // positions it.
    enlist(*child);
    format();
    return *this;
}

int AlignDecorator::getVisibleNum() const {
    return int(std::ranges::count_if(node().getChildren(), [](const Ref<Node>& child) { return child->isVisible(); }));
}

void AlignDecorator::setContent(std::string_view childName, const Value& content) {
    setContent(node().at(childName), content);
}

void AlignDecorator::setContent(Node& child, const Value& content) {
    child.as<Widget>().setContent(content);
    // New content may change the child's size, so the row is measured again.
    format();
}

void AlignDecorator::remove(Node& child) {
    child.removeFromParent();
    format();
}
