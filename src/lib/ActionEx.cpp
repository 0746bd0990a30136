#include "lib/ActionEx.h"

GAME_MODULE(ActionEx)
