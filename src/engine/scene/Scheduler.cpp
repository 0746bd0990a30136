#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/core/Services.h"
#include "engine/scene/Clock.h"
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

// Most animated nodes share their ancestors, so each node's effective time scale is worked out once a pass, from
// its parent's, and kept in a table whose slots carry the number of the pass that filled them. A change that a node's
// action makes to the time of others reaches them by the next frame.
void Scheduler::updateNodes(double dt, size_t count) {
    size_t slots = 256;
    while (slots < 2 * count && slots < 8192) slots *= 2;
    if (passScales_.size() != slots) passScales_.assign(slots, {});
    const uint64_t pass = ++lastPass_;
    const auto scaleOf = [&](const Node& node, const auto& self) -> double {
        const uintptr_t key = reinterpret_cast<uintptr_t>(&node) >> 4;
        PassScale& slot = passScales_[(key * 0x9E3779B97F4A7C15u >> 40) & (passScales_.size() - 1)];
        if (slot.pass == pass && slot.node == &node) return slot.scale;
        double scale = node.paused_ ? 0 : node.timeScale_;
        if (node.clock_) {
            scale *= node.clock_->getRate();
        } else if (!node.ownClock_ && node.parent_) {
            scale *= self(*node.parent_, self);
        }
        slot = {&node, scale, pass};
        return scale;
    };
    for (size_t i = 0; i < count; ++i) {
        Node* node = animatedNodes_[i].get();
        if (!node || !node->running_) continue;
        if (const double scale = scaleOf(*node, scaleOf); scale > 0) node->advance(dt * scale);
    }
    std::erase_if(animatedNodes_, [](const Weak<Node>& node) { return !node || !node->staysAnimated(); });
}

void Scheduler::forget(const Node& node) {
    const auto found = std::ranges::find(animatedNodes_, &node, &Weak<Node>::get);
    if (found != animatedNodes_.end()) found->reset();
}
