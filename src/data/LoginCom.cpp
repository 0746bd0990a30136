#include "data/LoginCom.h"

GAME_MODULE(LoginCom)
