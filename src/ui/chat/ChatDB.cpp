#include "ui/chat/ChatDB.h"

GAME_MODULE(ChatDB)
