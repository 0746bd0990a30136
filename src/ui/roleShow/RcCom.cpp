#include "ui/roleShow/RcCom.h"

GAME_MODULE(RcCom)
