#pragma once

#include "lib/BaseCom.h"
#include "protocol/chat.h"
#include "ui/chat/ChatMessage.h"

/// The messages of the chat channels. Lists run from the newest message, private ones from the oldest.
class ChatDB : public BaseCom {
public:
    using Messages = std::vector<ChatMessage>;

    /// Replaces the channel's list.
    void onHistory(const s2c_chat& reply);
    /// Also passes each message to the open views, under `cmd::Chat`.
    void onNewMessages(const s2c_chat& record);
    void clearLeagueMsg() { channels_.erase(E_CHAT_CHANNEL::CN_LEAGUE); }
    void clearTeamMsg() { channels_.erase(E_CHAT_CHANNEL::CN_MKTEAM); }
    void clear() override;

    const Messages& getMessages(E_CHAT_CHANNEL channel) const;
    const Messages& getNoticeMsg() const { return getMessages(E_CHAT_CHANNEL::NOTICE); }
    Messages getPrivateChatData(int64_t partner) const;
    const ChatMessage* getLastNewMsg(E_CHAT_CHANNEL channel) const;
    /// The newest of the world, guild, system and team channels.
    const ChatMessage* getNewMsgData() const;

    void setCurCheckMsgId(std::optional<int64_t> msgId) { checkedMsgId_ = msgId; }
    std::optional<int64_t> getCurCheckMsgId() const { return checkedMsgId_; }
    void addUnreadMsgNum(E_CHAT_CHANNEL channel) { ++unread_[channel]; }
    void clearUnreadMsgNum(E_CHAT_CHANNEL channel) { unread_.erase(channel); }
    int getUnreadMsgNum(E_CHAT_CHANNEL channel) const { return unread_.contains(channel) ? unread_.at(channel) : 0; }
    /// When a battle record was last shared; 0 before the first.
    void setShareCD(double time) { sharedAt_ = time; }
    double getShareCD() const { return sharedAt_; }
    /// Where the chat view opens when it is given no channel.
    E_CHAT_CHANNEL getCurMsgChannel() const { return curChannel_; }
    void setCurMsgChannel(E_CHAT_CHANNEL channel) { curChannel_ = channel; }

private:
    Messages* findList(const s2c_chat& record);

    std::map<E_CHAT_CHANNEL, Messages> channels_;
    std::map<int64_t, Messages> conversations_;
    std::map<E_CHAT_CHANNEL, int> unread_;
    std::optional<int64_t> checkedMsgId_ = 0;
    double sharedAt_ = 0;
    E_CHAT_CHANNEL curChannel_ = E_CHAT_CHANNEL::CN_WORLD;
};
