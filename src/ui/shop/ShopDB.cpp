#include "ui/shop/ShopDB.h"

GAME_MODULE(ShopDB)

bool ShopDB::getCheckRandomRed() const {
    notYetBuilt("ShopDB::getCheckRandomRed");
    return false;
}
