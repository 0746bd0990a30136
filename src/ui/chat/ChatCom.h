#pragma once

#include "lib/BaseCom.h"
#include "protocol/chat.h"

struct RichTextElement;

/// Sends and receives chat, and opens its views.
class ChatCom : public BaseCom {
public:
    ChatCom();
    /// The player's record has arrived; the chat has nothing to prepare.
    void init() {}

    // ---- Requests
    /// Nothing is stored until the server pushes the message back. The team's channel takes the text alone.
    void sendMsg(E_CHAT_CHANNEL channel, const std::string& text, int64_t objectId = 0,
                 E_MSG_TYPE kind = E_MSG_TYPE::PERSONAL, const std::vector<ContentParam>& params = {});
    void reqAllChatData();
    void reqChatData(E_CHAT_CHANNEL channel, int64_t objectId = 0, Task done = {});
    void reqPrivateChatData(int64_t partner, Task done = {});
    void reqMKTeamChatData();
    /// Fetches what is newer than the newest stored message.
    void reqToUodateChatData(E_CHAT_CHANNEL channel, Task done = {});
    /// A share that is refused here, without a request, calls nothing.
    void reqToShareRecord(E_SHARE_REOCRD_TYPE kind, E_CHAT_CHANNEL channel, int64_t battleId, Done done = {});
    static s2c_chat convertTeamChatDataToCommonChatData(const s2c_team_chat& record);

    // ---- Views
    /// `channel` is an `E_CHAT_CHANNEL`.
    void openChatUI(std::optional<int> channel = {});
    void openPrivateChatUI(int64_t partner);
    void openChatInfoUI(int64_t playerId);
    /// What a tap on a head opens: the player's own appearance, or another's card.
    void openHead(int64_t playerId);

    // ---- Rich text
    /// The box that shows the element, as wide as it and as high as its row; null for a line break.
    Ref<Node> parseElement(const RichTextElement& element, bool secondScheme = false);
    double getWidth(std::string_view text, double fontSize) const;
    /// In the middle of the box.
    void addEmoji(Node& box, std::string_view code);

private:
    Ref<Node> elementLayout_;
};
