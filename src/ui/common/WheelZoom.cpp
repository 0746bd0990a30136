/*
 * Reports wheel turns over a canvas through a touch listener that watches the canvas's descendants
 * as well and declines every touch, so that only the wheel is handled here.
 */
#include "ui/common/WheelZoom.h"
#include "engine/input/TouchListener.h"
#include "engine/widget/Widget.h"

void listenToWheel(Widget& canvas, const Owner& owner, Callback<void(double notches)> turned) {
    auto& wheel = canvas.addComponent<TouchListener>(false);
    wheel.watchesDescendants = true;
    // The callback may outlive the canvas, so it holds it weakly; once the canvas is gone, no
    // point is covered.
    const Weak<Widget> held = canvas;
    wheel.covers = {&owner, [held](Vec2 point) { return held && held->hitTest(point); }};
    wheel.onBegan = {&owner, [](const Touch&) { return false; }};
    wheel.onWheel = {&owner, [turned = std::move(turned)](const Wheel& turn) {
                         turned(turn.notches.y);
                         return true;
                     }};
}
