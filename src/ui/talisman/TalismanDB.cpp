#include "ui/talisman/TalismanDB.h"

GAME_MODULE(TalismanDB)
