#pragma once

#include "util/effect_utils/effects/BaseEffect.h"

namespace GlobalEvent {
/// Carries an `AccelerationChange`.
inline constexpr std::string_view ACCELERATION_CHANGE_EVENT = "ACCELERATION_CHANGE_EVENT";
}  // namespace GlobalEvent

/// A motion has entered another phase. `WillStop` comes without accelerations.
struct AccelerationChange {
    double preAccel = 0;
    double curAccel = 0;
    AccelerationState state = AccelerationState::Other;
    Weak<BaseEffect> sender;
};

/// Drives one quantity along a velocity curve, which a subclass sets in `init` and shows in the view hooks.
class MoveEffect : public BaseEffect {
public:
    using BaseEffect::BaseEffect;

    /// Both are known once the effect has started.
    const VeloTimeModel& getCurve() const { return comp_; }
    double getTotalStep() const { return comp_.getVertList().empty() ? 0 : comp_.getVertList().back().step; }

protected:
    virtual void initView() = 0;
    /// After every frame's step.
    virtual void updateView() = 0;
    /// After the last frame's step, before the callbacks.
    virtual void endView() {}

    void execute() override;
    void update(double dt) override;

    VeloTimeModel comp_;
    double preTime_ = 0;
    /// The distance covered so far, and in the last frame.
    double deltaStep_ = 0;
    double perFrameDeltaStep_ = 0;

private:
    void updateData(double dt);
    void handleEvent();
};
