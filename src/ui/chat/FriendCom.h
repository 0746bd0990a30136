#pragma once

#include "lib/BaseCom.h"
#include "protocol/friend.h"

/// Asks the server about friends, and opens their views.
class FriendCom : public BaseCom {
public:
    FriendCom();

    void reqFriendList(Task done = {});
    void addToBlocklist(int64_t uid, bool block = false, Done done = {});
    void addToFriendlist(int64_t uid, Done done = {});
    void reqToDeleteFriend(int64_t uid, Done done = {});
    /// Asks the player first.
    void confirmDeleteFriend(int64_t uid);
    /// With 0, everyone.
    void reqToBlessFriend(int64_t uid, Done done = {});
    void reqToGetBlessFriend(int64_t uid, Done done = {});
    void reqToGetRecommendFriendList(Callback<void(const s2c_friend_recommend&)> done);
    /// Opens the card of the player with that name, if there is one.
    void reqToSearchPlayer(const std::string& name, Callback<void(const s2c_name_search&)> done = {});

    /// `tab` is a `FriendUI::Tab`; any other number opens the first.
    void openFriendUI(int tab = 0);
    void openRecommendFriendUI();
    void openBlockListUI();

private:
    /// Toasts `successKey`, if any, on success; then tells the caller and the views.
    void change(Command<CodeReply> command, const Payload& payload, std::string_view successKey, Done done);
    Done reloadingOnSuccess(Done done);
};
