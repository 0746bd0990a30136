// A node's position, size and looks.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"

namespace {
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
/// Every node whose stamp is the present epoch has ancestors of that stamp too, so that a change climbs only as far as
/// the first node that was stamped in the same epoch: a node that moves to another parent stamps the new parent's
/// chain whatever its own stamp is.
uint32_t shapeEpoch = 1;
}  // namespace

// Ends the present epoch and returns its number. When the counter stands at 7 the caller gets 7
// and later changes are stamped 8, so a stamp above the returned number means a change since this
// call.
uint32_t Node::takeShapeEpoch() {
    return shapeEpoch++;
}

void Node::noteShapeChanged() {
    for (Node* node = this; node && node->shapeStamp_ != shapeEpoch; node = node->parent_) {
        node->shapeStamp_ = shapeEpoch;
    }
}

// Shares the epoch counter with the shape stamps but keeps its own stamp, so a change of opacity
// doesn't make the shape look changed.
void Node::noteTintChanged() {
    for (Node* node = this; node && node->tintStamp_ != shapeEpoch; node = node->parent_) {
        node->tintStamp_ = shapeEpoch;
    }
}

// The climb starts at the parent: started at the node itself, it would stop at once if that was
// already stamped in this epoch.
void Node::noteMoved() {
    shapeStamp_ = shapeEpoch;
    if (parent_) parent_->noteShapeChanged();
}

// Works axis by axis: a coordinate that really changes loses its shift and is marked displaced, an
// equal one keeps both as they were. Going from (10, 5) to (10, 8) leaves `shift_.x` alone.
void Node::setPosition(Vec2 position) {
    if (position.x != position_.x) {
        displacedX_ = true;
        shift_.x = 0;
    }
    if (position.y != position_.y) {
        displacedY_ = true;
        shift_.y = 0;
    }
    position_ = position;
    transformStale_ = true;
    noteShapeChanged();
}

// Clears the shift only on axes that setPosition has changed since the last call; on the others
// the shift outlives the new position.
void Node::place(Vec2 position) {
    if (displacedX_) shift_.x = 0;
    if (displacedY_) shift_.y = 0;
    displacedX_ = displacedY_ = false;
    position_ = position;
    transformStale_ = true;
    noteShapeChanged();
}

void Node::shiftBy(Vec2 offset) {
    shiftTo(position_ + offset);
}

void Node::shiftTo(Vec2 position) {
    // Must come before `position_` is overwritten: moving x from 10 to 14 adds 4 to the shift. The
    // displaced flags stay untouched, unlike in setPosition.
    shift_ += position - position_;
    position_ = position;
    transformStale_ = true;
    noteShapeChanged();
}

void Node::align(Vec2 anchor, Vec2 position) {
    setAnchorPoint(anchor);
    setPosition(position);
}

// Does nothing without a parent, and an empty fraction leaves its axis alone. In a parent 200
// wide, a `fractionX` of 0.25 gives x = 50.
void Node::setRelativePos(std::optional<double> fractionX, std::optional<double> fractionY) {
    if (!parent_) return;
    if (fractionX) setPositionX(parent_->getContentWidth() * *fractionX);
    if (fractionY) setPositionY(parent_->getContentHeight() * *fractionY);
}

void Node::alignCenter(Dir direction) {
    if (direction != Dir::vertical) setRelativePos(0.5, std::nullopt);
    if (direction != Dir::horizontal) setRelativePos(std::nullopt, 0.5);
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    transformStale_ = true;
    noteShapeChanged();
}

void Node::setContentSize(Size size) {
    // An equal size ends here, so neither the node nor its components are told again.
    if (size == size_) return;
    size_ = size;
    transformStale_ = true;
    noteShapeChanged();
    onSizeChanged();
    tellComponents(&Component::onSizeChanged);
}

void Node::refreshLayout() {
    tellComponents(&Component::onLayout);
    onLayout();
    // Children come after the node's own layout, and the loop walks a copy because a layout may
    // add or remove children.
    for (const Ref<Node>& child : std::vector(children_)) child->refreshLayout();
}

void Node::setScale(double x, double y) {
    scale_ = {x, y};
    transformStale_ = true;
    noteShapeChanged();
}

double Node::getTotalScaleX() const {
    return scale_.x * (parent_ ? parent_->getTotalScaleX() : 1);
}
double Node::getTotalScaleY() const {
    return scale_.y * (parent_ ? parent_->getTotalScaleY() : 1);
}

void Node::setRotation(double degrees) {
    rotation_ = degrees;
    transformStale_ = true;
    noteShapeChanged();
}

void Node::setSkew(Vec2 degrees) {
    skew_ = degrees;
    transformStale_ = true;
    noteShapeChanged();
}

const Affine& Node::getNodeToParentTransform() const {
    // Asked first: a text that is laid out only now changes its size, and with it the transform. Other nodes leave
    // their size unread while the transform holds.
    if (sizedOnDemand_) getContentSize();
    if (!transformStale_) return transform_;
    // Cleared before the size is read, so that a change made during that read marks the transform
    // stale again.
    transformStale_ = false;
    const Size size = getContentSize();
    // The right factor of a product acts first, so a point is skewed, then scaled, then rotated.
    transform_ = {scale_.x, 0, 0, scale_.y};
    if (rotation_ != 0) {
        const double sine = std::sin(rotation_ * kRadiansPerDegree), cosine = std::cos(rotation_ * kRadiansPerDegree);
        transform_ = Affine{cosine, -sine, sine, cosine} * transform_;
    }
    if (skew_ != Vec2{}) {
        transform_ =
            transform_ * Affine{1, std::tan(skew_.y * kRadiansPerDegree), std::tan(skew_.x * kRadiansPerDegree), 1};
    }
    // Picks the translation that puts the anchor point on `position_`. With size 100 by 50, anchor
    // (0.5, 0.5), scale 2 and position (300, 200), the anchor maps to (100, 50) and the origin
    // becomes (200, 150).
    const Vec2 origin = position_ - transform_.apply({anchor_.x * size.width, anchor_.y * size.height});
    transform_.tx = origin.x;
    transform_.ty = origin.y;
    return transform_;
}

Affine Node::getNodeToWorldTransform() const {
    return parent_ ? parent_->getNodeToWorldTransform() * getNodeToParentTransform() : getNodeToParentTransform();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().bounds({0, 0, getContentWidth(), getContentHeight()});
}

Rect Node::getGlobalFixedBoundingBox() const {
    return getNodeToWorldTransform().bounds({0, 0, getContentWidth(), getContentHeight()});
}

void Node::changeVisible(bool visible) {
    setVisible(visible);
    for (const Ref<Component>& component : std::vector(components_)) component->onChangeVisible(visible);
}

void Node::setChildrenVisible(bool visible) {
    for (const Ref<Node>& child : children_) child->setVisible(visible);
}

// One hidden ancestor is enough for false; opacity and place on the screen don't count.
bool Node::canSeen() const {
    return running_ && visible_ && (!parent_ || parent_->canSeen());
}

void Node::setOpacity(double opacity) {
    // Rounds to the nearest step and clamps: 127.6 gives 128, 300 gives 255, and negative values
    // or NaN give 0.
    const auto alpha = uint8_t(opacity > 0 ? std::min(opacity, 255.0) + 0.5 : 0);
    if (alpha == tint_.a) return;
    tint_.a = alpha;
    noteTintChanged();
}
