#pragma once

#include "protocol/chat_entry.h"

/// A stored line of chat.
struct ChatMessage : ChatEntry {
    /// 0 in the team's channel.
    int64_t msg_id = 0;
    /// The partner of a private chat, or the guild.
    int64_t object_id = 0;
    E_CHAT_CHANNEL channel = E_CHAT_CHANNEL::CN_WORLD;
};
