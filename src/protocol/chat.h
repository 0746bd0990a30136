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
/// A written line counts nothing: it is empty, or brackets alone.
inline constexpr int EmptyText = 12000002;
}  // namespace ChatCode

/// What a player may write in a chat line, as the chat's input counts it and the server takes it.
namespace ChatText {
/// The emoji that the panel offers, written "[001]" to "[020]" in a text.
inline constexpr int kEmojiCount = 20;
inline constexpr int kLongestText = 40;
inline constexpr double kEmojiLength = 5;

/// Whether a segment between brackets is the code of an emoji: "001" to "020".
bool isEmojiCode(std::string_view segment);
/// A plain text's length for its limits, brackets and all: its bytes less two thirds of those above 127, so that an
/// ASCII character and a three-byte one count one each.
double charactersOf(std::string_view text);
/// A chat text's length for its limits: every "[" and "]" cuts it, and counts nothing; an emoji's code counts 5, and
/// any other segment its characters (`charactersOf`).
double lengthOf(std::string_view text);
/// The refusal of a written line, `ResultCode::Ok` for one that counts more than nothing and at most 40.
int refusalOf(std::string_view text);
}  // namespace ChatText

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
