#include "ui/mainhall/HallCom.h"

GAME_MODULE(HallCom)
