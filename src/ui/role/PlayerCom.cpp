#include "ui/role/PlayerCom.h"

GAME_MODULE(PlayerCom)
