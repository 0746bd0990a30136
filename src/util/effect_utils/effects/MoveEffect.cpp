#include "util/effect_utils/effects/MoveEffect.h"

#include "Game.h"

void MoveEffect::execute() {
    preTime_ = deltaStep_ = perFrameDeltaStep_ = 0;
    initView();
    scheduleUpdate();
}

void MoveEffect::update(double dt) {
    updateData(dt);
    handleEvent();
    // Whoever heard the event may have closed the view.
    if (isOrphaned()) return destroy();
    updateView();
    const bool timeIsUp = getDuration() > 0 && time_ + kTimeSlack >= getDuration();
    if (!timeIsUp && time_ < comp_.getVertList().back().time) return;
    endView();
    end();
}

void MoveEffect::updateData(double dt) {
    preTime_ = std::exchange(time_, time_ + dt);
    perFrameDeltaStep_ = comp_.getStep(time_) - deltaStep_;
    deltaStep_ += perFrameDeltaStep_;
}

void MoveEffect::handleEvent() {
    AccelerationChange change{comp_.getAcceleration(preTime_), comp_.getAcceleration(time_), AccelerationState::Other,
                              this};
    if (change.preAccel == change.curAccel) return;
    if (change.preAccel > 0 && change.curAccel == 0) change.state = AccelerationState::PositiveToZero;
    if (change.preAccel == 0 && change.curAccel < 0) change.state = AccelerationState::ZeroToNegative;
    Game.dispatchCustomEvent(GlobalEvent::ACCELERATION_CHANGE_EVENT, change);
}
