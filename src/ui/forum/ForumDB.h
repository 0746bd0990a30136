#pragma once

#include "protocol/comment.h"

/// The comment board that was loaded last.
class Forum {
public:
    void setLikedLst(std::vector<int64_t> ids) { liked_ = std::move(ids); }
    const std::vector<int64_t>& getLikedLst() const { return liked_; }
    void setCommentLst(std::vector<rec_comment> comments);
    /// The most liked first, then the newest.
    const std::vector<rec_comment>& getCommentLst() const { return comments_; }
    void addComment(const rec_comment& comment);
    void delComment(int64_t id);
    void handleLikedComment(int64_t id, bool liked);

private:
    void sort();

    std::vector<int64_t> liked_;
    std::vector<rec_comment> comments_;
};
