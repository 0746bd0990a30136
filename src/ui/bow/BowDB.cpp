#include "ui/bow/BowDB.h"

GAME_MODULE(BowDB)
