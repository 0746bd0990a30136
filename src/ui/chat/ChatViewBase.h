#pragma once

#include "ui/chat/delegateChatUI.h"
#include "ui/common/EmojiInput.h"
#include "ui/common/UIer.h"

class ListView;

/// What the public and the private chat share: bubbles, the input bar, and recording and playing voice.
class ChatViewBase : public UIer {
protected:
    /// `emojiScale` is the emoji grid's (`fillEmojiGrid`).
    ChatViewBase(BaseCom* ctrler, std::string_view layout, double emojiScale = 1);

    virtual void onSend() = 0;
    virtual void onMessage(const ChatMessage& message) = 0;
    virtual void onVoiceRecorded(const std::vector<ContentParam>& voice) = 0;
    virtual void onHeadTapped(int64_t uid) = 0;

    Ref<Widget> makeCell(const ChatMessage& message);
    /// Adds it at the bottom and keeps the `most` newest. False when the reader is further up, and stays there.
    bool appendCell(ListView& list, const Ref<Widget>& cell, int most = std::numeric_limits<int>::max());
    /// Sends what has been typed, and empties the input.
    void sendText(E_CHAT_CHANNEL channel, int64_t objectId);

    delegateChatUI rules_;
    Weak<EmojiInput> input_;

private:
    void fillVoiceBubble(Node& bubble, const ChatMessage& message);
    void fetchVoice(Node& icon, const std::string& url, double seconds);
    void playVoice(Node& icon, const std::string& recording, double seconds);
    void onTalkTouch(TouchType type);

    /// The icon of the bubble that is playing.
    Weak<Node> playing_;
};
