#include "ui/chat/FriendCom.h"

GAME_MODULE(FriendCom)
