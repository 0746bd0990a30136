#include "ui/ghostDup/GhostDupDB.h"

GAME_MODULE(GhostDupDB)
