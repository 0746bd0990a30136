#include "ui/shop/ShopCom.h"

GAME_MODULE(ShopCom)

void ShopCom::openShopUI(E_SHOP_TYPE /*page*/) {
    notYetBuiltOpener("ShopCom::openShopUI");
}

void ShopCom::openComShopUI(E_SHOP_TYPE /*page*/) {
    notYetBuiltOpener("ShopCom::openComShopUI");
}

void ShopCom::reqShopData(Task done) {
    notYetBuilt("ShopCom::reqShopData");
    done();
}

void ShopCom::decorateShopItem(Node& /*row*/, const ShopItemData& /*goods*/, Task /*bought*/) {
    notYetBuilt("ShopCom::decorateShopItem");
}
