/*
 * Lists the blocked players held by `Game.friendDB`, each with a button that lifts the block. The
 * button only sends the change; the list is read anew when `FriendUpdate` arrives.
 */
#include "ui/chat/BlockListUI.h"

#include "Game.h"
#include "ui/chat/FriendCom.h"
#include "ui/friend/player_rows.h"

BlockListUI::BlockListUI(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/chat/blockListUI", ViewType::partScr);
    players_.attach(at("scvPlayers"), {at("row"), 6}, {this, &BlockListUI::fillRow});
    refreshOn({cmd::FriendUpdate});
    refresh();
}

void BlockListUI::refresh() {
    players_.setDataList(Game.friendDB->getBlockList());
    at("panEmpty").setVisible(players_.getDataList().empty());
}

void BlockListUI::fillRow(Node& row, const FriendRecord& record) {
    showPlayerWithPresence(row, headOfEntry(record), record.is_online);
    // The id is copied, as the record may be gone when the click comes.
    onClick(row.at("btnRemove"), [uid = record.player_id] { Game.friendCom->addToBlocklist(uid, false); });
}
