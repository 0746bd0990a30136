#pragma once

#include "ui/chat/ChatMessage.h"

/// A chat view's rules for sending, and its pages. Each check that fails shows its own tip. Each chat view keeps one
/// for itself while it is open, and with it the time of its own last line: a view that has just opened sends at once,
/// whatever another view sent a moment ago.
class delegateChatUI {
public:
    /// A view's next line goes once more than this many seconds have passed since its last.
    static constexpr double kSendInterval = 3;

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

    /// The server time of this view's last line; 0 before its first.
    double getLastSendTime() const { return lastSendTime_; }
    void updateLastSendTime();

private:
    double lastSendTime_ = 0;
};
