#include "ui/shop/ShopDB.h"

GAME_MODULE(ShopDB)

bool ShopDB::getCheckRandomRed() const {
    notYetBuilt("ShopDB::getCheckRandomRed");
    return false;
}

std::optional<ShopItemData> ShopDB::getShopItemDataById(int /*id*/) const {
    notYetBuilt("ShopDB::getShopItemDataById");
    return {};
}

bool ShopDB::isShow(const ShopItemData& /*goods*/) const {
    notYetBuilt("ShopDB::isShow");
    return false;
}
