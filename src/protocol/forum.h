#pragma once

#include "protocol/Command.h"

/// What a comment board is about.
enum class ForumKind { dup = 0, eliDup = 1, att = 2, tv = 3, dailyDungeon = 4, fabao = 5 };

struct Comment {
    int64_t id = 0;
    int64_t uid = 0;
    std::string nick;
    std::string content;
    /// Absent for a comment that cannot be liked.
    std::optional<int> liked;
    int64_t time = 0;
    FIELDS(id, uid, nick, content, liked, time)
};

struct s2c_comment_list {
    int code = 0;
    /// The comments that the player has liked.
    std::vector<int64_t> ids = {};
    std::vector<Comment> content = {};
    FIELDS(code, ids, content)
};

struct s2c_comment_update {
    int64_t del_id = 0;
    Comment content;
    FIELDS(del_id, content)
};

namespace cmd {
/// {kind, id}
inline constexpr Command<s2c_comment_list> CommentList{12100};
/// {kind, id, comment, 0 to like or 1 to take it back}
inline constexpr Command<CodeReply> CommentLike{12101};
/// {kind, id, text}
inline constexpr Command<CodeReply> CommentAdd{12102};
inline constexpr Command<s2c_comment_update> CommentUpdate{12103};
}  // namespace cmd
