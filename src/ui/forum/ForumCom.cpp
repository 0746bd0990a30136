/*
 * Passes comments between the server and board_, the one board held at a time. Handlers for the
 * list and the push write the board and refresh the view; the request methods hand the reply's
 * code to the caller's done.
 */
#include "ui/forum/ForumCom.h"

#include "ui/forum/ForumView.h"

GAME_MODULE(ForumCom)

ForumCom::ForumCom() {
    registerNetHandler(cmd::CommentList, &ForumCom::s2cGetCommentLst, true, true);
    registerNetHandler(cmd::CommentPush, &ForumCom::s2cUpdateComment, true, true);
}

void ForumCom::openForumView(CommentKind kind, int id) {
    c2sGetCommentLst(kind, id, {this, [=, this](int code) {
                                    // A failed load opens no view.
                                    if (code == 0) openView<ForumView>(this, kind, id);
                                }});
}

void ForumCom::c2sGetCommentLst(CommentKind kind, int id, Done done) {
    request(cmd::CommentList, {kind, id}, [done](const s2c_comment_list& reply) { done(reply.code); });
}

void ForumCom::s2cGetCommentLst(const s2c_comment_list& reply) {
    // On an error the previous board stays, but the view is refreshed all the same.
    if (reply.code == 0) {
        board_.setLikedLst(reply.ids);
        board_.setCommentLst(reply.content);
    }
    refreshView();
}

void ForumCom::c2sLiked(CommentKind kind, int id, int64_t commentId, bool like, Done done) {
    // The request carries 0 for a like and 1 for its removal.
    request(cmd::CommentLike, {kind, id, commentId, like ? 0 : 1}, [=, this](const CodeReply& reply) {
        if (reply.code == 0) {
            board_.handleLikedComment(commentId, like);
            refreshView();
        }
        done(reply.code);
    });
}

void ForumCom::s2cUpdateComment(const s2c_comment_update& push) {
    // Deletes first, so that a new comment bearing the deleted id would remain.
    board_.delComment(push.del_id);
    board_.addComment(push.content);
    refreshView();
}

void ForumCom::c2sAddComment(CommentKind kind, int id, const std::string& text, Done done) {
    request(cmd::CommentAdd, {kind, id, text}, [done](const CodeReply& reply) { done(reply.code); });
}
