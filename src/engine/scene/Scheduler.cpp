#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/core/Services.h"
#include "engine/scene/Node.h"

Scheduler& scheduler() {
    return service<Scheduler>();
}

TimerId Scheduler::schedule(Tick tick, double interval) {
    timers_.push_back({++lastNumber_, tick, interval, true});
    return {lastNumber_};
}

TimerId Scheduler::scheduleOnce(Task task, double delay) {
    timers_.push_back({++lastNumber_, task, delay, false});
    return {lastNumber_};
}

void Scheduler::unschedule(TimerId& timer) {
    const auto found = std::ranges::find(timers_, std::exchange(timer, {}).number, &Timer::number);
    if (found != timers_.end()) found->tick = nullptr;
}

void Scheduler::unscheduleAllOf(const Owner& owner) {
    for (Timer& timer : timers_) {
        if (timer.tick.ownerToken() == owner.lifeToken()) timer.tick = nullptr;
    }
}

bool Scheduler::isScheduled(TimerId timer) const {
    const auto found = std::ranges::find(timers_, timer.number, &Timer::number);
    return found != timers_.end() && found->tick;
}

void Scheduler::setPaused(TimerId timer, bool paused) {
    const auto found = std::ranges::find(timers_, timer.number, &Timer::number);
    if (found != timers_.end()) found->paused = paused;
}

size_t Scheduler::timerCount() const {
    return std::ranges::count_if(timers_, [](const Timer& timer) { return bool(timer.tick); });
}

void Scheduler::update(double frameSeconds) {
    const double dt = frameSeconds * timeScale_;
    const size_t nodeCount = animatedNodes_.size();
    updateTimers(dt, timers_.size());
    updateNodes(dt, nodeCount);
}

void Scheduler::updateTimers(double dt, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        Timer& timer = timers_[i];
        if (timer.paused) continue;
        timer.elapsed += dt;
        if (timer.elapsed + kTimeSlack < timer.interval) continue;
        const Tick tick = timer.repeats ? timer.tick : timer.tick.take();
        tick(std::exchange(timer.elapsed, 0));
    }
    std::erase_if(timers_, [](const Timer& timer) { return !timer.tick; });
}

void Scheduler::updateNodes(double dt, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (Node* node = animatedNodes_[i].get()) node->advance(dt);
    }
    std::erase_if(animatedNodes_, [](const Weak<Node>& node) { return !node || !node->staysAnimated(); });
}

void Scheduler::forget(const Node& node) {
    const auto found = std::ranges::find(animatedNodes_, &node, &Weak<Node>::get);
    if (found != animatedNodes_.end()) found->reset();
}
