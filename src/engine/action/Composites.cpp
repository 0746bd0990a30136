// The actions that are made of other actions.
#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace {

using Actions = std::vector<Ref<Action>>;
using Leftover = std::optional<double>;

// Runs its steps one after another and hands the time that a step did not use to the next within
// the same frame. With steps of 0.1 and 0.3 seconds and a frame of 0.15, the second step already
// gets 0.05. An empty sequence is over at once and gives back the whole frame.
class Sequence final : public Action {
public:
    // Empty handles are dropped here, so the methods below can use each step without a check.
    explicit Sequence(Actions steps) : steps_(std::move(steps)) { std::erase(steps_, Ref<Action>()); }

    void start(Node& target) override {
        target_ = &target;
        current_ = 0;
        if (!steps_.empty()) steps_.front()->start(target);
    }

    Leftover advance(double dt, const Run& run) override {
        while (current_ < steps_.size()) {
            const Leftover left = steps_[current_]->advance(dt, run);
            // A step may have stopped the whole run, for instance from a call. The next step must
            // then not start on the target.
            if (!left || run.isStopped()) return std::nullopt;
            dt = *left;
            // A step starts only when its turn comes, so it begins from the state that the steps
            // before it left.
            if (++current_ < steps_.size()) steps_[current_]->start(*target_);
        }
        return dt;
    }

    double getDuration() const override {
        double total = 0;
        for (const Ref<Action>& step : steps_) total += step->getDuration();
        return total;
    }
    bool moves() const override { return std::ranges::any_of(steps_, &Action::moves); }

private:
    Actions steps_;
    Node* target_ = nullptr;
    size_t current_ = 0;
};

// Runs its strands side by side and is over when the last of them is. Without strands it is over
// at once.
class Spawn final : public Action {
public:
    explicit Spawn(const Actions& actions) {
        for (const Ref<Action>& action : actions) {
            if (action) strands_.push_back({action});
        }
    }

    void start(Node& target) override {
        for (Strand& strand : strands_) {
            strand.over = false;
            strand.action->start(target);
        }
    }

    Leftover advance(double dt, const Run& run) override {
        double unused = dt;
        for (Strand& strand : strands_) {
            if (strand.over) continue;
            const Leftover left = strand.action->advance(dt, run);
            // Once a strand has stopped the run, the strands after it do not advance any more.
            if (run.isStopped()) return std::nullopt;
            strand.over = left.has_value();
            // The strand that ends last decides what is left. If two strands leave 0.15 and 0.05
            // of a frame, 0.05 is passed on. A strand still going counts as 0, and one that ended
            // in an earlier frame is skipped above.
            unused = std::min(unused, left.value_or(0));
        }
        return std::ranges::all_of(strands_, &Strand::over) ? Leftover(unused) : std::nullopt;
    }

    double getDuration() const override {
        double longest = 0;
        for (const Strand& strand : strands_) longest = std::max(longest, strand.action->getDuration());
        return longest;
    }
    bool moves() const override {
        return std::ranges::any_of(strands_, [](const Strand& strand) { return strand.action->moves(); });
    }

private:
    struct Strand {
        Ref<Action> action;
        bool over = false;
    };
    std::vector<Strand> strands_;
};

// Plays the inner action again and again, passing unused time from round to round. The count is a
// double so that infinity can stand for an endless repeat. With 0 times the inner action is
// started but never advanced.
class Repeat final : public Action {
public:
    Repeat(const Ref<Action>& inner, double times) : inner_(inner), times_(times) {}

    void start(Node& target) override {
        target_ = &target;
        rounds_ = 0;
        inner_->start(target);
    }

    Leftover advance(double dt, const Run& run) override {
        while (rounds_ < times_) {
            const Leftover left = inner_->advance(dt, run);
            if (!left || run.isStopped()) return std::nullopt;
            // Returns before the restart below, so that the inner action does not begin a round
            // too many.
            if (++rounds_ >= times_) return left;
            inner_->start(*target_);
            if (std::isinf(times_)) {
                // An endless round that takes no time runs once a frame.
                if (*left >= dt || *left <= 0) return std::nullopt;
                // A frame longer than a round, as after a long pause, plays only the round that it ends in, at its
                // place in that round: replaying every round passed over would do hours of work in one frame.
                const double round = inner_->getDuration();
                if (round > 0 && std::isfinite(round) && *left > round) {
                    // With a round of 0.5 and 1.7 seconds left, three rounds are passed over and
                    // the new one gets 0.2.
                    dt = std::fmod(*left, round);
                    continue;
                }
            }
            dt = *left;
        }
        return dt;
    }

    // Infinity is returned as it is, because infinity times an inner duration of 0 would not be a
    // number.
    double getDuration() const override { return std::isinf(times_) ? times_ : times_ * inner_->getDuration(); }
    bool moves() const override { return inner_->moves(); }

private:
    Ref<Action> inner_;
    double times_;
    double rounds_ = 0;
    Node* target_ = nullptr;
};

// Counts time and calls the task when an interval is full. It ends only when the task has expired.
class Every final : public Action {
public:
    Every(double interval, Task task) : interval_(interval), task_(task) {}

    void start(Node&) override { elapsed_ = 0; }

    Leftover advance(double dt, const Run&) override {
        elapsed_ += dt;
        if (elapsed_ + kTimeSlack >= interval_) {
            // Keeps the beat but drops missed calls: with an interval of 1 and 3.4 seconds
            // elapsed, the task runs once and 0.4 stays. The slack lets a call come a little
            // early, and max then keeps the rest from being negative. An interval of 0 runs once a
            // frame and must not reach fmod.
            elapsed_ = interval_ > 0 ? std::fmod(std::max(0.0, elapsed_ - interval_), interval_) : 0;
            task_();
        }
        return task_.isExpired() ? Leftover(0) : std::nullopt;
    }

    double getDuration() const override { return INFINITY; }

private:
    double interval_;
    Task task_;
    double elapsed_ = 0;
};

class Speed final : public SpeedAction {
public:
    Speed(const Ref<Action>& inner, double factor) : inner_(inner), factor_(factor) {}

    void setSpeed(double factor) override { factor_ = factor; }
    void start(Node& target) override { inner_->start(target); }

    Leftover advance(double dt, const Run& run) override {
        // Copied, because the inner action may call setSpeed while it advances, and the leftover
        // has to be divided by the factor that it was multiplied with. At factor 2 a frame of 0.1
        // gives the inner action 0.2; if 0.06 of that is left, 0.03 is returned. A factor of 0 or
        // less holds the action still.
        const double factor = factor_;
        const Leftover left = factor > 0 ? inner_->advance(dt * factor, run) : std::nullopt;
        return left ? Leftover(*left / factor) : std::nullopt;
    }

    double getDuration() const override { return factor_ > 0 ? inner_->getDuration() / factor_ : INFINITY; }
    bool moves() const override { return inner_->moves(); }

private:
    Ref<Action> inner_;
    double factor_;
};

// Turns elapsed time into a point on the curve and gives the inner action the difference from what
// it had before. The inner action needs a finite duration, since the curve is read at elapsed_ /
// seconds.
class Eased final : public Action {
public:
    Eased(const Ref<Action>& inner, Easing easing) : inner_(inner), easing_(easing) {}

    void start(Node& target) override {
        elapsed_ = given_ = 0;
        innerOver_ = false;
        inner_->start(target);
    }

    Leftover advance(double dt, const Run& run) override {
        const double seconds = getDuration();
        elapsed_ += dt;
        const bool over = elapsed_ + kTimeSlack >= seconds;
        // Halfway through 2 seconds, a curve value of 0.25 makes 0.5 due. max keeps the steps from
        // being negative where a curve dips. The last frame gives the full time plus the slack, so
        // that rounding does not keep the inner action from ending. A duration of 0 is over at
        // once and so never divides.
        const double due = over ? seconds + kTimeSlack : std::max(given_, seconds * easing_(elapsed_ / seconds));
        if (!innerOver_) innerOver_ = inner_->advance(due - given_, run).has_value();
        given_ = due;
        return over ? Leftover(std::max(0.0, elapsed_ - seconds)) : std::nullopt;
    }

    double getDuration() const override { return inner_->getDuration(); }
    bool moves() const override { return inner_->moves(); }

private:
    Ref<Action> inner_;
    Easing easing_;
    double elapsed_ = 0;
    double given_ = 0;
    bool innerOver_ = false;
};

// Holds its target weakly. moves() keeps its default of false, because the node carried is not the
// one that this action runs on.
class Targeted final : public Action {
public:
    Targeted(Node& target, const Ref<Action>& inner) : target_(target), inner_(inner) {}

    void start(Node&) override {
        if (target_) inner_->start(*target_);
    }
    // Without its target the action is over and passes the whole frame on, so a sequence around it
    // continues. `run` is still that of the node which runs this action, not of the target.
    Leftover advance(double dt, const Run& run) override { return target_ ? inner_->advance(dt, run) : dt; }
    double getDuration() const override { return inner_->getDuration(); }

private:
    Weak<Node> target_;
    Ref<Action> inner_;
};

}  // namespace

namespace act {

Ref<Action> sequence(Actions actions) {
    return make<Sequence>(std::move(actions));
}
Ref<Action> spawn(Actions actions) {
    return make<Spawn>(actions);
}
Ref<Action> repeat(const Ref<Action>& action, int times) {
    // A negative count is taken as 0, which ends without playing a round.
    return make<Repeat>(action, std::max(times, 0));
}
Ref<Action> repeatForever(const Ref<Action>& action) {
    return make<Repeat>(action, INFINITY);
}
Ref<Action> every(double interval, Task task) {
    return make<Every>(interval, task);
}
Ref<SpeedAction> speed(const Ref<Action>& action, double factor) {
    return make<Speed>(action, factor);
}
Ref<Action> eased(const Ref<Action>& action, Easing easing) {
    return make<Eased>(action, easing);
}
Ref<Action> on(Node& target, const Ref<Action>& action) {
    return make<Targeted>(target, action);
}

// Marks the action itself and returns the same handle; there is no wrapper, so a second tag
// replaces the first.
Ref<Action> tagged(int tag, const Ref<Action>& action) {
    action->setTag(tag);
    return action;
}

}  // namespace act
