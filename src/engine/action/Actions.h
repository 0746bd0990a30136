#pragma once

#include "engine/action/Action.h"
#include "engine/action/Easing.h"
#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"

/// A node with a percentage that `act::progressTo` can drive.
class Progressing {
public:
    virtual double getPercent() const = 0;
    virtual void setPercent(double percent) = 0;

protected:
    ~Progressing() = default;
};

/// An action whose pace can be changed while it runs.
class SpeedAction : public Action {
public:
    virtual void setSpeed(double factor) = 0;
};

/// `node.runSeq({act::moveBy(0.3, {0, 40}, ease::backOut), act::fadeOut(0.2), act::removeSelf()})`
namespace act {

// Movements add up, so several may run on one node together. The relative ones (`...By`) shift the node about the place
// that its layout gives it, and the layout keeps them on top; the absolute ones (`...To`) take the place from the
// layout.
Ref<Action> moveTo(double seconds, Vec2 position, Easing easing = {});
Ref<Action> moveBy(double seconds, Vec2 offset, Easing easing = {});
Ref<Action> jumpTo(double seconds, Vec2 position, double height, int jumps, Easing easing = {});
Ref<Action> jumpBy(double seconds, Vec2 offset, double height, int jumps, Easing easing = {});
Ref<Action> bezierTo(double seconds, Vec2 control1, Vec2 control2, Vec2 end, Easing easing = {});
Ref<Action> bezierBy(double seconds, Vec2 control1, Vec2 control2, Vec2 end, Easing easing = {});

Ref<Action> scaleTo(double seconds, double scale, Easing easing = {});
Ref<Action> scaleTo(double seconds, double x, double y, Easing easing = {});
Ref<Action> scaleBy(double seconds, double factor, Easing easing = {});
Ref<Action> scaleBy(double seconds, double x, double y, Easing easing = {});
/// Turns the shorter way round.
Ref<Action> rotateTo(double seconds, double degrees, Easing easing = {});
Ref<Action> rotateBy(double seconds, double degrees, Easing easing = {});
Ref<Action> skewTo(double seconds, Vec2 degrees, Easing easing = {});
Ref<Action> skewBy(double seconds, Vec2 degrees, Easing easing = {});
Ref<Action> sizeTo(double seconds, Size size, Easing easing = {});
/// Fades start from the node's present opacity.
Ref<Action> fadeTo(double seconds, double opacity, Easing easing = {});
Ref<Action> fadeIn(double seconds, Easing easing = {});
Ref<Action> fadeOut(double seconds, Easing easing = {});
Ref<Action> tintTo(double seconds, Color color, Easing easing = {});
Ref<Action> blink(double seconds, int times);
Ref<Action> progressTo(double seconds, double percent, Easing easing = {});
/// Reports a number on its way from `from` to `to`; the last report is exactly `to`.
Ref<Action> tween(double seconds, double from, double to, Callback<void(double)> report, Easing easing = {});

Ref<Action> delay(double seconds);
Ref<Action> call(Task task);
Ref<Action> show();
Ref<Action> hide();
Ref<Action> place(Vec2 position);
Ref<Action> removeSelf();

/// Empty handles in a list are skipped, so that a step can be left out with a condition.
Ref<Action> sequence(std::vector<Ref<Action>> actions);
Ref<Action> spawn(std::vector<Ref<Action>> actions);
Ref<Action> repeat(const Ref<Action>& action, int times);
Ref<Action> repeatForever(const Ref<Action>& action);
/// Calls `task` every `interval` seconds for ever, but at most once a frame.
Ref<Action> every(double interval, Task task);
Ref<SpeedAction> speed(const Ref<Action>& action, double factor);
/// Bends the time of a whole composite. Time never runs back, so overshooting curves belong on the single steps.
Ref<Action> eased(const Ref<Action>& action, Easing easing);
/// Runs the action on another node, for as long as that exists.
Ref<Action> on(Node& target, const Ref<Action>& action);
Ref<Action> tagged(int tag, const Ref<Action>& action);

/// Folds the node flat and hides it; shows and unfolds it.
Ref<Action> pack(double seconds = 0.3);
Ref<Action> open(double seconds = 0.3);

}  // namespace act
