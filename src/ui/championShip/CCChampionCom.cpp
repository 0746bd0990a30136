#include "ui/championShip/CCChampionCom.h"

GAME_MODULE(CCChampionCom)
