#pragma once

#include "ui/chat/ChatMessage.h"

/// A chat view's rules for sending, and its pages. Each check that fails shows its own tip. The wait between two
/// lines is the player's, whichever chat view wrote the last one.
class delegateChatUI {
public:

    /// The ten messages after the `offset` newest; the team's come all at once.
    static std::vector<ChatMessage> getChannelData(E_CHAT_CHANNEL channel, size_t offset = 0);
    static std::optional<std::string> getNotice();
    static bool isCanShowLeagueChat();
    static bool isCanShowTeamChat();

    static bool checkContentLegal(const std::string& text);
    static bool isCanClick();
    static bool isLevelEnough();
    /// Makes all three checks, even after one has failed.
    static bool maySend(const std::string& text);
    static void send(E_CHAT_CHANNEL channel, int64_t objectId, const std::string& text);
};
