#include "ui/wards/WardsDB.h"

GAME_MODULE(WardsDB)
