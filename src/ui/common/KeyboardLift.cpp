/*
 * Raises the running scene so that an attached text field stays above the on-screen keyboard. The
 * field's attach event starts timers: one lays the mask after a short delay, one follows the
 * keyboard's growing height and lifts the scene, and one waits for the keyboard to fall. Closing
 * goes through the field: the mask and the closing watcher only detach it, and the detach event
 * then lowers the scene and stops the timers.
 */
#include "ui/common/KeyboardLift.h"

#include <cmath>

#include "engine/action/Actions.h"
#include "engine/platform/Platform.h"
#include "engine/widget/Panel.h"
#include "engine/widget/TextField.h"
#include "ui/common/display.h"
#include "util/platform_util.h"

namespace {

constexpr double kMaskDelay = 0.2;
constexpr double kMaskLinger = 0.4;
constexpr int kMaskZOrder = 10001;
constexpr Color kMaskColor{0, 0, 0, 3};
constexpr double kOpeningSeconds = 0.8;
// In scene units per second, so a lift of 900 takes 0.25 seconds.
constexpr double kLiftSpeed = 3600;
constexpr double kLowerSeconds = 0.2;
/// In device pixels; what is lower is a closed keyboard's leftovers.
constexpr double kClosedBelow = 200;

}  // namespace

KeyboardLift::KeyboardLift(Node& field) : Component(field), field_(field.as<TextField>()) {
    field_.setObserver({this, [this](TextFieldEvent event) {
                            if (event == TextFieldEvent::Attached) onAttached();
                            if (event == TextFieldEvent::Detached) onDetached();
                        }});
}

void KeyboardLift::onAttached() {
    // A second attach without a detach between would otherwise lose the old timers' ids and leave
    // them running.
    stopWatchers();
    fieldHeight_ = field_.getContentHeight();
    lastKeyboardHeight_ = secondsAttached_ = 0;
    gameSceneMoveUp_ = false;
    const auto maskIfOpen = [this] {
        if (platform_util::getInputHeight() > 0) attachMask();
    };
    maskDelay_ = scheduler().scheduleOnce({this, maskIfOpen}, kMaskDelay);
    openingWatcher_ = scheduler().schedule({this, &KeyboardLift::watchOpening});
    if (!platform().isDesktop()) closingWatcher_ = scheduler().schedule({this, [this] { watchClosing(); }});
}

void KeyboardLift::onDetached() {
    dettachMask();
    if (raisedScene_) {
        // Ends a lift that is still running, which would otherwise compete with the way back to
        // the origin.
        raisedScene_->stopAllActions();
        raisedScene_->runAction(act::moveTo(kLowerSeconds, {}));
        raisedScene_.reset();
    }
    gameSceneMoveUp_ = false;
    stopWatchers();
}

void KeyboardLift::watchOpening(double dt) {
    const double height = std::ceil(platform_util::getInputHeight());
    // Follows growth only; a smaller height never lowers the scene here.
    if (height > lastKeyboardHeight_) {
        lastKeyboardHeight_ = height;
        // What is still lacking for the field, placed by its centre, to stand on the keyboard. A
        // height of 900 pixels at scale 1.5 is 600; with a field 60 high at y 200 the lift is 600
        // + 30 - 200 = 430. The world position already includes earlier lifts, so the result is
        // added to the scene's present position.
        const double lift = height / display::fitScale() + fieldHeight_ / 2 - field_.getWorldPosition().y;
        if (lift > 0) {
            raisedScene_ = display::getRunningScene();
            raisedScene_->stopAllActions();
            raisedScene_->runAction(act::moveTo(lift / kLiftSpeed, {0, raisedScene_->getPositionY() + lift}));
        }
    }
    secondsAttached_ += dt;
    if (secondsAttached_ <= kOpeningSeconds) return;
    // Arms watchClosing() only now, because a keyboard still sliding in is also below the closing
    // limit.
    gameSceneMoveUp_ = lastKeyboardHeight_ > 0;
    scheduler().unschedule(openingWatcher_);
}

void KeyboardLift::watchClosing() {
    if (gameSceneMoveUp_ && platform_util::getInputHeightCur() < kClosedBelow) rebackScene();
}

void KeyboardLift::rebackScene() {
    field_.detachWithIME();
    scheduler().unschedule(closingWatcher_);
}

void KeyboardLift::attachMask() {
    if (mask_) return;
    auto& mask = display::getRunningScene()->add(make<Panel>(display::size()), kMaskZOrder);
    mask.setBackGroundColor(kMaskColor);
    mask.setTouchEnabled(true);
    mask.addTouchEventListener({this, [this] { dettachMask(); }});
    mask_ = mask;
}

void KeyboardLift::dettachMask() {
    if (!mask_) return;
    // The member is emptied before the field is detached: the detach event leads back here through
    // onDetached(), which must then find no mask.
    std::exchange(mask_, {})->runSeq({act::delay(kMaskLinger), act::removeSelf()});
    field_.detachWithIME();
}

void KeyboardLift::onExit() {
    dettachMask();
    stopWatchers();
}

void KeyboardLift::stopWatchers() {
    scheduler().unschedule(maskDelay_);
    scheduler().unschedule(openingWatcher_);
    scheduler().unschedule(closingWatcher_);
}
