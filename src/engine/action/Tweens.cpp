// The actions that change one property of their node.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace {

/// Reads a starting state from the node, and then applies the eased fraction of the way to it every frame.
template <class Read, class Apply>
class Tween final : public Action {
public:
    Tween(double seconds, Easing easing, Read read, Apply apply, bool moves)
        : seconds_(seconds > 0 ? seconds : 0), easing_(easing), read_(read), apply_(apply), moves_(moves) {}

    // A new start is a full restart: the state is read anew, so a relative tween such as `scaleBy`
    // builds on what its last run left.
    void start(Node& target) override {
        target_ = &target;
        elapsed_ = 0;
        from_ = read_(target);
    }

    std::optional<double> advance(double dt, const Run&) override {
        elapsed_ += dt;
        // The slack ends a tween that rounding left a hair short in this frame rather than in the
        // next. `over` is also tested before the division below, so a length of 0 never divides.
        const bool over = elapsed_ + kTimeSlack >= seconds_;
        // The last step passes exactly 1, past the curve, which lets `rotateTo` and `blink` know
        // the end by `t == 1`.
        apply_(*target_, from_, over ? 1 : easing_(elapsed_ / seconds_));
        // Time past the end goes back to the caller: a tween of 1 second at 0.9 that is given 0.25
        // more returns 0.15. An end reached early through the slack returns 0, not a negative
        // rest.
        return over ? std::optional(std::max(0.0, elapsed_ - seconds_)) : std::nullopt;
    }

    double getDuration() const override { return seconds_; }
    bool moves() const override { return moves_; }

private:
    double seconds_;
    Easing easing_;
    Read read_;
    Apply apply_;
    bool moves_;
    Node* target_ = nullptr;
    double elapsed_ = 0;
    // Handed to `apply_` as a mutable lvalue, so that the `Track` of a movement or shift carries
    // its drift from frame to frame. The other tweens take it by value and leave it as it was
    // read.
    std::invoke_result_t<Read, Node&> from_{};
};

template <class Read, class Apply>
Ref<Action> makeTween(double seconds, Easing easing, Read read, Apply apply, bool moves = false) {
    return make<Tween<Read, Apply>>(seconds, easing, read, apply, moves);
}

/// A tween that needs no starting state.
template <class Apply>
Ref<Action> makeStateless(double seconds, Easing easing, Apply apply) {
    return makeTween(
        seconds, easing, [](Node&) { return 0; }, [apply](Node& node, int, double t) { apply(node, t); });
}

/// `path` gives the position from the starting position and the fraction. Whatever else moves the node meanwhile is
/// kept as a drift. It carries the node to a place, which from then on is the code's rather than the layout's.
template <class Path>
Ref<Action> makeMovement(double seconds, Easing easing, Path path) {
    struct Track {
        Vec2 start, last, drift;
    };
    const auto read = [](Node& node) { return Track{node.getPosition(), node.getPosition()}; };
    const auto apply = [path](Node& node, Track& track, double t) {
        // Must run before `last` is overwritten, as the difference is what others did since the
        // last step. If that step left the node at x 10 and it now stands at 13, the drift is 3,
        // and a path that says 20 next puts it at 23.
        track.drift += node.getPosition() - track.last;
        track.last = path(track.start, t) + track.drift;
        node.setPosition(track.last);
    };
    return makeTween(seconds, easing, read, apply, true);
}

/// `path` gives the offset at a fraction of the way. Each step is a shift on top of the node's place, so that a layout
/// that places the node again keeps the offset gained so far; what else moves the node meanwhile is kept as a drift.
template <class Path>
Ref<Action> makeShift(double seconds, Easing easing, Path path) {
    struct Track {
        Vec2 start, last, drift, reached;
    };
    const auto read = [](Node& node) { return Track{node.getPosition(), node.getPosition()}; };
    const auto apply = [path](Node& node, Track& track, double t) {
        track.drift += node.getPosition() - track.last;
        const Vec2 offset = path(t);
        // Only what was gained since the last step is shifted: an offset of 10 that goes from 0.3
        // to 0.5 of the way shifts by 2. `reached` may change only after this.
        node.shiftBy(offset - track.reached);
        track.reached = offset;
        // Summed steps would stray from the end by rounding.
        track.last = track.start + offset + track.drift;
        node.setPosition(track.last);
    };
    return makeTween(seconds, easing, read, apply, true);
}

/// Unlike `Vec2::lerp`, exact at the end.
Vec2 mix(Vec2 from, Vec2 to, double t) {
    return {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t)};
}

// A parabola for each jump, at its full height when the phase is one half. With 2 jumps of height
// 40, t = 0.25 gives phase 0.5 and 40, and t = 0.5 gives phase 0 and the ground. A whole number of
// jumps also makes t = 1 land.
Vec2 hop(double height, int jumps, double t) {
    const double phase = std::fmod(t * jumps, 1.0);
    return {0, height * 4 * phase * (1 - phase)};
}

Vec2 bezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double t) {
    const double u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vec2 scaleOf(Node& node) {
    return {node.getScaleX(), node.getScaleY()};
}
double rotationOf(Node& node) {
    return node.getRotation();
}
Vec2 skewOf(Node& node) {
    return node.getSkew();
}

}  // namespace

namespace act {

Ref<Action> moveTo(double seconds, Vec2 position, Easing easing) {
    return makeMovement(seconds, easing, [=](Vec2 start, double t) { return mix(start, position, t); });
}

Ref<Action> moveBy(double seconds, Vec2 offset, Easing easing) {
    return makeShift(seconds, easing, [=](double t) { return offset * t; });
}

Ref<Action> jumpTo(double seconds, Vec2 position, double height, int jumps, Easing easing) {
    return makeMovement(seconds, easing,
                        [=](Vec2 start, double t) { return mix(start, position, t) + hop(height, jumps, t); });
}

Ref<Action> jumpBy(double seconds, Vec2 offset, double height, int jumps, Easing easing) {
    return makeShift(seconds, easing, [=](double t) { return offset * t + hop(height, jumps, t); });
}

Ref<Action> bezierTo(double seconds, Vec2 control1, Vec2 control2, Vec2 end, Easing easing) {
    return makeMovement(seconds, easing,
                        [=](Vec2 start, double t) { return bezier(start, control1, control2, end, t); });
}

Ref<Action> bezierBy(double seconds, Vec2 control1, Vec2 control2, Vec2 end, Easing easing) {
    // The curve starts at the origin, so the control points and the end are offsets from the
    // starting place, whereas `bezierTo` takes them as positions.
    return makeShift(seconds, easing, [=](double t) { return bezier({}, control1, control2, end, t); });
}

Ref<Action> scaleTo(double seconds, double scale, Easing easing) {
    return scaleTo(seconds, scale, scale, easing);
}

Ref<Action> scaleTo(double seconds, double x, double y, Easing easing) {
    return makeTween(seconds, easing, scaleOf, [=](Node& node, Vec2 from, double t) {
        node.setScale(std::lerp(from.x, x, t), std::lerp(from.y, y, t));
    });
}

Ref<Action> scaleBy(double seconds, double factor, Easing easing) {
    return scaleBy(seconds, factor, factor, easing);
}

Ref<Action> scaleBy(double seconds, double x, double y, Easing easing) {
    return makeTween(seconds, easing, scaleOf, [=](Node& node, Vec2 from, double t) {
        // The factor runs from 1 to its full value and multiplies the starting scale: from 2, a
        // factor of 3 gives 4 halfway and 6 at the end.
        node.setScale(from.x * std::lerp(1.0, x, t), from.y * std::lerp(1.0, y, t));
    });
}

Ref<Action> rotateTo(double seconds, double degrees, Easing easing) {
    return makeTween(seconds, easing, rotationOf, [=](Node& node, double from, double t) {
        // The remainder lies within -180 to 180, so the node turns the shorter way: from 350 to 10
        // it is 20, not -340. That turn runs towards 370, and the last step then sets the 10 that
        // was asked for.
        node.setRotation(t == 1 ? degrees : from + std::remainder(degrees - from, 360) * t);
    });
}

Ref<Action> rotateBy(double seconds, double degrees, Easing easing) {
    return makeTween(seconds, easing, rotationOf,
                     [=](Node& node, double from, double t) { node.setRotation(from + degrees * t); });
}

Ref<Action> skewTo(double seconds, Vec2 degrees, Easing easing) {
    return makeTween(seconds, easing, skewOf,
                     [=](Node& node, Vec2 from, double t) { node.setSkew(mix(from, degrees, t)); });
}

Ref<Action> skewBy(double seconds, Vec2 degrees, Easing easing) {
    return makeTween(seconds, easing, skewOf,
                     [=](Node& node, Vec2 from, double t) { node.setSkew(from + degrees * t); });
}

Ref<Action> sizeTo(double seconds, Size size, Easing easing) {
    const auto read = [](Node& node) { return node.getContentSize(); };
    return makeTween(seconds, easing, read, [=](Node& node, Size from, double t) {
        node.setContentSize({std::lerp(from.width, size.width, t), std::lerp(from.height, size.height, t)});
    });
}

Ref<Action> fadeTo(double seconds, double opacity, Easing easing) {
    const auto read = [](Node& node) { return double(node.getOpacity()); };
    return makeTween(seconds, easing, read,
                     [=](Node& node, double from, double t) { node.setOpacity(std::lerp(from, opacity, t)); });
}

// Rises from the opacity the node has at the start, not from 0, so a node that is already opaque
// shows no change.
Ref<Action> fadeIn(double seconds, Easing easing) {
    return fadeTo(seconds, 255, easing);
}
Ref<Action> fadeOut(double seconds, Easing easing) {
    return fadeTo(seconds, 0, easing);
}

Ref<Action> tintTo(double seconds, Color color, Easing easing) {
    const auto read = [](Node& node) { return node.getColor(); };
    return makeTween(seconds, easing, read,
                     [=](Node& node, Color from, double t) { node.setColor(from.lerp(color, t)); });
}

Ref<Action> blink(double seconds, int times) {
    const auto read = [](Node& node) { return node.isVisible(); };
    return makeTween(seconds, {}, read, [=](Node& node, bool wasVisible, double t) {
        // Each blink hides the node for its first half and shows it for the second: 2 blinks in 1
        // second hide it up to 0.25 and again from 0.5 to 0.75. The last step restores the
        // visibility found at the start, even if that was hidden.
        node.setVisible(t == 1 ? wasVisible : std::fmod(t * times, 1.0) > 0.5);
    });
}

Ref<Action> progressTo(double seconds, double percent, Easing easing) {
    const auto read = [](Node& node) { return node.as<Progressing>().getPercent(); };
    return makeTween(seconds, easing, read, [=](Node& node, double from, double t) {
        node.as<Progressing>().setPercent(std::lerp(from, percent, t));
    });
}

Ref<Action> tween(double seconds, double from, double to, Callback<void(double)> report, Easing easing) {
    return makeStateless(seconds, easing, [=](Node&, double t) { report(std::lerp(from, to, t)); });
}

Ref<Action> delay(double seconds) {
    return makeStateless(seconds, {}, [](Node&, double) {});
}
// With a length of 0 the first `advance` is also the last, so the task runs once for each start,
// and not in `start` itself. The whole `dt` is left over. The other actions of length 0 below work
// the same way.
Ref<Action> call(Task task) {
    return makeStateless(0, {}, [task](Node&, double) { task(); });
}
Ref<Action> show() {
    return makeStateless(0, {}, [](Node& node, double) { node.show(); });
}
Ref<Action> hide() {
    return makeStateless(0, {}, [](Node& node, double) { node.hide(); });
}
Ref<Action> place(Vec2 position) {
    return makeStateless(0, {}, [=](Node& node, double) { node.setPosition(position); });
}
// The removal happens inside `advance`, which still reads the tween's own times afterwards, so the
// action has to outlive that call.
Ref<Action> removeSelf() {
    return makeStateless(0, {}, [](Node& node, double) { node.removeFromParent(); });
}

// Squashes the height to a hundredth while the width goes to 1. `backIn` first swings the other
// way, so a node of full height stretches a little before it collapses.
Ref<Action> pack(double seconds) {
    return sequence({scaleTo(seconds, 1, 0.01, ease::backIn), hide()});
}
// Shows the node first, so that the growth is seen; the scale starts from whatever `pack` or
// others left and overshoots 1 before it settles.
Ref<Action> open(double seconds) {
    return sequence({show(), scaleTo(seconds, 1, ease::backOut)});
}

}  // namespace act
