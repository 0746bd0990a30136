#include "data/AttrCom.h"

GAME_MODULE(AttrCom)
