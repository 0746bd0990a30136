#include "util/HttpCom.h"

GAME_MODULE(HttpCom)
