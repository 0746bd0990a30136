/*
 * Moves a larger inner container behind a clipped window. A drag places the content directly;
 * release, wheel and scrolling by code set `motion_`, which `animate` then advances frame by frame
 * as a coast or a glide. These movements go through `moveContent`, which sets the position and
 * then reports the scroll events, so a handler may start or stop a movement in the middle of a
 * frame. Positions run from `lowestPosition()`, zero or negative, up to 0. That range depends on
 * the container's size, so entry points call `settleContent` before they measure.
 */
#include "engine/widget/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Easing.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Services.h"
#include "engine/input/InputDispatcher.h"
#include "engine/layout/Flow.h"
#include "engine/render/Renderer.h"

namespace {

constexpr double kDragThreshold = 12;
/// The share of a drag that moves content which is already out of bounds.
constexpr double kOverscrollGive = 0.4;
/// How much of a drag's end makes the speed at release.
constexpr double kTrailSeconds = 0.1;

// Speeds are units a second, and rates those of an exponential decay.
constexpr double kMaxSpeed = 5000;
// An exponential decay never reaches zero, so a slower speed than this counts as rest and lets the
// movement end.
constexpr double kRestSpeed = 15;
/// Above this speed a touch only catches the content, and taps nothing in it.
constexpr double kCatchSpeed = 200;
// A coast covers about speed / rate: 1000 units a second carry the content some 350 units here,
// but less than 30 at the rate of the edge brake.
constexpr double kFrictionRate = 2.8;
constexpr double kEdgeBrakeRate = 35;
constexpr double kSpringRate = 13;

constexpr double kWheelStep = 90;
constexpr double kWheelSeconds = 0.15;

constexpr double kBarSeconds = 0.7;
// Part of `kBarSeconds`, not added to it: the bar stays at full strength for 0.4 seconds and fades
// during the last 0.3.
constexpr double kBarFadeSeconds = 0.3;
constexpr double kBarMinLength = 30;
constexpr Color kBarColor{65, 74, 107, 110};

/// One frame of free movement on one axis, between `lowest` and 0; false once it is at rest.
bool coastOnAxis(double& position, double& speed, double lowest, bool bounces, double dt) {
    // `std::clamp` needs `lowest` to be no greater than 0, which `lowestPosition` ensures.
    const double bound = std::clamp(position, lowest, 0.0);
    const double excess = position - bound;
    // Out of bounds and not moving further out: the remaining speed is dropped and the spring
    // alone brings the content back. The last half unit is jumped, since the decay would never
    // quite arrive.
    if (excess != 0 && speed * excess <= 0) {
        speed = 0;
        position = std::abs(excess) < 0.5 ? bound : bound + excess * std::exp(-kSpringRate * dt);
        return position != bound;
    }
    const double rate = excess == 0 ? kFrictionRate : kEdgeBrakeRate;
    const double decay = std::exp(-rate * dt);
    // This is the exact integral of the decaying speed over the frame, so the distance covered
    // does not depend on the frame rate.
    position += speed * (1 - decay) / rate;
    speed = std::abs(speed * decay) < kRestSpeed ? 0 : speed * decay;
    const double inside = std::clamp(position, lowest, 0.0);
    if (!bounces && position != inside) {
        position = inside;
        speed = 0;
    }
    // Content that stops beyond an edge still counts as moving, so that the next frame can start
    // the spring.
    return speed != 0 || position != inside;
}

/// The scroll bar's start and length in a view of that length, from the low end.
std::pair<double, double> barSpan(double view, double position, double lowest) {
    // The bar takes the share of the track that the view has of the content. With a view of 300
    // and `lowest` at -600 it is 300 * 300 / 900 = 100 long, and starts between 0 and 200.
    // `lowest` must be below 0, as the position is divided by it.
    const double length = std::min(view, std::max(kBarMinLength, view * view / (view - lowest)));
    return {std::clamp(position / lowest, 0.0, 1.0) * (view - length), length};
}

/// The inner container. Of children that a flow has lined up, it visits only those near the view.
class Content : public Node {
public:
    void visit(Renderer& renderer, const DrawState& parentState) override {
        // A child may draw this far outside its bounding box and still appear while the box itself
        // is out of view.
        constexpr double kOverhang = 200;
        const Flow* flow = findComponent<Flow>();
        if (!flow || flow->rules().kind == FlowKind::None) return Node::visit(renderer, parentState);
        if (!isVisible()) return;
        const DrawState state =
            parentState.transformed(getNodeToParentTransform()).tinted(getColor().withAlpha(uint8_t(getOpacity())));
        for (const Ref<Node>& child : getChildren()) {
            const Rect box = child->getBoundingBox();
            const Rect reach{box.x - kOverhang, box.y - kOverhang, box.width + 2 * kOverhang,
                             box.height + 2 * kOverhang};
            if (renderer.isInView(reach, state)) child->visit(renderer, state);
        }
    }
};

bool isInsideScrollView(const Node& node) {
    const Node* parent = node.getParent();
    return parent && (dynamic_cast<const ScrollView*>(parent) || isInsideScrollView(*parent));
}

}  // namespace

// `viewSize_` starts at the given size, so the first call of `setInnerContainerSize` sees no
// change of the view unless there was one.
ScrollView::ScrollView(Size size, Dir direction)
    : Panel(size), inner_(make<Content>()), direction_(direction), viewSize_(size) {
    inner_->setContentSize(size);
    addFixedChild(inner_);
    setClippingEnabled(true);
    setTouchEnabled(true);
    touchListener().watchesDescendants = true;
    touchListener().onWheel = {this, [this](const Wheel& wheel) { return onWheel(wheel.notches); }};
}

// While the holder is null, `addChild` attaches to the view itself; afterwards children go to the
// container again. The constructor's call for `inner_` is also what first makes the container the
// holder.
void ScrollView::addFixedChild(const Ref<Node>& child) {
    setChildHolder(nullptr);
    addChild(child);
    setChildHolder(inner_.get());
}

ScrollView& ScrollView::onScroll(Callback<void(ScrollEvent)> handler) {
    scrollHandler_ = handler;
    return *this;
}

void ScrollView::settleContent() const {
    Flow* flow = inner_->findComponent<Flow>();
    if (flow && flow->rules().kind != FlowKind::None) flow->update();
}

// Keeps the unfitted size in `wantedSize_`, so that `onSizeChanged` can fit it again to another
// view. The position is set without `moveContent`, so no scroll events are sent.
void ScrollView::setInnerContainerSize(Size size) {
    wantedSize_ = size;
    const Size view = getContentSize();
    const Size fitted{std::max(size.width, view.width), std::max(size.height, view.height)};
    if (fitted == inner_->getContentSize() && view == viewSize_) return;
    // Must be taken before the container gets its new size. With a view of 300, content growing
    // from 600 to 900 and y at -300, the shift is -300 and y becomes -600, which again shows the
    // top.
    const double growth = (fitted.height - inner_->getContentHeight()) * inner_->getScaleY();
    const Vec2 shift{0, view.height - std::exchange(viewSize_, view).height - growth};
    // Both ends of a running glide shift along with the content, so that it goes on without a
    // jump.
    glideFrom_ += shift;
    glideTo_ += shift;
    inner_->setContentSize(fitted);
    const Vec2 position = inner_->getPosition() + shift;
    // During a drag the content may be out of bounds, and clamping would pull it from under the
    // finger.
    inner_->setPosition(dragging_ ? position : clamped(position));
}

void ScrollView::onSizeChanged() {
    setInnerContainerSize(wantedSize_);
    settleContent();
}

Size ScrollView::getInnerContainerSize() const {
    settleContent();
    return inner_->getContentSize();
}

Vec2 ScrollView::getInnerContainerPosition() const {
    settleContent();
    return inner_->getPosition();
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    settleContent();
    // Stopping first means that `moveContent` reports `SCROLLING` here only if a drag is under
    // way.
    stopAutoScroll();
    moveContent(position);
}

// A view of 300 over content of 900 gives -600, or -150 if the container is scaled by 0.5. Content
// that fits gives 0, and so has no room to move.
Vec2 ScrollView::lowestPosition() const {
    return {std::min(0.0, getContentWidth() - inner_->getContentWidth() * inner_->getScaleX()),
            std::min(0.0, getContentHeight() - inner_->getContentHeight() * inner_->getScaleY())};
}

Vec2 ScrollView::clamped(Vec2 position) const {
    const Vec2 lowest = lowestPosition();
    return {std::clamp(position.x, lowest.x, 0.0), std::clamp(position.y, lowest.y, 0.0)};
}

Vec2 ScrollView::alongAxes(Vec2 offset) const {
    return {direction_ == Dir::vertical ? 0 : offset.x, direction_ == Dir::horizontal ? 0 : offset.y};
}

// Sets the position before any handler call, so that handlers read the new one. The edge events
// compare local copies, and so still describe this move if a handler scrolls elsewhere.
void ScrollView::moveContent(Vec2 position) {
    using enum ScrollEvent;
    const Vec2 before = inner_->getPosition();
    if (position == before) return;
    inner_->setPosition(position);
    const Vec2 lowest = lowestPosition();
    // Distances are positive beyond the edge.
    const auto reportEdge = [this](double was, double is, ScrollEvent reached, ScrollEvent passed) {
        // With `lowest.y` at -600, a move from -590 to -605 changes the top distance from -10 to 5
        // and reports both events. Coming back from beyond the edge reports neither.
        if (was < 0 && is >= 0) scrollHandler_(reached);
        if (was <= 0 && is > 0) scrollHandler_(passed);
    };
    scrollHandler_(CONTAINER_MOVED);
    if (dragging_ || isAutoScrolling()) scrollHandler_(SCROLLING);
    reportEdge(lowest.y - before.y, lowest.y - position.y, SCROLL_TO_TOP, BOUNCE_TOP);
    reportEdge(before.y, position.y, SCROLL_TO_BOTTOM, BOUNCE_BOTTOM);
    reportEdge(before.x, position.x, SCROLL_TO_LEFT, BOUNCE_LEFT);
    reportEdge(lowest.x - before.x, lowest.x - position.x, SCROLL_TO_RIGHT, BOUNCE_RIGHT);
}

void ScrollView::scrollTo(Vec2 position, double seconds) {
    settleContent();
    if (seconds <= 0) return setInnerContainerPosition(clamped(position));
    motion_ = Motion::Gliding;
    glideFrom_ = inner_->getPosition();
    glideTo_ = clamped(position);
    glideSeconds_ = seconds;
    glideElapsed_ = 0;
    setAnimating(true);
}

Vec2 ScrollView::positionAtPercent(Vec2 percent) const {
    settleContent();
    const Vec2 lowest = lowestPosition();
    // Vertical percentages count from the top, while y counts from the bottom: with a lowest y of
    // -600, 0 percent gives -600, 25 gives -450 and 100 gives 0.
    return {lowest.x * percent.x / 100, lowest.y * (1 - percent.y / 100)};
}

void ScrollView::scrollToPercent(Vec2 percent, double seconds) {
    if (direction_ == Dir::vertical) return scrollToPercentVertical(percent.y, seconds);
    if (direction_ == Dir::horizontal) return scrollToPercentHorizontal(percent.x, seconds);
    scrollTo(positionAtPercent(percent), seconds);
}

void ScrollView::scrollToPercentVertical(double percent, double seconds) {
    scrollTo({getInnerContainerPosition().x, positionAtPercent({0, percent}).y}, seconds);
}

void ScrollView::scrollToPercentHorizontal(double percent, double seconds) {
    scrollTo({positionAtPercent({percent, 0}).x, getInnerContainerPosition().y}, seconds);
}

void ScrollView::scrollIntoView(const Node& node, double seconds) {
    settleContent();
    const Rect box = getNodeToWorldTransform().inverted().bounds(node.getGlobalFixedBoundingBox());
    // Each shift is 0 if the node already fits in view. For a node larger than the view the left
    // and top edges win: one reaching from y -150 to 250 in a view of 300 moves up by 50, which
    // aligns its top.
    const Vec2 shift{std::max(-box.x, std::min(0.0, getContentWidth() - box.right())),
                     std::min(getContentHeight() - box.top(), std::max(0.0, -box.y))};
    scrollTo(inner_->getPosition() + alongAxes(shift), seconds);
}

Vec2 ScrollView::getScrolledPercent() const {
    // The position comes first because reading it settles the flow, and `lowestPosition` measures
    // without doing so. Clamping keeps the result within 0 to 100 during a bounce.
    const Vec2 position = clamped(getInnerContainerPosition()), lowest = lowestPosition();
    return {lowest.x < 0 ? 100 * position.x / lowest.x : 0, lowest.y < 0 ? 100 - 100 * position.y / lowest.y : 0};
}

void ScrollView::stopAutoScroll() {
    motion_ = Motion::None;
    velocity_ = {};
}

void ScrollView::onTouchEvent(const Touch& touch, TouchType type) {
    const double now = service<DeviceClock>().steady();
    if (type == TouchType::began) {
        trail_.clear();
        // Reads the speed before `stopAutoScroll` clears it. A fast coast turns into a drag at
        // once, without waiting for the threshold.
        dragging_ = velocity_.length() > kCatchSpeed;
        if (dragging_) inputDispatcher().capture(touch.id, touchListener());
        stopAutoScroll();
    }
    trail_.emplace_back(now, convertToNodeSpace(touch.location));
    // The sample before the newest always stays, so that slow frames still give a speed.
    while (trail_.size() > 2 && now - trail_.front().first > kTrailSeconds) trail_.erase(trail_.begin());
    if (type == TouchType::moved) return drag(touch);
    if (type == TouchType::began) return;

    // What remains is the end of the touch. 60 units within 0.1 seconds give 600 units a second. A
    // touch that never became a drag is released at zero speed, which still lets content it
    // stopped beyond an edge spring back.
    const double seconds = now - trail_.front().first;
    const bool flung = std::exchange(dragging_, false) && seconds > 0;
    onRelease(flung ? alongAxes(trail_.back().second - trail_.front().second) / seconds : Vec2{});
}

void ScrollView::drag(const Touch& touch) {
    settleContent();
    const Vec2 point = convertToNodeSpace(touch.location);
    // Until the drag begins, the offset counts from the start of the touch, so the first move also
    // covers the threshold and the content does not lag behind the finger.
    Vec2 offset = alongAxes(point - convertToNodeSpace(dragging_ ? touch.previous : touch.start));
    if (!dragging_) {
        const Vec2 sideways = point - convertToNodeSpace(touch.start) - offset;
        // The finger must move at least as far along the scrolling axis as across it: in a
        // vertical view 20 up and 15 across starts a drag, 15 up and 20 across does not.
        if (offset.length() < std::max(kDragThreshold, sideways.length())) return;
        // Content that fits can still be pulled for its bounce, but not inside another scroll
        // view; there the touch stays uncaptured.
        if (alongAxes(lowestPosition()) == Vec2{} && (!bounces_ || isInsideScrollView(*this))) return;
        dragging_ = true;
        inputDispatcher().capture(touch.id, touchListener());
    }
    // The resistance is taken out of the present position and put back into the new one.
    const Vec2 present = inner_->getPosition();
    // Without this step the resistance would be applied anew to the whole excess at every move. An
    // excess of 20 stands for a pull of 50; 10 more make 60, shown as 24.
    const Vec2 pulled = clamped(present) + (present - clamped(present)) / kOverscrollGive + offset;
    barSeconds_ = kBarSeconds;
    setAnimating(true);
    moveContent(clamped(pulled) + (pulled - clamped(pulled)) * (bounces_ ? kOverscrollGive : 0));
}

void ScrollView::onRelease(Vec2 velocity) {
    // A movement begun by code during the touch takes precedence over the fling.
    if (isAutoScrolling()) return;
    velocity_ = hasInertia_ ? velocity.normalized() * std::min(velocity.length(), kMaxSpeed) : Vec2{};
    // Zero speed still starts a coast if the content is out of bounds, since the spring is part of
    // coasting.
    if (velocity_ == Vec2{} && clamped(inner_->getPosition()) == inner_->getPosition()) return;
    motion_ = Motion::Coasting;
    setAnimating(true);
}

bool ScrollView::onWheel(Vec2 notches) {
    settleContent();
    // A wheel turn during a drag is consumed without effect; one over content that fits is
    // reported as unused.
    if (dragging_ || alongAxes(lowestPosition()) == Vec2{}) return dragging_;
    const Vec2 turn = direction_ == Dir::horizontal ? Vec2{notches.y - notches.x, 0} : -notches;
    // Quick notches add up from the target of the running glide: two of them move 180 units,
    // however far the first has got.
    const Vec2 from = motion_ == Motion::Gliding ? glideTo_ : inner_->getPosition();
    barSeconds_ = kBarSeconds;
    scrollTo(from + alongAxes(turn) * kWheelStep, kWheelSeconds);
    return true;
}

void ScrollView::animate(double dt) {
    if (!dragging_ && !isAutoScrolling()) barSeconds_ = std::max(0.0, barSeconds_ - dt);
    if (motion_ == Motion::Coasting) {
        coast(dt);
    } else if (motion_ == Motion::Gliding) {
        glide(dt);
    }
    // Decided last, because a handler called during the movement may have started another that
    // needs further frames.
    setAnimating(isAutoScrolling() || barSeconds_ > 0);
}

void ScrollView::coast(double dt) {
    Vec2 position = inner_->getPosition();
    const Vec2 lowest = lowestPosition();
    const bool movesX = coastOnAxis(position.x, velocity_.x, lowest.x, bounces_, dt);
    const bool movesY = coastOnAxis(position.y, velocity_.y, lowest.y, bounces_, dt);
    moveContent(position);
    // The motion is checked again because a handler in `moveContent` may have stopped the coast or
    // replaced it with a glide.
    if (!movesX && !movesY && motion_ == Motion::Coasting) endMotion();
}

void ScrollView::glide(double dt) {
    glideElapsed_ += dt;
    const auto hasArrived = [this] { return glideElapsed_ + kTimeSlack >= glideSeconds_; };
    // Clamped again in each frame, as the bounds may have changed since the glide began.
    const Vec2 target = clamped(glideTo_);
    moveContent(hasArrived() ? target : glideFrom_.lerp(target, ease::cubicOut(glideElapsed_ / glideSeconds_)));
    // A scroll handler may have begun another movement meanwhile.
    if (hasArrived() && motion_ == Motion::Gliding) endMotion();
}

// The motion is cleared before the handler runs, so a scroll that the handler starts is not
// stopped here.
void ScrollView::endMotion() {
    stopAutoScroll();
    scrollHandler_(ScrollEvent::AUTOSCROLL_ENDED);
    onScrollEnded();
}

void ScrollView::onExit() {
    Panel::onExit();
    // Leaving the scene ends a drag as a release at zero speed; `dragging_` would otherwise stay
    // set.
    if (std::exchange(dragging_, false)) onRelease({});
}

void ScrollView::visit(Renderer& renderer, const DrawState& parentState) {
    Panel::visit(renderer, parentState);
    if (!hasScrollBar_ || barSeconds_ <= 0 || !isVisible()) return;
    const DrawState state = parentState.transformed(getNodeToParentTransform());
    const Color color = kBarColor.withAlpha(uint8_t(kBarColor.a * std::min(1.0, barSeconds_ / kBarFadeSeconds)));
    // An axis on which the view does not scroll becomes 0 here and gets no bar, even if the
    // content is larger there.
    const Vec2 lowest = alongAxes(lowestPosition());
    const auto [width, margin, sideOffset] = barPlace_;
    if (lowest.y < 0) {
        const auto [start, length] = barSpan(getContentHeight() - 2 * margin, inner_->getPositionY(), lowest.y);
        renderer.fillRect({getContentWidth() - sideOffset - width / 2, margin + start, width, length}, color, state);
    }
    if (lowest.x < 0) {
        const auto [start, length] = barSpan(getContentWidth() - 2 * margin, inner_->getPositionX(), lowest.x);
        renderer.fillRect({margin + start, sideOffset - width / 2, length, width}, color, state);
    }
}

// Copies settings, not the scroll handler or any movement in progress.
void ScrollView::copyScrollViewOnto(ScrollView& copy) const {
    copyPanelOnto(copy);
    copy.direction_ = direction_;
    copy.wantedSize_ = wantedSize_;
    copy.bounces_ = bounces_;
    copy.hasInertia_ = hasInertia_;
    copy.hasScrollBar_ = hasScrollBar_;
    copy.barPlace_ = barPlace_;
}

Ref<Node> ScrollView::cloneSelf() const {
    const Ref<ScrollView> copy = make<ScrollView>();
    copyScrollViewOnto(*copy);
    return copy;
}

void ScrollView::cloneChildrenOnto(Node& copy) const {
    auto& twin = copy.as<ScrollView>();
    for (const Ref<Node>& child : getChildren()) {
        // The container is skipped because the copy's constructor has already made its own; its
        // children and components are carried over below.
        if (const Ref<Node> fixed = child == inner_ ? nullptr : child->clone()) twin.addFixedChild(fixed);
    }
    for (const Ref<Node>& child : inner_->getChildren()) {
        if (const Ref<Node> childCopy = child->clone()) twin.addChild(childCopy);
    }
    for (const Ref<Component>& component : inner_->getComponents()) component->cloneOnto(*twin.inner_);
    twin.setInnerContainerSize(wantedSize_);
}
