#include "ui/rank/RankCom.h"

GAME_MODULE(RankCom)
