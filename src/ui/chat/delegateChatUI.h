#pragma once

#include "ui/chat/ChatMessage.h"

/// A chat view's rules for sending, and its pages. Each check that fails shows its own tip.
class delegateChatUI {
public:
    static constexpr int kLongestText = 40;

    /// The ten messages after the `offset` newest; the team's come all at once.
    static std::vector<ChatMessage> getChannelData(E_CHAT_CHANNEL channel, size_t offset = 0);
    static std::optional<std::string> getNotice();
    static bool isCanShowLeagueChat();
    static bool isCanShowTeamChat();

    static bool checkContentLegal(const std::string& text);
    bool isCanClick() const;
    static bool isLevelEnough();
    /// Makes all three checks, even after one has failed.
    bool maySend(const std::string& text) const;
    void send(E_CHAT_CHANNEL channel, int64_t objectId, const std::string& text);

private:
    double lastSendTime_ = 0;
};
