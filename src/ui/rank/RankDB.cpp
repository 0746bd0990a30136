#include "ui/rank/RankDB.h"

GAME_MODULE(RankDB)
