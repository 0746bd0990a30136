/*
 * Sizes and places a node from one AxisRule per axis and the room it is given. The hooks onEnter
 * and onLayout lead to applyIn, which resizes the node, updates a flow on it and then moves it.
 * The values given are remembered, and comparing them with the node's present ones shows whether
 * code has changed a side or coordinate since.
 */
#include "engine/layout/Placement.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/Flow.h"
#include "engine/scene/Director.h"
#include "engine/widget/Widget.h"

std::optional<double> AxisRule::lengthIn(double room) const {
    // Two edges outrank a length, which outranks filling: in a room of 200, edges of 10 and 30
    // give 160 whatever the length says.
    if (low && high) return std::max(0.0, room - low->of(room) - high->of(room));
    if (length) return std::max(0.0, length->of(room));
    if (fills || share > 0) return room;
    return std::nullopt;
}

double AxisRule::positionIn(double room, double extent, double anchor) const {
    if (position) return position->of(room);
    // The low edge wins over the high one, and that over the centre. In a room of 200, a box of 50
    // with only a high edge of 10 starts at 140, so an anchor of 0.5 lies at 165.
    double start = (room - extent) / 2 + center.value_or(Length{}).of(room);
    if (high) start = room - high->of(room) - extent;
    if (low) start = low->of(room);
    return start + anchor * extent;
}

void Placement::applyIn(Size room) {
    // A parent without a size is a mere point, to which nothing should shrink.
    if (room != Size{} || !(givenLength_[kAxisX] || givenLength_[kAxisY])) {
        resize(axes[kAxisX].lengthIn(room.width), axes[kAxisY].lengthIn(room.height));
    }
    if (Flow* flow = node().findComponent<Flow>()) flow->update();
    // Runs after the sizing because it works from the node's content size.
    move(room);
    placedIn_ = node().getParent();
}

void Placement::resize(std::optional<double> width, std::optional<double> height) {
    std::array wanted{width, height};
    std::array<bool, 2> ours{};
    bool changes = false;
    for (const int axis : {kAxisX, kAxisY}) {
        if (!wanted[axis]) continue;
        const double present = givenLength_[axis] ? onAxis(node().getContentSize(), axis) : 0;
        ours[axis] = !givenLength_[axis] || present == givenLength_[axis];
        if (!ours[axis]) {
            // A side that code has changed is passed on as it now is, so that setting the other
            // side does not undo it.
            wanted[axis] = present;
        } else if (wanted[axis] != askedLength_[axis]) {
            // The comparison is with what was asked, not with what came of it: a node asked for 0
            // that became 12 is not asked for 0 again.
            askedLength_[axis] = wanted[axis];
            changes = true;
        }
    }
    if (!changes) return;
    if (auto* widget = dynamic_cast<Widget*>(&node())) {
        widget->setLayoutSize(wanted[kAxisX], wanted[kAxisY]);
    } else {
        node().setContentSize(
            {wanted[kAxisX].value_or(node().getContentWidth()), wanted[kAxisY].value_or(node().getContentHeight())});
    }
    for (const int axis : {kAxisX, kAxisY}) {
        if (ours[axis]) givenLength_[axis] = onAxis(node().getContentSize(), axis);
    }
}

void Placement::move(Size room) {
    // What a bob or a shake has shifted the node by stays on top of its place, wherever the place goes.
    constexpr double kSameSpot = 1e-3;
    const Vec2 anchor = node().getAnchorPoint(), shift = node().getShift();
    if (!givenPosition_[kAxisX]) anchorWhenPlaced_ = anchor;
    Vec2 position = node().getPosition();
    for (const int axis : {kAxisX, kAxisY}) {
        double& coordinate = axis == kAxisX ? position.x : position.y;
        // Given 100 and a shift of 5, the node stands at 105 and still counts as placed here; if
        // code puts it at 130, this yields 125 and the axis is left alone.
        const double placed = coordinate - onAxis(shift, axis);
        const bool movedByCode = givenPosition_[axis] && std::abs(*givenPosition_[axis] - placed) > kSameSpot;
        if (movedByCode || onAxis(anchor, axis) != onAxis(anchorWhenPlaced_, axis)) continue;
        const double extent = onAxis(node().getContentSize(), axis) * onAxis(scale, axis);
        givenPosition_[axis] = axes[axis].positionIn(onAxis(room, axis), extent, onAxis(anchor, axis));
        coordinate = *givenPosition_[axis] + onAxis(shift, axis);
    }
    node().setPosition(position);
}

void Placement::onEnter() {
    if (placedIn_.get() != node().getParent()) onLayout();
}

void Placement::onLayout() {
    const Node* parent = node().getParent();
    if (!parent || followsScreen) return applyIn(director().getVisibleSize());
    const Flow* flow = parent->findComponent<Flow>();
    if (!flow || flow->rules().kind == FlowKind::None) applyIn(parent->getContentSize());
}

// The given values go along so that changes made by code are still recognised on the copy.
// placedIn_ does not, so entering a parent lays the copy out again.
void Placement::cloneOnto(Node& copy) const {
    Placement& twin = copy.component<Placement>();
    twin.axes = axes;
    twin.scale = scale;
    twin.followsScreen = followsScreen;
    twin.askedLength_ = askedLength_;
    twin.givenLength_ = givenLength_;
    twin.givenPosition_ = givenPosition_;
    twin.anchorWhenPlaced_ = anchorWhenPlaced_;
}
