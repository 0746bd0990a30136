#pragma once

#include "protocol/Command.h"

/// The kinds of thing that have a comment board.
enum class CommentKind { Dungeon = 0, EliteDungeon = 1, Attendant = 2, Tv = 3, DailyDungeon = 4, Talisman = 5 };

/// Whether a comment view that sent its last comment at `lastPost` (0 for none) holds back one sent at `now`: it does
/// for 3 seconds and at the third. The wait is each view's own, so a view just opened sends at once, and the server
/// holds no comment for the time since the player's last.
inline bool commentComesTooSoon(double lastPost, double now) {
    constexpr double kSecondsBetweenComments = 3;
    return lastPost != 0 && now - lastPost <= kSecondsBetweenComments;
}

/// A player's comment; `dh` is the writer's cultivation rank, and an emoji stands in the text as "[012]".
struct rec_comment {
    int64_t id = 0;
    int64_t uid = 0;
    std::string nick;
    int dh = 0;
    std::string content;
    int liked = 0;
    int64_t time = 0;
    FIELDS(id, uid, nick, dh, content, liked, time)
};

/// A board's comments, and the ids of those that the player has liked.
struct s2c_comment_list {
    int code = 0;
    std::vector<int64_t> ids = {};
    std::vector<rec_comment> content = {};
    FIELDS(code, ids, content)
};

/// A new comment on the board that the player asked for last, and the one that made room for it, or 0.
struct s2c_comment_update {
    int64_t del_id = 0;
    rec_comment content;
    FIELDS(del_id, content)
};

namespace cmd {
/// {`CommentKind`, id}
inline constexpr Command<s2c_comment_list> CommentList{12100};
/// {`CommentKind`, id, comment, 0 to like or 1 to take the like back}
inline constexpr Command<CodeReply> CommentLike{12101};
/// {`CommentKind`, id, text}
inline constexpr Command<CodeReply> CommentAdd{12102};
inline constexpr Command<s2c_comment_update> CommentPush{12103};
}  // namespace cmd

namespace CommentCode {
inline constexpr int NoSuchComment = 12101001;
inline constexpr int AlreadyLiked = 12101002;
}  // namespace CommentCode
