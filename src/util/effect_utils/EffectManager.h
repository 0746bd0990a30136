#pragma once

#include <map>

#include "lib/BaseCom.h"
#include "util/effect_utils/effects/BaseEffect.h"

/// Makes an effect of one class.
using EffectClass = Ref<BaseEffect> (*)(EffectUnit unit, EffectArgs args, Task done);

template <class Effect>
Ref<BaseEffect> newEffect(EffectUnit unit, EffectArgs args, Task done) {
    return make<Effect>(std::move(unit), std::move(args), done);
}

/// Knows the scripted effects by name, and keeps those that are under way alive.
class EffectManager : public BaseCom {
public:
    EffectManager();

    /// Null for an unknown name.
    EffectClass getEffectByName(std::string_view name) const;
    /// `addEffect("Dial", newEffect<Dial>)`; it replaces an earlier class of that name.
    void addEffect(const std::string& name, EffectClass effectClass) { effectList_[name] = effectClass; }
    void removeEffect(const std::string& name) { effectList_.erase(name); }

private:
    friend class BaseEffect;

    void keep(BaseEffect& effect);
    void letGo(BaseEffect& effect);

    std::map<std::string, EffectClass, std::less<>> effectList_;
    std::vector<Ref<BaseEffect>> underWay_;
};

/// Makes the named effect, without running it, and keeps it for as long as `host` exists. Throws for an unknown name.
BaseEffect& createEffect(Node& host, std::string_view name, EffectUnit unit, EffectArgs args = {}, Task done = {});
