#pragma once

#include "lib/BaseCom.h"
#include "types/ChatType.h"

struct RichTextElement;

/// Sends and receives chat, and opens its views.
class ChatCom : public BaseCom {
public:
    void openChatUI(int channel = 0);
    void openChatInfoUI(int64_t playerId);

    // ---- Rich text
    /// The box that shows the element, as wide as it and as high as its row; null for a line break.
    Ref<Node> parseElement(const RichTextElement& element, bool secondScheme = false);
    double getWidth(std::string_view text, double fontSize) const;
    /// In the middle of the box.
    void addEmoji(Node& box, std::string_view code);
    void reqAllChatData();
    /// The player's record has arrived; the chat has nothing to prepare.
    void init() {}
    void reqToUodateChatData(E_CHAT_CHANNEL channel, Task done = {});

private:
    Ref<Node> elementLayout_;
};
