/*
 * Turns a settings struct and a node into a sequence of engine actions and starts it, so a call
 * returns at once and the animation plays over the frames that follow. Functions that go through
 * `restart` first stop the node's own actions; those that call `runSeq` or `runAction` directly
 * leave them running. Closures copy the settings, because the caller's struct may be gone when a
 * step runs. `runChangeNum` works from the label's update and a delayed call instead of actions,
 * and `createShake` only builds an action for the caller to run.
 */
#include "lib/ActionEx.h"

#include <numbers>

#include "engine/action/Actions.h"
#include "engine/render/ProgramState.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "util/common_util.h"
#include "util/shaders.h"

GAME_MODULE(ActionEx)

namespace {

using Steps = std::vector<Ref<Action>>;

/// Runs the steps in place of whatever the node was doing.
void restart(Node& node, Steps steps) {
    // Stopping has to come first, or the new sequence would be stopped along with the old actions.
    node.stopAllActions();
    node.runSeq(std::move(steps));
}

void restartLoop(Node& node, Steps steps) {
    restart(node, {act::repeatForever(act::sequence(std::move(steps)))});
}

/// A step that changes the node on which it runs.
template <class Change>
Ref<Action> change(Node& node, Change function) {
    return act::call({&node, function});
}

/// Counts up in equal steps, one every `interval`; `next` keeps the value in range and `show` draws it.
template <class Next, class Show>
Ref<Action> fillSteps(Node& bar, const BarFill& fill, double interval, Next next, Show show) {
    // The count is cut to a whole number, and an `action_time` shorter than one interval gives 0,
    // hence the `max` in the division below. From 50 to 30 with one reset the way is 100 + 30 - 50
    // = 80 percent, so 40 steps move 2 each.
    const int count = int(fill.action_time / interval);
    const double stride = (fill.reset_times * 100 + fill.target_percent - fill.ori_precent) / std::max(count, 1);
    // The running value lives inside the closure and carries over from one repeat to the next, so
    // every fill needs a closure of its own.
    const auto advance = [=, value = fill.ori_precent]() mutable {
        value = next(value + stride);
        show(value);
        fill.callBack(value);
    };
    return act::repeat(act::sequence({change(bar, advance), act::delay(interval)}), count);
}

void highlightSlot(Node& panel, const WheelSpin& spin, int lit) {
    // Every slot is set on every step, so the slot lit before goes dark without anyone remembering
    // which it was.
    for (int index = spin.start_index; index <= spin.max_index; ++index) {
        Node& slot = panel.at(formatText("pan_%d", index));
        slot.at("imgChunkLight").hide();
        slot.at("pan").hide();
        slot.at("imgLight").setVisible(index == lit);
        slot.at("imgArr").setOpacity(index == lit ? 255 : 0);
    }
    // An eighth of a turn per slot: slot 1 is at 0 degrees and slot 3 at 90.
    panel.at("img_bagua").setRotation(45 * (lit - 1));
}

/// The wheel speeds up over the first third of its rounds and slows down over the last.
double wheelDelay(const WheelSpin& spin, int cycle, int slot) {
    // Counts the slots lit in the whole spin, the last round stopping at `end_index`. With 9
    // rounds, slots 1 to 8 and the end at 1 that is 8 * 8 + 1 = 65, and `base` is the even share
    // of the time.
    const double steps = std::max(1, (spin.max_index - spin.start_index + 1) * (spin.cycle_times - 1) + spin.end_index);
    const double base = spin.total_time / steps, step = (cycle - 1) * spin.max_index + slot,
                 third = spin.cycle_times / 3.0;
    // In that spin step 1 waits 2 - 1 / 21.67, about 1.95 times the base, and the wait shrinks
    // with each step. Rounds 4 and 5 wait exactly the base. From round 6 on it grows again, up to
    // 1 + (65 - 48) / 21.67, about 1.78 times, at step 65.
    if (cycle <= third) return base * (2 - step / (steps / 3));
    return cycle < 2 * third ? base : base * (1 + (step - 2 * third * spin.max_index) / (steps / 3));
}

Vec2 swingOf(const Shake& shake, double amplitude) {
    // With a direction set, the swing stays on that axis; otherwise a random angle turns it, and
    // its length is the amplitude either way.
    if (shake.dir) return {shake.dir == Dir::horizontal ? amplitude : 0, shake.dir == Dir::vertical ? amplitude : 0};
    const double angle = common_util::randomInt(0, 360) * std::numbers::pi / 180;
    return Vec2{std::sin(angle), std::cos(angle)} * amplitude;
}

// Reads the node's position at the moment of the call, not when the resulting action starts.
Vec2 placeOf(const Node& node, std::optional<double> x, std::optional<double> y) {
    return {x.value_or(node.getPositionX()), y.value_or(node.getPositionY())};
}

}  // namespace

void ActionEx::runLoadingBar(LoadingBar& bar, const BarFill& fill) {
    const auto show = [&bar](double percent) { bar.setPercent(percent); };
    // Wrapping past 100 restarts at 0 and drops the excess, so the steps can end beside the
    // target. In the 40 steps from 50 to 30, step 26 turns 102 into 0 and step 40 shows 28; this
    // puts the bar on 30 once `delay_reset_time` has passed.
    const auto finish = [=] {
        show(fill.target_percent);
        fill.callBack(fill.target_percent);
    };
    restart(bar, {fillSteps(
                      bar, fill, 0.016, [](double value) { return value > 100 ? 0 : value; }, show),
                  act::delay(fill.delay_reset_time), change(bar, finish), act::call(fill.endFunc)});
}

void ActionEx::runLoadingBar2(Node& bar, const BarFill& fill) {
    const auto show = [&bar, full = fill.ori_size](double percent) {
        bar.setContentSize({percent / 100 * full.width, full.height});
    };
    // There is no wrap here: a value that reaches 100 stays there for the remaining steps.
    const auto capped = [](double value) { return std::min(value, 100.0); };
    restart(bar, {fill.ori_precent == 100 ? nullptr : fillSteps(bar, fill, 0.025, capped, show),
                  change(bar, [fill] { fill.callBack(fill.target_percent); }), act::call(fill.endFunc)});
}

void ActionEx::runLoadingBar3(Node& panel, const BarDrain& drain) {
    auto& bar = panel.at<LoadingBar>("loadingBar");
    Node& marker = panel.at("imgArr");
    // `restart` below stops only the actions of the panel it is given, so those of the bar and the
    // marker are stopped here.
    bar.stopAllActions();
    marker.stopAllActions();
    const Vec2 mark{panel.getContentWidth() * drain.target_percent / 100, marker.getPositionY()};
    // Rounded up so that the single-percent steps cover a fraction too: from 50.5 to 40 makes 11
    // steps down to 39.5, and the closing `setPercent` then sets exactly 40. A bar already at or
    // below the target gives 0 or less, which the `max` keeps out of the division. The steps
    // together take half of `drain.time`.
    const int count = int(std::ceil(bar.getPercent() - drain.target_percent));
    const auto stepDown = [&bar, value = bar.getPercent()]() mutable { bar.setPercent(--value); };
    restart(
        panel,
        {act::on(marker, act::moveTo(drain.time, mark)),
         act::repeat(act::sequence({change(bar, stepDown), act::delay(drain.time / std::max(count, 1) / 2)}), count),
         change(bar, [&bar, target = drain.target_percent] { bar.setPercent(target); }), act::call(drain.callBack)});
}

void ActionEx::runLabelNumber(Text& label, const NumberShuffle& shuffle) {
    const auto showAny = [&label, shuffle] {
        label.setString(common_util::randomInt(shuffle.start_num, shuffle.end_num));
    };
    // The random numbers take `times` * `time` seconds, 0.5 by default, and the real value then
    // stands for two more intervals before the callback.
    restart(label, {act::repeat(act::sequence({change(label, showAny), act::delay(shuffle.time)}), shuffle.times),
                    change(label, [&label, value = shuffle.value] { label.setString(value); }),
                    act::delay(2 * shuffle.time), act::call(shuffle.callBack)});
}

void ActionEx::runChangeNum(Text& label, const NumberRoll& roll) {
    const auto show = [&label, prefix = roll.prefix](double value) {
        label.setString(prefix + Value(value).toString());
    };
    show(roll.from);
    roll.update(0);
    // Shows the value for the time before this frame and then adds `dt`, so the first tick still
    // shows `from`. Rolling from 0 to 10 in 3 seconds, it shows 3 after 1 second, as 3.33 is
    // rounded down. A duration of 0 counts as finished, which avoids dividing by zero.
    const auto advance = [=, elapsed = 0.0](double dt) mutable {
        show(std::floor(std::lerp(roll.from, roll.to, roll.dur > 0 ? std::min(elapsed / roll.dur, 1.0) : 1)));
        elapsed += dt;
        roll.update(dt);
    };
    // The ticks run behind by a frame and round down, so the exact end value is written here,
    // after the update has been stopped and can no longer overwrite it.
    const auto finish = [=, &label] {
        label.unscheduleUpdate();
        show(roll.to);
        roll.callback();
    };
    label.scheduleUpdate({&label, advance});
    label.doSthDelay({&label, finish}, roll.dur);
}

void ActionEx::runRandomPic(Node& node, const PictureShuffle& shuffle) {
    constexpr int kRounds = 10;
    // One draw serves all the reels, within the length of the first reel's list. There must be at
    // least one reel, and no list may be shorter than the first, since `at` throws beyond the end.
    const auto showAny = [reels = shuffle.tData, last = int(shuffle.tData.at(0).pic_list.size()) - 1] {
        const int drawn = common_util::randomInt(0, last);
        for (const auto& reel : reels) reel.sender->loadTexture(reel.pic_list.at(drawn));
    };
    const auto showFinal = [reels = shuffle.tData] {
        for (const auto& reel : reels) reel.sender->loadTexture(reel.final_pic);
    };
    node.runSeq({act::repeat(act::sequence({change(node, showAny), act::delay(shuffle.time)}), kRounds),
                 change(node, showFinal), act::delay(2 * shuffle.time), act::call(shuffle.callBack)});
}

void ActionEx::runWheelAction(Node& panel, const WheelSpin& spin) {
    panel.at("img_bagua").show();
    Steps steps;
    for (int cycle = 1; cycle <= spin.cycle_times; ++cycle) {
        // Only the last round breaks off at `end_index`, which gives the same number of steps as
        // `wheelDelay` counts.
        const int last = cycle == spin.cycle_times ? spin.end_index : spin.max_index;
        for (int slot = spin.start_index; slot <= last; ++slot) {
            steps.push_back(change(panel, [&panel, spin, slot] { highlightSlot(panel, spin, slot); }));
            steps.push_back(act::delay(wheelDelay(spin, cycle, slot)));
        }
    }
    // The end slot keeps its `imgLight` from the last highlight; only the arrow gives way to the
    // chunk light and `pan`.
    steps.push_back(change(panel, [&panel, spin] {
        Node& slot = panel.at(formatText("pan_%d", spin.end_index));
        slot.at("imgArr").setOpacity(0);
        slot.at("imgChunkLight").show();
        slot.at("pan").show();
        spin.endFunc();
    }));
    panel.runSeq(std::move(steps));
}

void ActionEx::MoveTo(Node& node, double seconds, Vec2 position, Task arrived) {
    node.runSeq({act::moveTo(seconds, position), act::call(arrived)});
}

void ActionEx::moveTo(Node& node, const Movement& move) {
    node.show();
    restart(node, {act::moveTo(move.time, {move.x, move.y}, move.isBounce ? ease::bounceOut : ease::linear),
                   act::call(move.endCallBack), act::delay(move.delay_time), act::call(move.callBack)});
}

void ActionEx::delayToMove(Node& node, const Movement& move) {
    node.runSeq({act::delay(move.delay_time), act::call(move.delay_func), act::moveTo(move.time, {move.x, move.y}),
                 act::call(move.callBack)});
}

void ActionEx::moveToAndFadeIn(Node& node, const Movement& move) {
    const Easing easing = move.isBounce ? ease::bounceOut : ease::linear;
    node.show();
    // Set before the actions start, so that the node just shown does not appear at full opacity.
    node.setOpacity(0);
    if (move.ori_x) node.setPositionX(*move.ori_x);
    restart(node, {act::spawn({act::moveTo(move.time, {move.x, move.y}, easing), act::fadeIn(move.fade_time, easing)}),
                   act::delay(move.delay_time), act::call(move.callBack)});
}

void ActionEx::moveToListFunc(Node& node, const Route& route) {
    Steps steps{act::delay(route.delay_time)};
    for (const Route::Stop& stop : route.move_to_list) {
        // All stops are worked out now, so an absent coordinate means where the node stands before
        // the route, not at the previous stop. From (10, 20), a stop with only x = 50 and then one
        // with only y = 80 lead to (50, 20) and (10, 80).
        steps.push_back(act::moveTo(stop.time, placeOf(node, stop.x, stop.y)));
        steps.push_back(act::delay(stop.delay_time));
    }
    steps.push_back(act::call(route.callBack));
    node.show();
    restart(node, std::move(steps));
}

// The bob shifts the node about its place, so that a layout that places it again takes the bob along. A bob that
// starts again starts from the place, not from where the last one had got to.
void ActionEx::floatingUpAndDown(Node& node, const Hover& hover) {
    node.shiftBy(-node.getShift());
    if (hover.x || hover.y) node.setPosition(placeOf(node, hover.x, hover.y));
    const Vec2 lift{0, hover.range};
    const auto leg = [&](Vec2 offset) { return act::moveBy(hover.time, offset, ease::in(hover.time)); };
    // The first leg rises by `range`; after that each leg covers twice that, so with a range of 10
    // the node swings between 10 above and 10 below its place.
    restart(node, {leg(lift), act::repeatForever(act::sequence({leg(lift * -2), leg(lift * 2)}))});
}

void ActionEx::moveUpAndFadeOut(Node& node, const Hover& hover) {
    // A given x or y shifts the goal of the move, not its start: the node travels from where it
    // is.
    const Vec2 top = placeOf(node, hover.x, hover.y) + Vec2{0, hover.range};
    restart(node, {act::spawn({act::moveTo(hover.time, top), act::fadeOut(hover.fade_time.value_or(hover.time))}),
                   act::removeSelf()});
}

Ref<Action> ActionEx::createShake(const Shake& shake) {
    // The amplitudes fall evenly, and every swing moves at one speed.
    const double shares = shake.count * (shake.count + 1.0);
    // Each size is used for a way out and a way back, and 2 * (1 + ... + n) = n * (n + 1), so the
    // times add up to `dur`. Three swings in 0.3 seconds take 0.075, 0.05 and 0.025 each way. The
    // way back negates the same `swing`, which keeps a random direction from leaving the node
    // displaced. A count of 0 gives an empty sequence.
    Steps steps;
    for (int size = shake.count; size >= 1; --size) {
        const Vec2 swing = swingOf(shake, shake.range * size / shake.count);
        const double seconds = shake.dur * size / shares;
        steps.push_back(act::moveBy(seconds, swing, ease::out(shake.rate)));
        steps.push_back(act::moveBy(seconds, -swing, ease::in(shake.rate)));
    }
    return act::sequence(std::move(steps));
}

void ActionEx::FadeInAndFadeOut(Node& node, const FadeCycle& cycle) {
    node.hide();
    node.setOpacity(0);
    // A custom callback replaces `show`, so it has to make the node visible itself; the node is
    // hidden again at the end of each round.
    const auto begin = [&node, custom = cycle.beginCallback] { custom ? custom(node) : node.show(); };
    restartLoop(node, {act::delay(cycle.delay_time_3), change(node, begin), act::fadeIn(cycle.time),
                       act::delay(cycle.delay_time_1), act::fadeOut(cycle.time), act::hide(),
                       act::delay(cycle.delay_time_2), act::call(cycle.callBack)});
}

void ActionEx::FadeInAndFadeOut2(Node& node, const FadeCycle& cycle) {
    node.show();
    node.setOpacity(cycle.fromOpacity * 255);
    // Each round ends at `fromOpacity`, where the next one starts, so the loop has no jump. It
    // goes on until the node's actions are stopped.
    restartLoop(node, {act::delay(cycle.delay_time_3), act::fadeTo(cycle.time, cycle.toOpacity * 255),
                       act::delay(cycle.delay_time_1), act::fadeTo(cycle.time, cycle.fromOpacity * 255),
                       act::delay(cycle.delay_time_2), act::call(cycle.callBack)});
}

void ActionEx::fadeIn(Node& node, const Fade& fade) {
    node.setOpacity(0);
    restart(node, {act::fadeIn(fade.time), act::call(fade.callBack)});
}

void ActionEx::fadeOut(Node& node, const Fade& fade) {
    restart(node, {act::delay(fade.delay_time), act::fadeOut(fade.time), act::call(fade.callBack)});
}

void ActionEx::fadeTo(Node& node, double fade_time, double endOpacity) {
    // Takes the opacity on the scale of 0 to 255, unlike the fractions in `FadeCycle`.
    node.runAction(act::fadeTo(fade_time, endOpacity));
}

void ActionEx::fadeInAndScale(Node& node, const FadeAndScale& entrance) {
    node.show();
    node.setOpacity(0);
    restart(node, {act::spawn({act::fadeIn(entrance.fade_time), act::scaleTo(entrance.scale_time, entrance.scale)}),
                   act::call(entrance.callBack)});
}

void ActionEx::scaleToAndRecover(Node& node, const ScalePulse& pulse) {
    // Recovers to `scaleTo`, 1 by default, and not to the scale the node had before.
    restart(node, {act::scaleTo(pulse.time, pulse.scale), act::call(pulse.scale_callback), act::delay(pulse.delay_time),
                   act::scaleTo(pulse.time, pulse.scaleTo), act::call(pulse.callBack)});
}

void ActionEx::scaleListFunc(Node& node, const ScaleSteps& list) {
    Steps steps{act::delay(list.delay_time)};
    for (const ScaleSteps::Step& step : list.scale_list) steps.push_back(act::scaleTo(step.time, step.scale));
    steps.push_back(act::call(list.callBack));
    restart(node, std::move(steps));
}

void ActionEx::changeBrightColor(Node& node, const Brightening& to) {
    // A state made for this call, so the changing uniform is not written into the one the node
    // had.
    const Ref<ProgramState> bright = make<ProgramState>(ColorAdditionalProgram());
    const auto apply = [bright, to](double t) {
        const auto added = float(std::lerp(to.from, to.to, t));
        bright->setUniformVec4("u_addcolor", {added, added, added, float(std::lerp(to.fromAlpha, to.toAlpha, t))});
    };
    // The capture reads the node's present state, so this has to stand before
    // `setProgramState(bright)`; afterwards it would restore the bright one.
    const auto restore = [&node, own = node.getProgramState()] { node.setProgramState(own); };
    // Fills the uniform before the state is put on the node, so that it starts from `from` and not
    // from an unset colour.
    apply(0);
    node.setProgramState(bright);
    node.runSeq({act::tween(to.duration, 0, 1, {&node, apply}), change(node, restore)});
}
