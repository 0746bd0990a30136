#pragma once

#include <cstdint>

#include "protocol/shop.h"
#include "server/Player.h"

namespace server {

/// A mystery shop's goods on offer, the grades chosen and the paid refreshes of the day.
struct SteryDeal {
    std::vector<SteryShopEntry> entries;
    std::vector<int> select;
    int tdy_used = 0;
    FIELDS(entries, select, tdy_used)
};

/// The mystery shops by kind: 0 the common shop, 1 the talisman shop.
struct MysteryShops {
    std::map<int, SteryDeal> deals;
    int64_t day = 0;
    FIELDS(deals, day)
};

/// Announced when goods of the fixed shops have been bought, so that the feature whose attempts they sell can grant
/// them: the goods of page 0 carry no item.
struct ShopGoodsBought {
    int goodsId = 0;
    int64_t count = 0;
};

}  // namespace server
