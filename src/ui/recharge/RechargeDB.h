#pragma once

#include <cstdint>

/// What the player has bought of one type of product.
struct ProductState {
    int type = 0;
    int state = 3;
    /// When its term ends; -1 if it was never bought.
    int64_t time = -1;
    int times = 0;
};

/// What the server has said about payments and VIP gifts.
class RechargeDB {
public:
    bool rcgEnabled() const;
    ProductState getDataByType(int type) const;
    /// What the player has paid in all.
    int64_t getTotalRcg() const;
};
