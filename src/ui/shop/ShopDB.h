#pragma once

#include "lib/BaseCom.h"

/// An entry of a shop.
struct ShopItemData {
    int id = 0;
    int tool_tid = 0;
    /// 0 for none.
    int64_t end_time = 0;
};

/// The shops' goods and what was bought of them.
class ShopDB : public BaseCom {
public:
    bool getCheckRandomRed() const;
    std::optional<ShopItemData> getShopItemDataById(int id) const;
    bool isShow(const ShopItemData& goods) const;
};
