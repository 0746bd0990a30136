#include "ui/debugger/DebugCom.h"

GAME_MODULE(DebugCom)
