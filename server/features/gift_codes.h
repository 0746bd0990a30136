#pragma once

#include "server/World.h"

namespace server {

/// The gift codes that a player has redeemed, by the web API or in the game.
struct RedeemedGifts {
    std::set<int> codes;
    FIELDS(codes)
};

/// Grants the code's rewards once a player. Empty on success, else why not.
std::string redeemGiftCode(Player& player, std::string_view code);

}  // namespace server
