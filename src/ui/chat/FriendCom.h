#pragma once

#include "lib/BaseCom.h"

/// Asks the server about friends, and opens their views.
class FriendCom : public BaseCom {
public:
    void openFriendUI(int tab = 0);
    void addToFriendlist(int64_t uid, Task onDone = {});
    void reqToDeleteFriend(int64_t uid, Task onDone = {});
    void reqFriendList(Task done = {});
};
