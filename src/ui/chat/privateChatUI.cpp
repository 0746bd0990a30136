/*
 * Lists the stored conversation with one partner, adds that partner's messages as they come in and
 * sends the player's replies. Whatever is put into the list is also reported to FriendDB as read,
 * both on opening and on each new message.
 */
#include "ui/chat/privateChatUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/ChatDB.h"
#include "ui/chat/FriendDB.h"

privateChatUI::privateChatUI(BaseCom* ctrler, int64_t partner)
    : ChatViewBase(ctrler, "ui/chat/privateChatUI"), partner_(partner) {
    // There is no record for a player without a relation; the title then keeps the layout's text.
    if (const FriendRecord* record = Game.friendDB->getMyFriendData(partner))
        at<Text>("labTitle").setString(record->name);
    auto& list = at<ListView>("lvChat");
    int64_t newest = 0;
    for (const ChatMessage& message : Game.chatDB->getPrivateChatData(partner)) {
        list.pushBackCustomItem(makeCell(message));
        // Taking the maximum makes the result independent of the order of the messages; an empty
        // conversation reports 0.
        newest = std::max(newest, message.msg_id);
    }
    Game.friendDB->updateMsgId(partner, newest);
    list.jumpToBottom();
}

void privateChatUI::onMessage(const ChatMessage& message) {
    // Without this test, a message from elsewhere would appear here and move this partner's read
    // mark.
    if (message.channel != E_CHAT_CHANNEL::CN_FRIEND || message.object_id != partner_) return;
    appendCell(at<ListView>("lvChat"), makeCell(message));
    Game.friendDB->updateMsgId(partner_, message.msg_id);
}

void privateChatUI::onSend() {
    // Returns before maySend, so only this one tip appears.
    if (!Game.friendDB->isFriendToEachOther(partner_)) return Game.tipMsg(stringCfgCom.content("chat_tips_8"));
    if (rules_.maySend(input_->getText())) sendText(E_CHAT_CHANNEL::CN_FRIEND, partner_);
}

void privateChatUI::onVoiceRecorded(const std::vector<ContentParam>& voice) {
    if (!rules_.isLevelEnough()) return;
    Game.chatCom->sendMsg(E_CHAT_CHANNEL::CN_FRIEND, "", partner_, E_MSG_TYPE::VOICE, voice);
}

void privateChatUI::onHeadTapped(int64_t uid) {
    Game.chatCom->openChatInfoUI(uid);
}
