#include "ui/slg/SlgBaseCom.h"

GAME_MODULE(SlgBaseCom)
