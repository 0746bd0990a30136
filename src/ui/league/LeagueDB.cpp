#include "ui/league/LeagueDB.h"

GAME_MODULE(LeagueDB)
