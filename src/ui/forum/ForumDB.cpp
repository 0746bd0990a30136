#include "ui/forum/ForumDB.h"

void Forum::sort() {
    std::ranges::stable_sort(comments_, std::greater(), [](const Comment& each) { return std::pair(each.liked.value_or(0), each.time); });
}

void Forum::setCommentLst(std::vector<Comment> comments) {
    comments_ = std::move(comments);
    sort();
}

void Forum::addComment(const Comment& comment) {
    comments_.push_back(comment);
    sort();
}

void Forum::delComment(int64_t id) {
    if (const auto comment = std::ranges::find(comments_, id, &Comment::id); comment != comments_.end()) comments_.erase(comment);
}

void Forum::handleLikedComment(int64_t id, bool liked) {
    std::erase(liked_, id);
    if (liked) liked_.push_back(id);
    const auto comment = std::ranges::find(comments_, id, &Comment::id);
    if (comment != comments_.end() && comment->liked) *comment->liked += liked ? 1 : -1;
    sort();
}
