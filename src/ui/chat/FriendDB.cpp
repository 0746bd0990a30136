#include "ui/chat/FriendDB.h"

GAME_MODULE(FriendDB)

int FriendDB::getFriendRedNum() const {
    notYetBuilt("FriendDB::getFriendRedNum");
    return 0;
}
