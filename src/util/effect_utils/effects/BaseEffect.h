#pragma once

#include "engine/scene/Scheduler.h"
#include "util/effect_utils/EffectArgs.h"

/// The life cycle of a scripted effect: `make<Dial>(wheel, DialArgs{.to = 90}, done)->run()`. Once run, it needs no
/// holder. What it counts itself goes on while its nodes are paused or hidden, and stops silently when they are gone.
class BaseEffect : public RefCounted {
public:
    explicit BaseEffect(EffectUnit unit = {}, EffectArgs args = {}, Task done = {});

    /// A delayed effect is destroyed by a change of scene.
    virtual void run(double delay = 0);
    /// Stops the effect's own count; actions that it has started on nodes go on.
    virtual void pause();
    virtual void resume();
    /// Cancels the count and a pending start. No callback runs, and the state stays.
    virtual void destroy();

    EffectState getState() const { return state_; }
    double getDuration() const;
    void setUnit(EffectUnit unit) { unit_ = std::move(unit); }
    void setArgs(EffectArgs args) { args_ = std::move(args); }
    /// The callbacks run in order whenever the effect ends.
    void setCallbackLst(std::vector<Task> callbacks) { callbackLst_ = std::move(callbacks); }
    void addCallback(Task callback) { callbackLst_.push_back(callback); }
    /// It had nodes to act on, and they are all gone.
    virtual bool isOrphaned() const;

protected:
    /// Prepares a start.
    virtual void init() {}
    /// Begins the work; the state is `Running` by then.
    virtual void execute() {}
    /// Called every frame after `scheduleUpdate`; the base ends the effect after its duration.
    virtual void update(double dt);
    void scheduleUpdate();
    /// Makes the effect `Idle` and runs the callbacks, unless it was destroyed.
    void end();

    const EffectUnit& unit() const { return unit_; }
    /// The unit's first node; throws without one.
    Node& node() const { return *unit_.nodes.at(0); }
    template <class Args>
    const Args& args() const {
        if (!std::holds_alternative<Args>(args_)) fail("an effect was given the arguments of another");
        return std::get<Args>(args_);
    }

    /// Seconds that `update` has counted since the start.
    double time_ = 0;

private:
    friend class SequenceEffect;

    void start();
    void cancel();
    void executeCallback();

    EffectUnit unit_;
    EffectArgs args_;
    std::vector<Task> callbackLst_;
    /// Lets a sequence go on, after the callbacks of this run only.
    Task next_;
    EffectState state_ = EffectState::Idle;
    TimerId updateEntry_;
    TimerId delayEntry_;
    ListenerId sceneListener_;
    bool destroyed_ = false;
};
