#include "ui/wards/TavernCom.h"

GAME_MODULE(TavernCom)
