/*
 * Keeps the comments of one board in display order, together with the ids the player liked.
 * Additions, reloads and likes end in sort(); a deletion leaves the order intact.
 */
#include "ui/forum/ForumDB.h"
#include "engine/core/Saturating.h"

void Forum::sort() {
    // Three likes at time 10 precede two likes at time 50; full ties keep their order.
    std::ranges::stable_sort(comments_, std::greater(),
                             [](const rec_comment& each) { return std::pair(each.liked, each.time); });
}

void Forum::setCommentLst(std::vector<rec_comment> comments) {
    comments_ = std::move(comments);
    sort();
}

void Forum::addComment(const rec_comment& comment) {
    comments_.push_back(comment);
    sort();
}

void Forum::delComment(int64_t id) {
    if (const auto comment = std::ranges::find(comments_, id, &rec_comment::id); comment != comments_.end())
        comments_.erase(comment);
}

void Forum::handleLikedComment(int64_t id, bool liked) {
    // Removing first keeps the id from being listed twice.
    std::erase(liked_, id);
    if (liked) liked_.push_back(id);
    const auto comment = std::ranges::find(comments_, id, &rec_comment::id);
    if (comment != comments_.end()) comment->liked = saturatingAdd(comment->liked, liked ? 1 : -1);
    sort();
}
