#pragma once

#include "ui/chat/FriendDB.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// The player's friends: managing them, blessing them, and collecting their blessings.
class FriendUI : public UIer {
public:
    enum class Tab { MANAGE = 1, INTERACTION = 2, BLESS = 4 };

    FriendUI(BaseCom* ctrler, Tab tab);
    void refresh() override;

private:
    void showButtons();
    void fillFriend(Node& row, const FriendRecord& record);
    void fillConversation(Node& row, const FriendRecord& record);
    void fillManageRow(Node& row, const FriendRecord& record);
    void fillInteractionRow(Node& row, const FriendRecord& record);
    void fillBlessRow(Node& row, const FriendRecord& record);
    void showBlessings();
    void collect(Node& row, int64_t uid);
    void toggleDeleting();

    Tab tab_;
    bool deleting_ = false;
    /// A single collection changes its own row, and spares the list the refresh that follows.
    bool skipsRefresh_ = false;
    ScrollViewListControlorV<FriendRecord> manageList_, interactionList_;
};
