#pragma once

#include "util/effect_utils/effects/CompositeEffect.h"

/// Runs all of its effects at once. It never ends by itself, so its own callbacks never run.
class ParallelEffect : public CompositeEffect {
public:
    using CompositeEffect::CompositeEffect;

    /// Before the run.
    void addEffect(const Ref<BaseEffect>& effect) { effects_.push_back(effect); }

protected:
    void execute() override {
        for (const Ref<BaseEffect>& effect : effects_) effect->run();
    }
};
