#pragma once

#include "util/effect_utils/effects/CompositeEffect.h"

/// Runs each of its effects when the one before has ended, and ends after the last.
class SequenceEffect : public CompositeEffect {
public:
    using CompositeEffect::CompositeEffect;

    /// Before the run. The index counts from 0; one beyond the end appends.
    void insertEffect(const Ref<BaseEffect>& effect, size_t index);

protected:
    void execute() override { runFrom(0); }

private:
    void runFrom(size_t index);
};
