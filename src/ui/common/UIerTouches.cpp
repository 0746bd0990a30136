// A view's own touches, its joystick and its tap effect.
#include "engine/action/Actions.h"
#include "engine/input/MultiTouchListener.h"
#include "ui/common/Actor.h"
#include "ui/common/UIer.h"
#include "ui/common/VirtualRocker.h"
#include "ui/common/display.h"

namespace {

constexpr double kRockerDeadZone = 10;
constexpr int kRockerZOrder = 100;
constexpr int kTouchEffectZOrder = 50;
constexpr double kTouchEffectFade = 0.5;
// The view keeps no pointer to its rocker; `getVirtualRocker` finds it by this name, so no other
// child may use it.
constexpr std::string_view kRockerName = "__rocker";
constexpr std::string_view kTouchEffectName = "touchEff";

}  // namespace

void UIer::addTouchListener(bool swallow) {
    auto& listener = addComponent<TouchListener>(swallow);
    listener.onBegan = {this, &UIer::onTouchBegan};
    listener.onMoved = {this, &UIer::onTouchMoved};
    listener.onEnded = {this, &UIer::onTouchEnded};
    listener.onCancelled = {this, &UIer::onTouchCanceled};
}

void UIer::addMultTouch() {
    auto& listener = addComponent<MultiTouchListener>();
    listener.onTouchesBegan = {this, &UIer::onTouchesBegan};
    listener.onTouchesMoved = {this, &UIer::onTouchesMoved};
    listener.onTouchesEnded = {this, &UIer::onTouchesEnded};
    listener.onTouchesCancelled = {this, &UIer::onTouchesCanceled};
}

bool UIer::onTouchBegan(const Touch& touch) {
    if (VirtualRocker* rocker = getVirtualRocker()) {
        // The rocker is placed at the finger in this view's coordinates. `onRock` stays silent
        // until a move gives the rocker a direction.
        rocker->begin(convertToNodeSpace(touch.location), {this, [this, rocker](double dt) { onRock(*rocker, dt); }});
        onRockBegan(*rocker);
    }
    return true;
}

void UIer::onTouchMoved(const Touch& touch) {
    VirtualRocker* rocker = getVirtualRocker();
    // A travel of 10 or less changes nothing: an unmoved rocker stays hidden, and one already
    // rocked keeps its last direction.
    if (rocker && touch.travel().length() > kRockerDeadZone) rocker->rock(touch.travel());
}

void UIer::onTouchEnded(const Touch& touch) {
    // The rocker is released before the view may be destroyed, since the release still looks it up
    // among the view's children. A cancelled touch releases it too but never closes the view.
    releaseRocker(touch);
    if (viewType_ == ViewType::partScr) destroy();
}

void UIer::onTouchCanceled(const Touch& touch) {
    releaseRocker(touch);
}

void UIer::addVirtualRocker() {
    add(make<VirtualRocker>(), kRockerZOrder).setName(kRockerName);
    // The touch handlers drive the rocker, so adding one also installs the listener; a view with a
    // rocker needs no call of its own.
    addTouchListener(false);
}

VirtualRocker* UIer::getVirtualRocker() const {
    return dynamic_cast<VirtualRocker*>(getChildByName(kRockerName));
}

void UIer::stopRocker() {
    if (VirtualRocker* rocker = getVirtualRocker()) rocker->stop();
}

void UIer::releaseRocker(const Touch& touch) {
    // Stopping first means that no further `onRock` comes once the release is reported. `stop`
    // leaves the direction in place, so `onRockerRelease` can still read it.
    stopRocker();
    if (VirtualRocker* rocker = getVirtualRocker()) onRockerRelease(*rocker, touch);
}

void UIer::setTouchEffEnabled(bool enabled, Node* host) {
    // Creates nothing yet: the actor is made by the first `getTouchEff`. A null host means the
    // view itself.
    touchEffEnabled_ = enabled;
    touchEffHost_ = host;
}

Actor& UIer::getTouchEff() {
    // Asking for the effect also switches it on, which is why showing and hiding test the flag
    // before they call this.
    touchEffEnabled_ = true;
    Node& host = touchEffHost_ ? *touchEffHost_ : *this;
    // The actor is found by name on its host, so views that share a host share one effect.
    if (Node* effect = host.getChildByName(kTouchEffectName)) return effect->as<Actor>();
    const ActorParams params{.ani = "animation", .isLoop = false, .x = display::cx(), .y = display::cy()};
    Actor& effect = host.add(make<Actor>("uieffect/uiFire/skeleton", params), kTouchEffectZOrder);
    effect.setName(kTouchEffectName);
    effect.hide();
    host.setCascadeOpacityEnabled(true);
    return effect;
}

void UIer::showTouchEff(const Touch& touch) {
    if (!touchEffEnabled_) return;
    Actor& effect = getTouchEff();
    // A fade left over from `hideTouchEff` would otherwise run on and hide the effect that is now
    // shown again.
    effect.stopAllActions();
    effect.setPosition(effect.getParent()->convertToNodeSpace(touch.location));
    // The fade leaves the opacity at 0, so it is restored before showing. The qualified call runs
    // the version of `Node`, whatever `Actor` may define.
    effect.Node::setOpacity(255);
    effect.show();
    effect.changeAnimation("animation", false, {}, true);
}

void UIer::hideTouchEff() {
    if (touchEffEnabled_) getTouchEff().runSeq({act::fadeOut(kTouchEffectFade), act::hide()});
}
