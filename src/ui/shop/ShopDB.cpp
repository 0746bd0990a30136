#include "ui/shop/ShopDB.h"

GAME_MODULE(ShopDB)
