#pragma once

#include <cstdint>

namespace server {

/// Announced when goods of the fixed shops have been bought, so that the feature whose attempts they sell can grant
/// them: the goods of page 0 carry no item.
struct ShopGoodsBought {
    int goodsId = 0;
    int64_t count = 0;
};

}  // namespace server
