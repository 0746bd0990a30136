// A node's actions and updates.
#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/scene/Clock.h"
#include "engine/scene/NodeExtras.h"
#include "engine/scene/Scheduler.h"

// The node's list holds the action, and the caller gets only a weak handle. An action added while
// advance walks the list first moves in the next pass.
Weak<Action> Node::runAction(const Ref<Action>& action) {
    action->start(*this);
    actions_.push_back(action);
    wake();
    return action;
}

Weak<Action> Node::runSeq(std::vector<Ref<Action>> actions) {
    return runAction(act::sequence(std::move(actions)));
}

// A stopped action only leaves a gap, since the list may be being walked.
void Node::stopAction(const Weak<Action>& action) {
    const auto found = std::ranges::find(actions_, action.get(), &Ref<Action>::get);
    if (found != actions_.end()) found->reset();
}

void Node::stopActionByTag(int tag) {
    stopAction(getActionByTag(tag));
}

void Node::stopAllActions() {
    for (Ref<Action>& action : actions_) action.reset();
}

Action* Node::getActionByTag(int tag) const {
    for (const Ref<Action>& action : actions_) {
        if (action && action->getTag() == tag) return action.get();
    }
    return nullptr;
}

// Leaves out the gaps of stopped actions, which stay in the list until advance erases them.
size_t Node::getNumberOfRunningActions() const {
    return actions_.size() - std::ranges::count(actions_, Ref<Action>());
}

bool Node::isBeingMoved() const {
    return std::ranges::any_of(actions_, [](const Ref<Action>& action) { return action && action->moves(); });
}

Weak<Action> Node::doSthDelay(Task task, double seconds) {
    return runSeq({act::delay(seconds), act::call(task)});
}

Weak<Action> Node::schedule(Task task, double interval) {
    return runAction(act::every(interval, task));
}

// A node has one update, so a second call replaces the first and restarts its interval. The call
// to extras() comes first because the lines below use `extras_` directly.
void Node::scheduleUpdate(Tick tick, double interval) {
    extras().update = tick;
    updating_ = true;
    extras_->updateInterval = interval;
    extras_->sinceUpdate = 0;
    wake();
}

void Node::unscheduleUpdate() {
    if (extras_) extras_->update = nullptr;
    updating_ = false;
}

bool Node::isUpdateScheduled() const {
    return updating_ && !extras_->update.isExpired();
}

void Node::setClock(const Ref<Clock>& clock) {
    // The extras own the clock, while `clock_` is a plain pointer for quick reading. Clearing the
    // clock of a node without extras creates none.
    if (clock || extras_) extras().clock = clock;
    clock_ = clock.get();
    if (clock) ownClock_ = false;
}

// Most nodes keep the scale of 1, which the scheduler then need not read.
void Node::setTimeScale(double scale) {
    if (scale != 1 || extras_) extras().timeScale = scale;
    timeScaled_ = scale != 1;
}

double Node::getTimeScale() const {
    return timeScaled_ ? extras_->timeScale : 1;
}

void Node::setAnimating(bool enabled) {
    animating_ = enabled;
    wake();
}

double Node::getEffectiveTimeScale() const {
    double scale = 1;
    // The climb ends after a node with a clock or `ownClock_`. A node of scale 2 under a parent of
    // scale 0.5 whose clock runs at 3 gets 3, whatever lies above.
    for (const Node* node = this; node; node = node->ownClock_ || node->clock_ ? nullptr : node->parent_) {
        scale *= node->paused_ ? 0 : node->getTimeScale();
        if (node->clock_) scale *= node->clock_->getRate();
    }
    return scale;
}

void Node::wake() {
    // `scheduled_` keeps the node from entering the scheduler's list twice.
    if (scheduled_ || !running_ || (actions_.empty() && !animating_ && !isUpdateScheduled())) return;
    scheduled_ = true;
    scheduler().animatedNodes_.push_back(this);
}

// The scheduler has applied the node's effective time scale to `dt`.
void Node::advance(double dt) {
    // The count is taken beforehand, so actions added meanwhile wait, and the walk stops once the
    // node leaves the stage.
    for (size_t i = 0, count = actions_.size(); i < count && running_; ++i) {
        if (!actions_[i]) continue;
        // Stays true if the call fails before assigning it, so a failing action is dropped.
        bool over = true;
        trap([&] { over = actions_[i].get()->advance(dt, {actions_, i}).has_value(); });
        if (over) actions_[i].reset();
    }
    std::erase(actions_, Ref<Action>());
    if (running_ && animating_) trap([&] { animate(dt); });
    if (!running_ || !updating_ || !isUpdateScheduled()) return;
    extras_->sinceUpdate += dt;
    // With an interval of 0.1 and frames of 0.04, the third frame calls the update with 0.12. The
    // sum restarts at 0, carrying nothing over.
    if (extras_->sinceUpdate + kTimeSlack >= extras_->updateInterval)
        extras_->update(std::exchange(extras_->sinceUpdate, 0));
}

bool Node::staysAnimated() {
    // Also stores the answer, so that a node dropped from the list can be added again by wake.
    return scheduled_ = running_ && (!actions_.empty() || animating_ || isUpdateScheduled());
}
