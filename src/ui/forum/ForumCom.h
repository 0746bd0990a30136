/*
 * Declares the module that requests comments, holds the last loaded board and answers the view's
 * questions about it.
 */
#pragma once

#include "lib/BaseCom.h"
#include "ui/forum/ForumDB.h"

/// Players' comments on dungeons, attendants and talismans.
class ForumCom : public BaseCom {
public:
    ForumCom();
    void clear() override { board_ = {}; }

    void openForumView(CommentKind kind, int id);
    void c2sGetCommentLst(CommentKind kind, int id, Done done = {});
    void c2sLiked(CommentKind kind, int id, int64_t commentId, bool like, Done done = {});
    /// The comment reaches the board by a push.
    void c2sAddComment(CommentKind kind, int id, const std::string& text, Done done = {});

    // The liked ids come with the loaded list, so the answer holds for comments of that board
    // only.
    bool isLiked(int64_t commentId) const { return std::ranges::count(board_.getLikedLst(), commentId) > 0; }
    const std::vector<rec_comment>& getCommentLst() const { return board_.getCommentLst(); }
    // Changes made through this reference do not refresh the view.
    Forum& getDB() { return board_; }

private:
    void s2cGetCommentLst(const s2c_comment_list& reply);
    void s2cUpdateComment(const s2c_comment_update& push);

    Forum board_;
};
