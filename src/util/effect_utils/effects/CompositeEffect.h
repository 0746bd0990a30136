#pragma once

#include "util/effect_utils/effects/BaseEffect.h"

/// An effect made of others, to which it passes on pausing, resuming and destroying.
class CompositeEffect : public BaseEffect {
public:
    using Members = std::vector<Ref<BaseEffect>>;

    explicit CompositeEffect(Members effects = {}) : effects_(std::move(effects)) {}

    void pause() override;
    void resume() override;
    void destroy() override;
    bool isOrphaned() const override;

protected:
    Members effects_;
};
