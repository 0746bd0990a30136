#pragma once

#include "lib/BaseCom.h"
#include "types/ShopType.h"

/// Buys in the shops and opens their views.
class ShopCom : public BaseCom {
public:
    void openShopUI(E_SHOP_TYPE page);
    void openComShopUI(E_SHOP_TYPE page);
    void reqShopData(Task done = {});
};
