/*
 * Maps names to factory functions and holds references to effects so that they outlive the calls
 * that made them. `createEffect` ties an effect to its host, while `keep` and `letGo`, called by
 * `BaseEffect`, hold it from `run` until it ends or is destroyed.
 */
#include "util/effect_utils/EffectManager.h"

#include "Game.h"
#include "util/effect_utils/effects/BoxEffect.h"
#include "util/effect_utils/effects/Dial.h"
#include "util/effect_utils/effects/ManyNode.h"
#include "util/effect_utils/effects/NodeAction.h"
#include "util/effect_utils/effects/ScrollEffect.h"

GAME_MODULE(EffectManager)

namespace {

// Nothing is taken out when an effect ends, so it can be run again while the host exists.
struct HostedEffects : Component {
    using Component::Component;
    std::vector<Ref<BaseEffect>> effects;
};

}  // namespace

EffectManager::EffectManager()
    : effectList_{{"BoxEffect", newEffect<BoxEffect>},
                  {"Dial", newEffect<Dial>},
                  {"ManyNode", newEffect<ManyNode>},
                  {"NodeAction", newEffect<NodeAction>},
                  {"ScrollEffect", newEffect<ScrollEffect>}} {}

EffectClass EffectManager::getEffectByName(std::string_view name) const {
    const auto found = effectList_.find(name);
    return found == effectList_.end() ? nullptr : found->second;
}

// An effect whose nodes have gone may never end, so each newcomer clears those away.
void EffectManager::keep(BaseEffect& effect) {
    // Taken before the erasure, as the list may hold the last other reference to this effect.
    const Ref<BaseEffect> kept = effect;
    std::erase_if(underWay_, [&](const Ref<BaseEffect>& other) { return other == kept || other->isOrphaned(); });
    underWay_.push_back(kept);
}

// This may delete the effect, so a caller that goes on using it must hold a reference.
void EffectManager::letGo(BaseEffect& effect) {
    std::erase_if(underWay_, [&](const Ref<BaseEffect>& other) { return other.get() == &effect; });
}

BaseEffect& createEffect(Node& host, std::string_view name, EffectUnit unit, EffectArgs args, Task done) {
    const EffectClass create = Game.effectManager->getEffectByName(name);
    if (!create) fail("there is no effect named %s", name);
    return *host.component<HostedEffects>().effects.emplace_back(create(std::move(unit), std::move(args), done));
}
