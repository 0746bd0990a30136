#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/core/Services.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeExtras.h"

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

// A frame reads the list of animated nodes, one pointer each, and of each node the one line that holds its timing.
// Most animated nodes share their ancestors, so an ancestor's effective time scale is worked out once a pass, from
// its parent's, and kept in a small table whose slots carry the number of the pass that filled them. A change that a
// node's action makes to the time of others reaches them by the next frame. A node that only owes its time, such as a
// figure that nobody hears, has it added in that line, and is not called. The list is packed as it is walked:
// nodes that stopped animating leave it, and those that woke during the pass follow the ones that stay.
void Scheduler::updateNodes(double dt, size_t count) {
    if (passScales_.empty()) passScales_.resize(kPassScaleSlots);
    const uint64_t pass = ++lastPass_;
    const auto ownScale = [](const Node& node) {
        return node.paused_ ? 0.0 : node.timeScaled_ ? node.extras_->timeScale : 1.0;
    };
    const auto scaleOf = [&](const Node& node, const auto& self) -> double {
        const uintptr_t key = reinterpret_cast<uintptr_t>(&node) >> 6;
        PassScale& slot = passScales_[(key * 0x9E3779B97F4A7C15u >> 40) & (kPassScaleSlots - 1)];
        if (slot.pass == pass && slot.node == &node) return slot.scale;
        double scale = ownScale(node);
        if (node.clock_) {
            scale *= node.clock_->getRate();
        } else if (!node.ownClock_ && node.parent_) {
            scale *= self(*node.parent_, self);
        }
        slot = {&node, scale, pass};
        return scale;
    };
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (Node* node = animatedNodes_[i]; node && node->running_) {
            double scale = ownScale(*node);
            if (node->clock_) {
                scale *= node->clock_->getRate();
            } else if (!node->ownClock_ && node->parent_ && scale > 0) {
                scale *= scaleOf(*node->parent_, scaleOf);
            }
            if (scale > 0 && node->owesTime_ && node->animating_ && node->actions_.empty() && !node->updating_) {
                node->owedTime_ += dt * scale;
            } else if (scale > 0) {
                node->advance(dt * scale);
            }
        }
        // The node's actions may have made it leave the stage, or made others leave it.
        // A slot left behind is emptied, so that the node's next `forget` finds its one true entry.
        Node* node = std::exchange(animatedNodes_[i], nullptr);
        if (node && node->staysAnimated()) animatedNodes_[kept++] = node;
    }
    const auto woken = animatedNodes_.begin() + std::ptrdiff_t(count);
    animatedNodes_.erase(std::copy(woken, animatedNodes_.end(), animatedNodes_.begin() + std::ptrdiff_t(kept)),
                         animatedNodes_.end());
}

void Scheduler::forget(const Node& node) {
    const auto found = std::ranges::find(animatedNodes_, &node);
    if (found != animatedNodes_.end()) *found = nullptr;
}
