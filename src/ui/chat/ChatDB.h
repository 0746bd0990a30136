#pragma once

#include "lib/BaseCom.h"
#include "ui/chat/ChatMessage.h"

/// The messages of the chat channels.
class ChatDB : public BaseCom {
public:
    void clearLeagueMsg();
    const ChatMessage* getNewMsgData() const;
    void setCurCheckMsgId(std::optional<int64_t> msgId);
};
