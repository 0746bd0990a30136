/*
 * Lines up nodes that need not share a parent, by setting one coordinate of each and leaving the
 * other alone. The group holds them weakly, and a `GroupMember` on each node calls back into
 * `format` when the node is shown or hidden. Each change to the list, distance or base runs
 * `format` again over the visible nodes.
 */
#include "engine/widget/AlignGroup.h"

#include <algorithm>

namespace {

/// Tells a node's group that the node was shown or hidden.
class GroupMember : public Component {
public:
    using Component::Component;
    void onChangeVisible(bool) override {
        if (group) group->format();
    }

    Weak<AlignGroup> group;
};

}  // namespace

AlignGroup::AlignGroup(const std::vector<Weak<Node>>& nodes, AlignGroupArgs args) : nodes_(nodes), args_(args) {
    // Each node must be alive here, as it is dereferenced; one destroyed later is skipped by
    // `format`.
    for (const Weak<Node>& node : nodes_) enlist(*node);
    format();
}

void AlignGroup::enlist(Node& node) {
    node.component<GroupMember>().group = this;
}

void AlignGroup::format() {
    using enum AlignType;
    const AlignType type = args_.alignType;
    const bool horizontal = type == L || type == R || type == CX;
    const bool centred = type == CX || type == CY;
    const double sign = type == L || type == B || type == CX ? 1 : -1;
    double Vec2::*const axis = horizontal ? &Vec2::x : &Vec2::y;

    // Destroyed nodes are dropped from this copy only. In `nodes_` they keep their places, so the
    // indices of the others do not shift.
    std::vector<Weak<Node>> walk = nodes_;
    std::erase(walk, nullptr);
    if (walk.empty()) return;
    // R and B start from the far end, so the list still reads left to right and top to bottom.
    if (type == R || type == B) std::ranges::reverse(walk);
    const std::optional<double> base = horizontal ? args_.baseX : args_.baseY;
    // An empty group has returned already, so it may get its base before its first node.
    if (centred && !base) fail("a centred AlignGroup needs its base position");
    double cursor = base.value_or(walk.front()->getPosition().*axis);
    // Base 200, `d` 100 and three visible nodes start at 100 and give 100, 200, 300.
    if (centred) cursor -= sign * args_.d * (getVisibleNum() - 1) / 2;

    for (const Weak<Node>& node : walk) {
        if (!node->isVisible()) continue;
        const Size size = centred || args_.bIgnoreSize ? Size{} : node->getContentSize();
        const double length = horizontal ? size.width : size.height;
        const double anchor = node->getAnchorPoint().*axis;
        Vec2 position = node->getPosition();
        // The cursor is the edge where the node begins. Running backwards from 300, a node 80 long
        // with anchor 0.5 lands at 260 and covers 220 to 300. With sizes ignored the length is 0,
        // and the position is the cursor itself.
        position.*axis = cursor + (sign > 0 ? anchor : anchor - 1) * length;
        node->setPosition(position);
        cursor += sign * (length + args_.d);
    }
}

void AlignGroup::setDistance(double distance) {
    args_.d = distance;
    format();
}

void AlignGroup::setBasePos(std::optional<double> x, std::optional<double> y) {
    args_.baseX = x;
    args_.baseY = y;
    format();
}

void AlignGroup::addNode(Node& node, std::optional<int> index) {
    const int count = int(nodes_.size());
    // With three nodes, no index gives 4 - 1 = 3, the end; indices out of range are clamped to the
    // front or the end.
    nodes_.insert(nodes_.begin() + std::clamp(index.value_or(count + 1) - 1, 0, count), node);
    enlist(node);
    format();
}

void AlignGroup::removeNode(int index) {
    if (index >= 1 && index <= int(nodes_.size())) nodes_.erase(nodes_.begin() + index - 1);
    format();
}

int AlignGroup::getVisibleNum() const {
    return int(std::ranges::count_if(nodes_, [](const Weak<Node>& node) { return node && node->isVisible(); }));
}
