#include "ui/sevenDay/SevenDayCom.h"

GAME_MODULE(SevenDayCom)
