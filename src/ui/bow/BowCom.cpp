#include "ui/bow/BowCom.h"

GAME_MODULE(BowCom)
