/*
 * Walks a role along a road and shifts the background layers against it. A tap on the road, or a
 * rocker released without a direction, starts a walk that runs in the role's update. Each step
 * goes through handleMove(), which moves the role first and the layers only while the role is away
 * from the road's ends. The last layer is the reference for the offset and for the speed of the
 * others.
 */
#include "ui/common/MovableView.h"

#include <algorithm>

#include "ui/common/VirtualRocker.h"
#include "ui/common/display.h"

namespace {

constexpr double kWalkSpeed = 320;
/// This near to an end of the road, the role walks before a still background.
constexpr double kStillMargin = 320;

}  // namespace

void MovableView::onEnter() {
    UIer::onEnter();
    setTouchEffEnabled(true, road_.get());
    getTouchEff();
}

Node& MovableView::referenceLayer() const {
    if (panelBg_->getChildren().empty()) fail("%s has no background layers", panelBg_->getPath());
    return *panelBg_->getChildren().back();
}

double MovableView::getOffset() const {
    return referenceLayer().getPositionX() - display::cx();
}

void MovableView::setOffset(double offset) {
    // handleMoveBg() moves relative to where the layers are, so they must start from the centre.
    resetPos();
    handleMoveBg(offset);
}

void MovableView::resetPos() {
    for (const Ref<Node>& layer : panelBg_->getChildren()) layer->setPositionX(display::cx());
}

void MovableView::handleMoveBg(double dx) {
    const double screen = display::width();
    const double referenceSlack = referenceLayer().getContentWidth() - screen;
    // A last layer no wider than the screen cannot slide, and its slack is the divisor below.
    if (referenceSlack <= 0) return;
    for (const Ref<Node>& layer : panelBg_->getChildren()) {
        const double width = layer->getContentWidth();
        // Layers move in proportion to their slack, so all reach their ends together. On a screen
        // 1000 wide, with a last layer of 2000 and another of 1500, a `dx` of -100 moves them by
        // -100 and -50.
        const double shift = dx * (width - screen) / referenceSlack;
        const double x = layer->getPositionX() + shift;
        if (shift > 0) layer->setPositionX(std::min(x, width / 2));
        if (shift < 0) layer->setPositionX(std::max(x, screen - width / 2));
    }
}

bool MovableView::handleMoveRole(double dx, double dy) {
    if (!role_) return false;
    const Size road = road_->getContentSize();
    const double left = role_->getContentWidth() / 2, right = road.width - left;
    const Vec2 target = role_->getPosition() + Vec2{dx, dy};
    const bool fits = left < target.x && target.x < right;
    // A step past an end is dropped rather than shortened: the role keeps its present x, itself
    // held within the limits. A role 100 wide on a road of 3000 stays between 50 and 2950.
    role_->setPositionX(fits ? target.x : std::min(std::max(role_->getPositionX(), left), right));
    if (0 < target.y && target.y < road.height) role_->setPositionY(target.y);
    return kStillMargin <= target.x && target.x <= road.width - kStillMargin;
}

void MovableView::handleMove(double dx, double dy) {
    if (handleMoveRole(dx, dy)) handleMoveBg(-dx);
}

void MovableView::onMoveToClickPos(const Touch& touch) {
    if (!role_ || role_->getNumberOfRunningActions() > 0) return;
    if (!road_->getGlobalFixedBoundingBox().contains(touch.location)) return;
    showTouchEff(touch);
    const Vec2 way = road_->convertToNodeSpace(touch.location) - role_->getPosition();
    const auto walk = [this, velocity = way.normalized() * kWalkSpeed, seconds = way.length() / kWalkSpeed](double dt) {
        // The last step is cut to the time left, so the role does not overshoot. A way of 480
        // takes 1.5 seconds; at 1.49 a frame of 0.016 counts as 0.01.
        const Vec2 step = velocity * std::min(dt, seconds - roleMove_);
        roleMove_ += dt;
        handleMove(step.x, step.y);
        if (roleMove_ + kTimeSlack >= seconds) role_->unscheduleUpdate();
    };
    roleMove_ = 0;
    role_->scheduleUpdate(Tick(this, walk));
}

void MovableView::onTouchEnded(const Touch& touch) {
    stopRocker();
    onMoveToClickPos(touch);
}

void MovableView::onRockerRelease(VirtualRocker& rocker, const Touch& touch) {
    if (!rocker.getDirection()) onMoveToClickPos(touch);
}
