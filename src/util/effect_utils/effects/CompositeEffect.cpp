#include "util/effect_utils/effects/CompositeEffect.h"

#include <algorithm>

void CompositeEffect::pause() {
    BaseEffect::pause();
    for (const Ref<BaseEffect>& effect : effects_) {
        if (effect->getState() == EffectState::Running) effect->pause();
    }
}

void CompositeEffect::resume() {
    BaseEffect::resume();
    for (const Ref<BaseEffect>& effect : effects_) effect->resume();
}

void CompositeEffect::destroy() {
    for (const Ref<BaseEffect>& effect : effects_) effect->destroy();
    BaseEffect::destroy();
}

bool CompositeEffect::isOrphaned() const {
    const auto isLeftAlone = [](const Ref<BaseEffect>& effect) { return effect->isOrphaned(); };
    return !effects_.empty() && std::ranges::all_of(effects_, isLeftAlone);
}
