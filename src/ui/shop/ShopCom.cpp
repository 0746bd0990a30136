#include "ui/shop/ShopCom.h"

GAME_MODULE(ShopCom)
