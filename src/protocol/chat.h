#pragma once

#include "protocol/Command.h"
#include "protocol/chat_entry.h"

/// What kind of battle record is shared.
enum class E_SHARE_REOCRD_TYPE { BOW = 0 };

/// A history lists the newest message first; a push or a catch-up the oldest.
struct s2c_chat {
    int code = 0;
    E_CHAT_CHANNEL channel = E_CHAT_CHANNEL::CN_WORLD;
    /// The partner of a private chat, or the guild.
    int64_t object_id = 0;
    std::vector<ChatEntry> content = {};
    FIELDS(code, channel, object_id, content)
};

struct TeamChatMate {
    int64_t id = 0;
    std::string nick;
    int dh = 0;
    int avatar = 0;
    int title = 0;
    int vip = 0;
    int pendant = 0;
    FIELDS(id, nick, dh, avatar, title, vip, pendant)
};

struct TeamChatEntry {
    TeamChatMate mate_info;
    std::vector<ContentParam> param;
    std::string content;
    int64_t time = 0;
    FIELDS(mate_info, param, content, time)
};

struct s2c_team_chat {
    std::vector<TeamChatEntry> info;
    FIELDS(info)
};

namespace ChatCode {
/// A voice message names a recording that the server no longer keeps (or never had).
inline constexpr int RecordingLost = 12000001;
}  // namespace ChatCode

namespace cmd {
/// {object, channel, text, kind, counted parameters}; also the push of new messages
inline constexpr Command<s2c_chat> Chat{12000};
/// {object, channel, 0, how many}
inline constexpr Command<s2c_chat> ChatHistory{12001};
/// {kind, channel, battle}
inline constexpr Command<CodeReply> ChatShareRecord{12002};
/// {channel, the newest message known}
inline constexpr Command<s2c_chat> ChatCatchUp{12003};
/// {text}
inline constexpr Command<NoReply> TeamChatSend{16050};
/// {0}; also a push
inline constexpr Command<s2c_team_chat> TeamChat{16051};
}  // namespace cmd
