#include "ui/chat/ChatCom.h"

GAME_MODULE(ChatCom)
