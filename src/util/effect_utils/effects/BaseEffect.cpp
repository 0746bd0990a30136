/*
 * Takes an effect from `run` through an optional delay, `init` and `execute` to its finish.
 * `scheduleUpdate` brings the frames whose times `update` adds up, calling `end` once the duration
 * has passed. `end` runs the callbacks and then what comes next, whereas `destroy` stops the
 * effect without either.
 */
#include "util/effect_utils/effects/BaseEffect.h"

#include <algorithm>

#include "Game.h"
#include "util/effect_utils/EffectManager.h"

BaseEffect::BaseEffect(EffectUnit unit, EffectArgs args, Task done)
    : unit_(std::move(unit)), args_(std::move(args)), callbackLst_{done} {}

double BaseEffect::getDuration() const {
    const auto durationOf = [](const auto& args) {
        // Settings without a `dur`, such as an `ActionChain`, give 0, and `update` then ends on
        // its first frame.
        if constexpr (requires { args.dur; }) return args.dur;
        return 0.0;
    };
    return std::visit(durationOf, args_);
}

bool BaseEffect::isOrphaned() const {
    // An effect made without nodes has none to lose and never counts as orphaned.
    return !unit_.nodes.empty() && std::ranges::none_of(unit_.nodes, [](const Weak<Node>& node) { return bool(node); });
}

void BaseEffect::run(double delay) {
    Game.effectManager->keep(*this);
    // Clears the timers of an earlier run, which could otherwise start the effect a second time.
    cancel();
    destroyed_ = false;
    if (delay <= 0) return start();
    sceneListener_ =
        Game.addEventListenerWithFixedPriority(GlobalEvent::CHANGE_SCENE_EVENT, {this, [this] { destroy(); }});
    delayEntry_ = scheduler().scheduleOnce({this, &BaseEffect::start}, delay);
}

void BaseEffect::start() {
    if (isOrphaned()) return destroy();
    time_ = 0;
    init();
    state_ = EffectState::Running;
    execute();
}

void BaseEffect::scheduleUpdate() {
    scheduler().unschedule(updateEntry_);
    updateEntry_ = scheduler().schedule({this, [this](double dt) { isOrphaned() ? destroy() : update(dt); }});
}

void BaseEffect::update(double dt) {
    time_ += dt;
    if (time_ + kTimeSlack >= getDuration()) end();
}

void BaseEffect::pause() {
    scheduler().setPaused(updateEntry_, true);
    state_ = EffectState::Pause;
}

void BaseEffect::resume() {
    if (state_ != EffectState::Pause) return;
    scheduler().setPaused(updateEntry_, false);
    state_ = EffectState::Running;
}

void BaseEffect::cancel() {
    scheduler().unschedule(updateEntry_);
    scheduler().unschedule(delayEntry_);
    Game.removeEventListener(sceneListener_);
}

void BaseEffect::destroy() {
    destroyed_ = true;
    next_ = nullptr;
    cancel();
    Game.effectManager->letGo(*this);
}

void BaseEffect::end() {
    if (destroyed_) return;
    // A callback may run the effect again.
    const Ref<BaseEffect> kept = this;
    const Task next = next_.take();
    state_ = EffectState::Idle;
    // The timers and the manager's hold go before the callbacks, since a callback that calls `run`
    // sets them up anew.
    cancel();
    Game.effectManager->letGo(*this);
    executeCallback();
    next();
}

void BaseEffect::executeCallback() {
    // Goes over a copy, so a callback may change the list.
    for (const Task& callback : std::vector(callbackLst_)) callback();
}
