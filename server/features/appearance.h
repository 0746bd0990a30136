#pragma once

#include "server/Player.h"
#include "types/CommType.h"

namespace server {

/// The worn row of `RoleResConfig` of that kind; 0 for none.
int wornAppearance(const Player& player, E_ROLE_SHAPE_TYPE kind);
bool ownsAppearance(Player& player, int id);

/// Gives it for good, or for so many seconds, which add to those that it has left.
void giveAppearance(Player& player, int id, std::optional<int64_t> seconds = {});
/// Refuses unless the player owns it.
void wearAppearance(Player& player, int id);

}  // namespace server
