#pragma once

#include "util/effect_utils/effects/MoveEffect.h"

/// Spins a wheel clockwise and brakes it onto a target angle. Takes `DialArgs`, and may be run again.
class Dial : public MoveEffect {
public:
    using MoveEffect::MoveEffect;

protected:
    void init() override;
    void initView() override { node().setRotation(args<DialArgs>().from); }
    void updateView() override { node().setRotation(args<DialArgs>().from + deltaStep_); }
    void endView() override { node().setRotation(args<DialArgs>().to); }

private:
    double createTotalStep() const;
    /// Gives the open segment the length at which the curve covers that angle.
    void patchVertList(double totalStep);
};
