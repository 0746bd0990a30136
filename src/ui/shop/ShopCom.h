#pragma once

#include "lib/BaseCom.h"
#include "types/ShopType.h"

class Node;
struct ShopItemData;

/// Buys in the shops and opens their views.
class ShopCom : public BaseCom {
public:
    void openShopUI(E_SHOP_TYPE page);
    void openComShopUI(E_SHOP_TYPE page);
    void reqShopData(Task done = {});
    /// Fills "cell", "labName", "labDesc", "price" and "labLimit", and binds "btnBuy".
    void decorateShopItem(Node& row, const ShopItemData& goods, Task bought = {});
};
