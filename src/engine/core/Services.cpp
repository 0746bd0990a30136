/*
 * Keeps a destroy function for each service made and runs them newest first, destroying released
 * objects before the first and after each.
 */
#include "engine/core/Services.h"

#include <vector>

#include "engine/core/Ref.h"

namespace {
std::vector<void (*)()> destructors;
}

void detail::atServiceShutdown(void (*destroy)()) {
    destructors.push_back(destroy);
}

void shutDownServices() {
    for (RefCounted::destroyReleased(); !destructors.empty(); RefCounted::destroyReleased()) {
        const auto destroy = destructors.back();
        destructors.pop_back();
        destroy();
    }
}
