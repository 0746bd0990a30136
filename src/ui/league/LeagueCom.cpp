#include "ui/league/LeagueCom.h"

GAME_MODULE(LeagueCom)
