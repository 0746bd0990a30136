#pragma once

#include "protocol/talisman.h"
#include "server/Player.h"

namespace server {

/// A player's talismans, by instance id.
struct TalismanVault {
    std::map<int64_t, TalismanWireRecord> talismans;
    /// Every template that the player has ever owned.
    std::set<int> owned;
    int capacity = 200;
    FIELDS(talismans, owned, capacity)
};

/// The player's own talisman of that instance id; null for one the player does not hold.
const TalismanWireRecord* findTalisman(const Player& player, int64_t id);

}  // namespace server
