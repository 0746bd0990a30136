/*
 * Narrows ChatViewBase to the one partner fixed at construction, whose id filters incoming
 * messages and addresses outgoing ones.
 */
#pragma once

#include "ui/chat/ChatViewBase.h"

/// The conversation with one other player.
class privateChatUI : public ChatViewBase {
public:
    privateChatUI(BaseCom* ctrler, int64_t partner);

private:
    void onSend() override;
    void onMessage(const ChatMessage& message) override;
    void onVoiceRecorded(const std::vector<ContentParam>& voice) override;
    void onHeadTapped(int64_t uid) override;

    int64_t partner_;
};
