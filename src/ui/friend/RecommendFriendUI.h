/*
 * Keeps the suggested players in a scrolling list; refresh() redraws the rows it already has and
 * does not ask the server for new ones.
 */
#pragma once

#include "protocol/friend.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// Players whom the server suggests as friends.
class RecommendFriendUI : public UIer {
public:
    RecommendFriendUI(BaseCom* ctrler, const s2c_friend_recommend& reply);
    void refresh() override { players_.refresh(); }

private:
    void showPlayers(const s2c_friend_recommend& reply);
    void fillRow(Node& row, const RecommendedPlayer& player);
    void askForOthers();

    ScrollViewListControlorV<RecommendedPlayer> players_;
};
