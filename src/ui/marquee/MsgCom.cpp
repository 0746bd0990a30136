#include "ui/marquee/MsgCom.h"

GAME_MODULE(MsgCom)
