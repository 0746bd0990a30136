#pragma once

// The equipment bag, for the features that bring pieces into it.

#include <cstdint>

#include "server/Player.h"

namespace server {

/// The slots of the player's equipment bag that no piece takes.
int64_t freeEquipmentSlots(const Player& p);

}  // namespace server
