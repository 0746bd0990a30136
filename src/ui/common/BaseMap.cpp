/*
 * Walks a role over a large map while the scroll view follows, by turning map points into scroll
 * percentages. moveRole builds the whole walk beforehand as one action sequence and locks the
 * scroll view; the walk's end or stopMoveRole unlocks it. The scroll view, the map and someone to
 * walk must be set before a walk begins.
 */
#include "ui/common/BaseMap.h"

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/widget/ScrollView.h"
#include "ui/common/display.h"

namespace {

/// From 0 within half a screen of the map's low edge to 100 within half a screen of the other.
double percentAlong(double position, double map, double screen) {
    // A map of 3000 on a screen of 1000 gives 0 up to 500, 25 at 1000 and 100 from 2500 on. The
    // two ends are tested first, so a map no larger than the screen never reaches the division.
    if (position <= screen / 2) return 0;
    if (position >= map - screen / 2) return 100;
    return 100 * (position - screen / 2) / (map - screen);
}

}  // namespace

void BaseMap::setScollView(ScrollView& scrollView) {
    scv_ = scrollView;
}

Vec2 BaseMap::getPosPercent(Vec2 point, ScrollView&) const {
    const Size map = imgMap_->getContentSize();
    // The vertical percentage runs the other way: the greatest y gives 0.
    return {percentAlong(point.x, map.width, display::width()),
            100 - percentAlong(point.y, map.height, display::height())};
}

Vec2 BaseMap::getPosInScv(Node& widget, ScrollView& scrollView) const {
    return scrollView.convertToNodeSpace(widget.getPosition());
}

void BaseMap::moveToWidget(Node& widget) {
    if (isInScv(widget)) scv_->jumpToPercent(getPosPercent(getPosInScv(widget, *scv_), *scv_));
}

void BaseMap::focusOnRole(double seconds, Task done) {
    scv_->scrollToPercent(getPosPercent(role_->getPosition(), *scv_), seconds);
    if (seconds <= 0) return done();
    doSthDelay(done, seconds);
}

Weak<Action> BaseMap::moveRole(const std::vector<Vec2>& points, Task onEnd, Callback<void(int)> onPoint,
                               const WalkOptions& options) {
    if (velo_ <= 0) fail("%s has no walking speed", getClassName());
    walker_ = options.role ? options.role : role_;
    const Weak<Node> mirrored = options.spine ? options.spine : role_;
    std::vector<Ref<Action>> steps;
    // All legs are planned before the first one starts, so `from` and `percent` hold where each
    // leg will begin. The first leg scrolls from the view's present position, so the map does not
    // jump when the walk sets off.
    Vec2 from = walker_->getPosition();
    Vec2 percent = scv_->getScrolledPercent();
    int number = 0;
    for (const Vec2 to : points) {
        const double seconds = from.distanceTo(to) / velo_;
        const Vec2 nextPercent = getPosPercent(to, *scv_);
        const auto turn = [=] {
            // copysign keeps the size of the scale and sets only its sign; a leg with no sideways
            // move gives a positive one.
            if (mirrored) mirrored->setScaleX(std::copysign(mirrored->getScaleX(), to.x < from.x ? -1 : 1));
        };
        steps.push_back(act::call({this, turn}));
        steps.push_back(act::spawn(
            {act::moveTo(seconds, to), options.follow ? scrollEvenly(percent, nextPercent, seconds) : nullptr}));
        steps.push_back(act::call({this, [onPoint, reached = ++number] { onPoint(reached); }}));
        from = to;
        percent = nextPercent;
    }
    const auto arrive = [this, onEnd] {
        scv_->setEnabled(true);
        // Before `onEnd`, which may begin the next walk.
        walk_.reset();
        onEnd();
        onRoleMoveEnd();
    };
    steps.push_back(act::call({this, arrive}));
    scv_->setEnabled(false);
    return walk_ = walker_->runSeq(std::move(steps));
}

// The scroll view's own timed scroll slows down towards its end, and would not keep pace with the role.
Ref<Action> BaseMap::scrollEvenly(Vec2 fromPercent, Vec2 toPercent, double seconds) {
    const auto scroll = [=, this](double fraction) { scv_->jumpToPercent(fromPercent.lerp(toPercent, fraction)); };
    return act::tween(seconds, 0, 1, {this, scroll});
}

void BaseMap::stopMoveRole() {
    if (!walker_) return;
    walker_->stopAction(std::exchange(walk_, {}));
    scv_->setEnabled(true);
}

bool BaseMap::onTouchBegan(const Touch& touch) {
    touchMoved_ = false;
    if (imgMap_) touchBeganImgPos_ = imgMap_->convertToNodeSpace(touch.location);
    return true;
}
