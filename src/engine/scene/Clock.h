#pragma once

#include "engine/scene/Scheduler.h"

/// A time of its own for a group of nodes and timers. A node bound to it runs, with its subtree, at the clock's scale
/// and stands still while the clock is paused, whatever its ancestors do; so do the clock's own timers. A descendant
/// with a clock of its own, or freed with `restoreDefaultScheduler`, keeps that time instead.
class Clock : public RefCounted {
public:
    Clock();

    void setTimeScale(double scale) { scale_ = scale; }
    double getTimeScale() const { return scale_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    /// The factor by which this clock's time passes: its scale, or 0 while paused.
    double getRate() const { return paused_ ? 0 : scale_; }

    /// As the scheduler's, in this clock's seconds.
    TimerId schedule(Tick tick, double interval = 0) { return timers_.schedule(tick, interval); }
    TimerId scheduleOnce(Task task, double delay = 0) { return timers_.scheduleOnce(task, delay); }
    void unschedule(TimerId& timer) { timers_.unschedule(timer); }
    void unscheduleAllOf(const Owner& owner) { timers_.unscheduleAllOf(owner); }
    bool isScheduled(TimerId timer) const { return timers_.isScheduled(timer); }
    size_t timerCount() const { return timers_.timerCount(); }

    /// Puts the node on this clock; with `recursive`, each of its present descendants too, so that they keep this
    /// time when they are moved elsewhere.
    void bind(Node& node, bool recursive = false);

private:
    Scheduler timers_;
    double scale_ = 1;
    bool paused_ = false;
};
