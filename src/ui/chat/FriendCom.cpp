/*
 * Sends friend requests and passes the replies on. Lists and pushed updates are stored in
 * FriendDB, while a change reports its code to the caller and then to the views. The views that
 * need data open from the reply's callback, so they start with what the server has just sent.
 */
#include "ui/chat/FriendCom.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "ui/chat/BlockListUI.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/FriendDB.h"
#include "ui/friend/FriendUI.h"
#include "ui/friend/RecommendFriendUI.h"
#include "ui/role/PlayerDB.h"

GAME_MODULE(FriendCom)

FriendCom::FriendCom() {
    registerNetHandler(
        cmd::FriendUpdate, [](const s2c_friend_update& push) { Game.friendDB->onProtocol(push); }, true, true);
}

void FriendCom::reqFriendList(Task done) {
    request(cmd::FriendList, {0}, [=](const s2c_friend_list& reply) {
        // Storing comes first, so that `done` and the notified views read the new list.
        Game.friendDB->onProtocol(reply);
        done();
        Game.notify(cmd::FriendList, reply);
    });
}

void FriendCom::change(Command<CodeReply> command, const Payload& payload, std::string_view successKey, Done done) {
    request(command, payload, [=](const CodeReply& reply) {
        // A failure shows no toast here, but `done` and the views still get its code.
        if (reply.code == 0 && !successKey.empty()) Game.tipMsg(stringCfgCom.content(successKey));
        done(reply.code);
        Game.notify(command, reply);
    });
}

Done FriendCom::reloadingOnSuccess(Done done) {
    return {this, [this, done](int code) {
                // `done` does not wait for the reload: it runs once the request is sent, when
                // FriendDB may still hold the old list.
                if (code == 0) reqFriendList();
                done(code);
            }};
}

void FriendCom::addToBlocklist(int64_t uid, bool block, Done done) {
    if (!Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::CHAT)) return;
    // The request's flag runs opposite to `block`: 0 blocks and 1 unblocks.
    change(cmd::FriendBlock, {uid, block ? 0 : 1}, block ? "chat_tips_14" : "chat_tips_15", done);
}

void FriendCom::addToFriendlist(int64_t uid, Done done) {
    // This and the two checks below return without calling `done`, so a caller must not count on
    // it for a refused request.
    if (!Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::FRIEND)) return;
    if (Game.playerDB->isPlayerSelf(uid)) return Game.tipMsg(stringCfgCom.content("chat_tips_16"));
    if (Game.friendDB->isFriendToMine(uid)) return Game.tipMsg(stringCfgCom.content("chat_tips_23"));
    change(cmd::FriendAdd, {uid}, "chat_tips_17", done);
}

void FriendCom::reqToDeleteFriend(int64_t uid, Done done) {
    if (!Game.gameSystemCom->checkSystemOpenAndTips(E_SYSTEM_TYPE::FRIEND)) return;
    change(cmd::FriendDelete, {uid}, {}, done);
}

void FriendCom::confirmDeleteFriend(int64_t uid) {
    // The first button just closes the dialog; the second sends the deletion.
    Game.tinyCom->showModalDialog({.content = stringCfgCom.content("chat_tips_6"),
                                   .callback1 = {this, [] {}},
                                   .callback2 = {this, [this, uid] { reqToDeleteFriend(uid); }}});
}

void FriendCom::reqToBlessFriend(int64_t uid, Done done) {
    // Blessing changes come back through the full list, so a success asks for it again.
    change(cmd::FriendBless, {uid}, "chat_tips_18", reloadingOnSuccess(done));
}

void FriendCom::reqToGetBlessFriend(int64_t uid, Done done) {
    change(cmd::FriendCollectBless, {uid}, "chat_tips_19", reloadingOnSuccess(done));
}

void FriendCom::reqToGetRecommendFriendList(Callback<void(const s2c_friend_recommend&)> done) {
    request(cmd::FriendRecommend, {0}, [=](const s2c_friend_recommend& reply) { done(reply); });
}

void FriendCom::reqToSearchPlayer(const std::string& name, Callback<void(const s2c_name_search&)> done) {
    if (name.empty()) return;
    request(cmd::NameSearch, {name}, [=](const s2c_name_search& reply) {
        Game.chatCom->openChatInfoUI(reply.player_id);
        done(reply);
    });
}

void FriendCom::openFriendUI(int tab) {
    // The view is built when the list has arrived, not on the tap.
    reqFriendList({this, [this, tab] { openView<FriendUI>(this, FriendUI::Tab(tab)); }});
}

void FriendCom::openRecommendFriendUI() {
    reqToGetRecommendFriendList(
        {this, [this](const s2c_friend_recommend& reply) { openView<RecommendFriendUI>(this, reply); }});
}

void FriendCom::openBlockListUI() {
    openView<BlockListUI>(this);
}
