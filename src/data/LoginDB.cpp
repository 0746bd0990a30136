#include "data/LoginDB.h"

GAME_MODULE(LoginDB)
