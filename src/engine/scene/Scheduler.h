#pragma once

#include <vector>

#include "engine/core/Callback.h"

class Node;

/// Names a timer of the scheduler; the default one names none.
struct TimerId {
    uint64_t number = 0;
    explicit operator bool() const { return number != 0; }
};

/// Drives everything that happens with time: timers, then the actions and updates of the nodes on stage.
/// A timer ends with its callback's owner. One that is added during a frame first counts in the next.
class Scheduler {
public:
    /// Calls `tick` every `interval` seconds (0: every frame), at most once a frame, with the seconds since last time.
    TimerId schedule(Tick tick, double interval = 0);
    /// Calls `task` once; with no delay, in the next frame.
    TimerId scheduleOnce(Task task, double delay = 0);
    /// Stops the timer, if it still runs, and empties the id.
    void unschedule(TimerId& timer);
    void unscheduleAllOf(const Owner& owner);
    bool isScheduled(TimerId timer) const;
    void setPaused(TimerId timer, bool paused);
    size_t timerCount() const;

    /// Everything that the scheduler drives runs so many times as fast; 1 is normal.
    void setTimeScale(double scale) { timeScale_ = scale; }
    double getTimeScale() const { return timeScale_; }

    void update(double dt);

private:
    friend class Node;

    struct Timer {
        uint64_t number;
        Tick tick;
        double interval;
        bool repeats;
        bool paused = false;
        double elapsed = 0;
    };

    void updateTimers(double dt, size_t count);
    void updateNodes(double dt, size_t count);
    void forget(const Node& node);

    std::vector<Timer> timers_;
    /// The effective time scale of a node in the pass of that number.
    struct PassScale {
        const Node* node = nullptr;
        double scale = 0;
        uint64_t pass = 0;
    };

    /// The nodes on stage that have actions, an update or an animation; a node that leaves the stage or goes is taken
    /// out at once, so that a pointer here always names a live node.
    std::vector<Node*> animatedNodes_;
    /// Small enough to stay in a core's own cache; kept from pass to pass, so that a frame neither allocates nor clears
    /// it. A slot that two ancestors share only costs working a scale out twice.
    static constexpr size_t kPassScaleSlots = 256;
    std::vector<PassScale> passScales_;
    uint64_t lastPass_ = 0;
    uint64_t lastNumber_ = 0;
    double timeScale_ = 1;
};

Scheduler& scheduler();

/// Sums of frame times fall short of round durations by rounding errors; deadlines allow for that.
inline constexpr double kTimeSlack = 1e-9;
