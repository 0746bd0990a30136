#include "ui/wards/TavernDB.h"

GAME_MODULE(TavernDB)
