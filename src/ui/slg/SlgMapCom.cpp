#include "ui/slg/SlgMapCom.h"

GAME_MODULE(SlgMapCom)
