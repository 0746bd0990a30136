#include "ui/mainhall/CCJuLingTaiCom.h"

GAME_MODULE(CCJuLingTaiCom)
