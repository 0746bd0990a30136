#include "util/effect_utils/effects/SequenceEffect.h"

void SequenceEffect::insertEffect(const Ref<BaseEffect>& effect, size_t index) {
    effects_.insert(effects_.begin() + ptrdiff_t(std::min(index, effects_.size())), effect);
}

void SequenceEffect::runFrom(size_t index) {
    if (destroyed_) return;
    if (index == effects_.size()) return end();
    BaseEffect& effect = *effects_[index];
    effect.next_ = {this, [this, index] { runFrom(index + 1); }};
    effect.run();
}
