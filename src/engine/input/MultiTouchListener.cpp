/*
 * Keeps a list of the fingers that are down and turns the first two, or the wheel, into a pinch
 * factor. The constructor binds the base class's callbacks, and touch events pass through
 * `update`. Handlers get a copy, so clearing the list meanwhile does not disturb them.
 */
#include "engine/input/MultiTouchListener.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPinchPerNotch = 1.1;
}

MultiTouchListener::MultiTouchListener(Node& node, bool swallowing) : TouchListener(node, swallowing) {
    onBegan = {this, [this](const Touch& touch) {
                   touches_.push_back(touch);
                   onTouchesBegan(Touches(update(touch)));
                   return true;
               }};
    onMoved = {this, &MultiTouchListener::moved};
    onEnded = {this, [this](const Touch& touch) { lifted(touch, onTouchesEnded); }};
    onCancelled = {this, [this](const Touch& touch) { lifted(touch, onTouchesCancelled); }};
    onWheel = {this, [this](const Wheel& wheel) {
                   // Two notches away from the player give 1.1 squared, or 1.21.
                   onPinch(std::pow(kPinchPerNotch, wheel.notches.y), wheel.location);
                   return bool(onPinch);
               }};
}

const MultiTouchListener::Touches& MultiTouchListener::update(const Touch& touch) {
    for (Touch& held : touches_) {
        // This clears the old delta of all fingers; the touch that came brings its own `previous`.
        held.previous = held.location;
        if (held.id == touch.id) held = touch;
    }
    return touches_;
}

void MultiTouchListener::moved(const Touch& touch) {
    const Touches touches = update(touch);
    onTouchesMoved(touches);
    if (touches.size() < 2) return;
    const double before = touches[0].previous.distanceTo(touches[1].previous);
    const double now = touches[0].location.distanceTo(touches[1].location);
    if (before > 0 && now > 0) onPinch(now / before, touches[0].location.lerp(touches[1].location, 0.5));
}

void MultiTouchListener::lifted(const Touch& touch, const Callback<void(const Touches&)>& report) {
    const Touches touches = update(touch);
    // Erased before the report, so `getTouchCount` no longer counts the lifted finger there.
    std::erase_if(touches_, [&](const Touch& held) { return held.id == touch.id; });
    report(touches);
}
