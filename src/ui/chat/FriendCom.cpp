#include "ui/chat/FriendCom.h"

GAME_MODULE(FriendCom)

void FriendCom::openFriendUI(int /*tab*/) {
    notYetBuiltOpener("FriendCom::openFriendUI");
}

void FriendCom::addToFriendlist(int64_t /*uid*/, Task /*onDone*/) {
    notYetBuiltOpener("FriendCom::addToFriendlist");
}

void FriendCom::reqToDeleteFriend(int64_t /*uid*/, Task /*onDone*/) {
    notYetBuiltOpener("FriendCom::reqToDeleteFriend");
}

void FriendCom::reqFriendList(Task done) {
    notYetBuilt("FriendCom::reqFriendList");
    done();
}
