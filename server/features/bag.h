#pragma once

// Items are counted, granted and charged through the wallet: `p.holds(AttrTriple::item(tid))`.

#include "protocol/item.h"
#include "server/Player.h"

namespace server {

/// By stack id.
const std::map<int64_t, ItemRecord>& stacksOf(const Player& player);

/// Gives items in a stack of their own, which can be neither used nor spent before that time.
void giveLockedItems(Player& player, int tid, int64_t count, int64_t usableFrom);

/// Announced when used items have been charged and their `effect_param` granted. A feature that gives an item another
/// effect applies it, or refuses, and sets `tookEffect`; the use of an item without any effect is refused.
struct ItemUsed {
    int tid;
    int64_t count;
    bool& tookEffect;
};

}  // namespace server
