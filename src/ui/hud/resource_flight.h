#pragma once

#include "ui/mainhall/CCBuilding.h"

/// Where the pieces of a gained home resource come from.
struct ResourceFlight {
    /// In world coordinates.
    Vec2 bePos = {};
    double fFlyTime = 1;
    bool isFromBuilding = false;
    /// The drops that lie at the building fly themselves, in place of copies of the icon.
    std::optional<std::vector<ResourceDrop>> drops = {};
};

/// Scatters the pieces inside `parent` and flies them to the panel's "imgIcon", where the last one shows the amount
/// in a copy of its "txt" or "labNum". Everything removes itself.
void flyResource(const ResourceFlight& flight, int64_t amount, Node& parent, Node& panel);
