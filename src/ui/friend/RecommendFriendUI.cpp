/*
 * Fills a partial-screen list from a recommendation reply and offers to add or delete each player
 * in it. Adding or deleting only sends the request; the buttons change when a friend event
 * refreshes the rows and fillRow() asks friendDB again. The confirm button fetches another batch,
 * which goes through the same showPlayers() as the first.
 */
#include "ui/friend/RecommendFriendUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "ui/chat/FriendCom.h"
#include "ui/chat/FriendDB.h"
#include "ui/friend/player_rows.h"

RecommendFriendUI::RecommendFriendUI(BaseCom* ctrler, const s2c_friend_recommend& reply) : UIer(ctrler) {
    loadLayout("ui/friend/recommendFriendUI", ViewType::partScr);
    players_.attach(at("scvPlayers"), {at("row"), 6}, {this, &RecommendFriendUI::fillRow});
    onClick("btnConfirm", &RecommendFriendUI::askForOthers);
    refreshOn({cmd::FriendAdd, cmd::FriendDelete});
    showPlayers(reply);
}

void RecommendFriendUI::showPlayers(const s2c_friend_recommend& reply) {
    players_.setDataList(reply.list_info);
    at("panEmpty").setVisible(reply.list_info.empty());
}

void RecommendFriendUI::fillRow(Node& row, const RecommendedPlayer& player) {
    const int64_t uid = player.player_id;
    showPlayerWithPresence(row, headOfEntry(player), player.is_online);
    row.at("btnAdd").setVisible(!Game.friendDB->isFriendToMine(uid));
    row.at("btnDelete").setVisible(Game.friendDB->isFriendToMine(uid));
    onClick(row.at("btnAdd"), [uid] { Game.friendCom->addToFriendlist(uid); });
    onClick(row.at("btnDelete"), [uid] { Game.friendCom->reqToDeleteFriend(uid); });
}

void RecommendFriendUI::askForOthers() {
    // The cooldown is checked here but restarted only once a reply arrives, so a request that gets
    // no answer does not use it up.
    if (!Game.friendDB->checkRecommendCDPass()) return Game.tipMsg(stringCfgCom.content("action_too_fast"));
    Game.friendCom->reqToGetRecommendFriendList({this, [this](const s2c_friend_recommend& reply) {
                                                     Game.friendDB->updateRecommendCD();
                                                     showPlayers(reply);
                                                 }});
}
