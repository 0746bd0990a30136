/*
 * Declares a view that keeps its own list of blocked players' records and replaces it whole on
 * each `refresh`.
 */
#pragma once

#include "ui/chat/FriendDB.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// The players whom the player has blocked.
class BlockListUI : public UIer {
public:
    explicit BlockListUI(BaseCom* ctrler);
    void refresh() override;

private:
    void fillRow(Node& row, const FriendRecord& record);

    ScrollViewListControlorV<FriendRecord> players_;
};
