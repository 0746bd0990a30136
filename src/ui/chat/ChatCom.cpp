/*
 * Carries chat between the server, the store in `Game.chatDB` and the chat views. Incoming
 * messages are stored first, and only then are callers and listeners told, so that they find the
 * new state. Team chat arrives in a record of its own and is converted at once, so the store
 * receives a single message type. Where a view needs data, the request goes first and the view
 * opens from its callback.
 */
#include "ui/chat/ChatCom.h"

#include "Game.h"
#include "config/RequestWaits.h"
#include "config/StringTable.h"
#include "lib/TimeEx.h"
#include "protocol/player.h"
#include "protocol/result_code.h"
#include "ui/chat/ChatDB.h"
#include "ui/chat/ChatUI.h"
#include "ui/chat/FriendCom.h"
#include "ui/chat/chatInfoUI.h"
#include "ui/chat/privateChatUI.h"
#include "ui/league/LeagueCom.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/team/CCTeamCom.h"

GAME_MODULE(ChatCom)

namespace {

using enum E_CHAT_CHANNEL;

constexpr int kHistoryLength = 50;
constexpr int kPrivateHistoryLength = 30;

}  // namespace

ChatCom::ChatCom() {
    registerNetHandler(cmd::Chat, [](const s2c_chat& record) { Game.chatDB->onNewMessages(record); });
    registerNetHandler(cmd::TeamChat, [](const s2c_team_chat& record) {
        const s2c_chat converted = convertTeamChatDataToCommonChatData(record);
        Game.chatDB->onNewMessages(converted);
        // Listeners of `cmd::TeamChat` receive the converted `s2c_chat`, not the record that the
        // server sent.
        Game.notify(cmd::TeamChat, converted);
    });
}

s2c_chat ChatCom::convertTeamChatDataToCommonChatData(const s2c_team_chat& record) {
    s2c_chat converted{.channel = CN_MKTEAM};
    for (const auto& [mate, param, content, time] : record.info) {
        converted.content.push_back({.uid = mate.id,
                                     .nick = mate.nick,
                                     .vip_lv = mate.vip,
                                     .dh = mate.dh,
                                     .avatar = mate.avatar,
                                     .pendant = mate.pendant,
                                     .title = mate.title,
                                     .param = param,
                                     .time = time,
                                     .content = content});
    }
    return converted;
}

void ChatCom::sendMsg(E_CHAT_CHANNEL channel, const std::string& text, int64_t objectId, E_MSG_TYPE kind,
                      const std::vector<ContentParam>& params) {
    printInfo("12000 发送聊天 channel:%s uid:%s content:%s msg_type:%s ", toInt(channel), objectId, text, toInt(kind));
    if (channel == CN_MKTEAM) return Game.teamCom->reqSendChat(text);
    request(cmd::Chat, {objectId, channel, text, kind, counted(params)});
}

void ChatCom::reqAllChatData() {
    reqChatData(CN_WORLD);
    reqChatData(CN_SYSTEM);
    // The league's id is read in the callback, once the league data has been asked for anew. A
    // player without a league asks for no league history.
    Game.leagueCom->reqPlayerLeagueData({this, [this] {
                                             if (Game.playerDB->isInLeague())
                                                 reqChatData(CN_LEAGUE, Game.playerDB->getLeagueID());
                                         }});
}

void ChatCom::reqChatData(E_CHAT_CHANNEL channel, int64_t objectId, Task done) {
    // The reply is stored before `done` runs, so the caller's task can already read the history.
    request(cmd::ChatHistory, {objectId, channel, 0, kHistoryLength}, [done](const s2c_chat& reply) {
        Game.chatDB->onHistory(reply);
        done();
        Game.notify(cmd::ChatHistory);
    });
}

void ChatCom::reqPrivateChatData(int64_t partner, Task done) {
    // Sends no `cmd::ChatHistory` notice, unlike `reqChatData`: `done` is the only signal from
    // here that the partner's messages are stored.
    request(cmd::ChatHistory, {partner, CN_FRIEND, 0, kPrivateHistoryLength}, [done](const s2c_chat& reply) {
        Game.chatDB->onHistory(reply);
        done();
    });
}

void ChatCom::reqMKTeamChatData() {
    if (!delegateChatUI::isCanShowTeamChat()) return;
    // The messages come back through the `cmd::TeamChat` handler, which adds to the store. Old
    // ones are dropped first, or the same message could be stored twice.
    Game.chatDB->clearTeamMsg();
    request(cmd::TeamChat, {0});
}

void ChatCom::reqToUodateChatData(E_CHAT_CHANNEL channel, Task done) {
    // The team's channel is not caught up this way, and `done` is not called for it.
    if (channel == CN_MKTEAM) return;
    const bool followed =
        channel == CN_WORLD || channel == CN_SYSTEM || (channel == CN_LEAGUE && Game.playerDB->isInLeague());
    // The newest stored id tells the server where to go on: a last message 120 sends 120. With
    // nothing stored, or for a channel outside the followed ones, such as the league's without a
    // league, 0 is sent.
    const ChatMessage* newest = followed ? Game.chatDB->getLastNewMsg(channel) : nullptr;
    request(cmd::ChatCatchUp, {channel, newest ? newest->msg_id : 0}, [done](const s2c_chat& reply) {
        Game.chatDB->onNewMessages(reply);
        done();
        Game.notify(cmd::ChatCatchUp);
    });
}

void ChatCom::reqToShareRecord(E_SHARE_REOCRD_TYPE kind, E_CHAT_CHANNEL channel, int64_t battleId, Done done) {
    printInfo("share_type:%s channel:%s battle_id:%s ", toInt(kind), toInt(channel), battleId);
    if (!delegateChatUI::isLevelEnough()) return;
    if (channel == CN_LEAGUE && !Game.playerDB->isInLeague()) return Game.tipMsg(stringCfgCom.content("share_tips_1"));
    // `getShareCD` gives the moment when the last wait began, not its end, as the reply below
    // stores the current time there.
    if (!RequestWaits::kRecordShare.isOverAt(Game.chatDB->getShareCD(), TimeUtil.getCurTimeStamp()))
        return Game.tipMsg(stringCfgCom.content("share_cd_tips"));
    request(cmd::ChatShareRecord, {kind, channel, battleId}, [done](const CodeReply& reply) {
        // Refused as too soon, the server's wait runs from a share whose reply the screen missed: the screen waits
        // anew from this reply.
        const bool tooSoon = reply.code == ResultCode::CoolingDown;
        // Other codes leave the stored time alone, so a share that failed for another reason
        // starts no new wait. `done` gets the code in every case.
        if (reply.code == 0 || tooSoon) {
            Game.tipMsg(stringCfgCom.content(tooSoon ? "share_cd_tips" : "share_tips_2"));
            Game.chatDB->setShareCD(TimeUtil.getCurTimeStamp());
        }
        done(reply.code);
    });
}

void ChatCom::openChatUI(std::optional<int> channel) {
    // The number is cast without a range check, so callers have to pass a real channel. Without
    // one, the store's current channel is shown.
    const E_CHAT_CHANNEL shown = channel ? E_CHAT_CHANNEL(*channel) : Game.chatDB->getCurMsgChannel();
    Game.friendCom->reqFriendList({this, [this, shown] { openView<ChatUI>(this, shown); }});
}

void ChatCom::openPrivateChatUI(int64_t partner) {
    reqPrivateChatData(partner, {this, [this, partner] { openView<privateChatUI>(this, partner); }});
}

void ChatCom::openChatInfoUI(int64_t playerId) {
    // An id of 0 stands for no player.
    if (playerId == 0) return;
    // This reply is not waited for: the card opens on the player's data alone.
    Game.friendCom->reqFriendList();
    Game.playerCom->reqPlayerDataByID(playerId, {this, [this](const s2c_look_player& reply) {
                                                     // A reply without `mirror_player` opens nothing.
                                                     if (reply.mirror_player)
                                                         openView<chatInfoUI>(this, *reply.mirror_player);
                                                 }});
}

void ChatCom::openHead(int64_t playerId) {
    if (Game.playerDB->isPlayerSelf(playerId)) return Game.playerCom->openRoleChangeShapeUI();
    openChatInfoUI(playerId);
}
