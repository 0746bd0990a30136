#pragma once

#include <array>

#include "engine/scene/Node.h"

/// A part of some whole, plus a number of units.
struct Length {
    double fraction = 0;
    double units = 0;

    double of(double whole) const { return fraction * whole + units; }
};

/// Where a node lies on one axis of its parent, and how long it is there.
struct AxisRule {
    /// From the left or bottom edge, and from the right or top edge.
    std::optional<Length> low, high;
    /// Of the box's centre from the parent's, and of the anchor from the parent's origin.
    std::optional<Length> center, position;
    std::optional<Length> length;
    /// Its share of the room that a flow has left.
    double share = 0;
    /// With nothing else said, it is as long as the parent.
    bool fills = false;
    /// A layout's root that says nothing of its place stands at the origin; put into a flow, it flows all the same.
    bool atOriginByDefault = false;

    bool hasPlace() const { return low || high || center || position; }
    bool followsParent() const { return (low && high) || fills || share > 0 || (length && length->fraction != 0); }
    /// Absent when the length is the node's own to choose.
    std::optional<double> lengthIn(double room) const;
    /// Where the anchor of a box of that extent goes.
    double positionIn(double room, double extent, double anchor) const;
};

/// Axes are numbered, so that rows and columns can share their code.
inline constexpr int kAxisX = 0;
inline constexpr int kAxisY = 1;
inline double onAxis(Size size, int axis) {
    return axis == kAxisX ? size.width : size.height;
}
inline double onAxis(Vec2 point, int axis) {
    return axis == kAxisX ? point.x : point.y;
}

/// Keeps a node placed and sized relative to its parent. A coordinate or side that no longer has the value given to it
/// here has been changed by code, and is left alone; a shift (`Node::shiftBy`, the relative movements) does not count
/// as such a change, and is kept on top of the place.
class Placement : public Component {
public:
    using Component::Component;

    std::array<AxisRule, 2> axes;
    /// The scale at which the node takes up room; animations of its real scale move nothing.
    Vec2 scale{1, 1};
    /// Measures against the screen even when there is a parent.
    bool followsScreen = false;

    void applyIn(Size room);
    /// Absent sides are the node's own.
    void resize(std::optional<double> width, std::optional<double> height);

    void onEnter() override;
    void onLayout() override;
    void cloneOnto(Node& copy) const override;

private:
    void move(Size room);

    /// What the node was asked to be, and what it became; a text, for one, refuses a width of 0.
    std::array<std::optional<double>, 2> askedLength_;
    std::array<std::optional<double>, 2> givenLength_;
    std::array<std::optional<double>, 2> givenPosition_;
    Vec2 anchorWhenPlaced_;
    Weak<Node> placedIn_;
};
