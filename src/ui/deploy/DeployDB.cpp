#include "ui/deploy/DeployDB.h"

GAME_MODULE(DeployDB)
