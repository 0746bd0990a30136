#include "ui/ghostDup/GhostDupCom.h"

GAME_MODULE(GhostDupCom)
