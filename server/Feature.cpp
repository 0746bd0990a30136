/*
 * Keeps a feature's hooks and listeners apart by moment and event type: each call scans the whole
 * container and runs the matches in the order they were added.
 */
#include "server/Feature.h"

namespace server {

void Feature::onSeed(Profile profile, PlayerHook hook) {
    // Captures both by value, as the stored hook runs after this call has returned.
    onSeed([profile, hook](Player& player) {
        if (player.profile() == profile) hook(player);
    });
}

void Feature::run(Hook hook, Player& player) const {
    for (const auto& [moment, act] : playerHooks_) {
        if (moment == hook) act(player);
    }
}

void Feature::run(Hook hook, World& world) const {
    for (const auto& [moment, act] : worldHooks_) {
        if (moment == hook) act(world);
    }
}

void Feature::hear(Player& player, const std::type_info& type, const void* event) const {
    for (const Listener& listener : listeners_) {
        if (*listener.type != type) continue;
        // An empty `hear` marks a listener that only reads.
        listener.hear ? listener.hear(player, event) : listener.read(player, event);
    }
}

void Feature::hear(const Player& player, const std::type_info& type, const void* event) const {
    for (const Listener& listener : listeners_) {
        if (*listener.type == type) listener.read(player, event);
    }
}

}  // namespace server
