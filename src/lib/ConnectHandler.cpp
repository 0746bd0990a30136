#include "lib/ConnectHandler.h"

GAME_MODULE(ConnectHandler)
