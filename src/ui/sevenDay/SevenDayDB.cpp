#include "ui/sevenDay/SevenDayDB.h"

GAME_MODULE(SevenDayDB)
