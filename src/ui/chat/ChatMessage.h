#pragma once

#include "protocol/ContentParam.h"
#include "types/ChatType.h"

/// A stored line of chat.
struct ChatMessage {
    int64_t msg_id = 0;
    E_CHAT_CHANNEL channel = E_CHAT_CHANNEL::CN_WORLD;
    E_MSG_TYPE msg_type = E_MSG_TYPE::PERSONAL;
    std::string nick;
    /// The sender's cultivation rank.
    int dh = 0;
    std::string content;
    std::vector<ContentParam> param;
};
