#include "ui/lingshan/LingShanCom.h"

GAME_MODULE(LingShanCom)
