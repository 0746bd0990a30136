#include "lib/NetworkManager.h"

GAME_MODULE(NetworkManager)
