#include "ui/chat/FriendDB.h"

GAME_MODULE(FriendDB)
