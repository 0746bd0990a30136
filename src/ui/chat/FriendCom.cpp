#include "ui/chat/FriendCom.h"

GAME_MODULE(FriendCom)

void FriendCom::openFriendUI(int /*tab*/) {
    notYetBuiltOpener("FriendCom::openFriendUI");
}
