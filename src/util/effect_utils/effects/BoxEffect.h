#pragma once

#include "util/effect_utils/effects/BaseEffect.h"

/// An effect with no work of its own: once run, it stays `Running`.
class BoxEffect : public BaseEffect {
public:
    using BaseEffect::BaseEffect;
};
