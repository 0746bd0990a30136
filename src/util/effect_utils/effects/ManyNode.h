#pragma once

#include "util/effect_utils/effects/BaseEffect.h"

/// Scatters a group of nodes to random places in an area, each at its own time. Takes `ManyNodeArgs`.
class ManyNode : public BaseEffect {
public:
    using BaseEffect::BaseEffect;

protected:
    void execute() override;
};
