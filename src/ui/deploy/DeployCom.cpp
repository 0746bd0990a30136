#include "ui/deploy/DeployCom.h"

GAME_MODULE(DeployCom)
