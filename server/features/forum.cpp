/*
 * Holds the comments that players leave on boards, one board for each pair of kind and id. The
 * boards belong to the world and are shared, while each player's own state remembers which
 * comments that player has liked. All three requests reach a board through boardOf, which creates
 * and fills it on first use.
 */
#include "protocol/forum.h"

#include "server/Feature.h"
#include "server/features/player.h"

namespace server {

struct CommentBoards {
    /// Each from its oldest comment.
    std::map<std::string, std::vector<Comment>> boards;
    FIELDS(boards)
};

struct LikedComments {
    std::set<int64_t> ids;
    FIELDS(ids)
};

namespace {

constexpr size_t kBoardLength = 50;
// Counted in bytes: a Chinese character usually takes three in UTF-8, so about 133 of them fit.
constexpr size_t kLongestComment = 400;
constexpr const char* kFirstComments[] = {"前期很好用，值得培养[016]", "搭配得当才见威力，单看数值容易低估了它，建议各位道友多试几种阵容", "来都来了，留个脚印"};

/// A board that nobody has seen yet begins with a few words from the rivals.
std::vector<Comment>& boardOf(World& world, ForumKind kind, int id) {
    require(kind >= ForumKind::dup && kind <= ForumKind::fabao, ResultCode::Failed);
    const auto [board, isNew] = world.state<CommentBoards>().boards.try_emplace(formatText("%d:%d", toInt(kind), id));
    for (int index = 0; isNew && index < int(std::size(kFirstComments)); ++index) {
        Player& author = world.rival(index + 3);
        // Rivals 3, 4 and 5 write one comment each, with 2, 1 and 0 likes, a second apart, which
        // keeps the board in order of time.
        board->second.push_back({world.newId(), author.uid(), nameOf(author), kFirstComments[index], 2 - index, world.openedAt() + index});
    }
    return board->second;
}

}  // namespace

FEATURE(Forum) {
    on(cmd::CommentList, [](Player& p, ForumKind kind, int id) {
        s2c_comment_list reply{.content = boardOf(p.world, kind, id)};
        for (const Comment& comment : reply.content) {
            if (p.state<LikedComments>().ids.contains(comment.id)) reply.ids.push_back(comment.id);
        }
        return reply;
    });

    on(cmd::CommentLike, [](Player& p, ForumKind kind, int id, int64_t commentId, int takeBack) {
        std::vector<Comment>& board = boardOf(p.world, kind, id);
        const auto comment = std::ranges::find(board, commentId, &Comment::id);
        std::set<int64_t>& liked = p.state<LikedComments>().ids;
        // The comment is looked up first, so an unknown id leaves the player's likes untouched. A
        // second like, or taking back one never given, fails here and cannot move the count.
        require(comment != board.end() && (takeBack ? liked.erase(commentId) > 0 : liked.insert(commentId).second), ResultCode::Failed);
        comment->liked = comment->liked.value_or(0) + (takeBack ? -1 : 1);
    });

    on(cmd::CommentAdd, [](Player& p, ForumKind kind, int id, const std::string& text) {
        require(!text.empty() && text.size() <= kLongestComment, ResultCode::TooLong);
        std::vector<Comment>& board = boardOf(p.world, kind, id);
        s2c_comment_update push{0, {p.world.newId(), p.uid(), nameOf(p), text, 0, p.world.now()}};
        if (board.size() >= kBoardLength) {
            // Among equals the first is taken, which is the oldest. The new comment is not on the
            // board yet, so it cannot push itself out.
            const auto leastLiked = std::ranges::min_element(board, {}, &Comment::liked);
            push.del_id = leastLiked->id;
            board.erase(leastLiked);
        }
        board.push_back(push.content);
        // A push names no board, so only the author, who has this one open, may get it.
        p.push(cmd::CommentUpdate, push);
    });
}

}  // namespace server
