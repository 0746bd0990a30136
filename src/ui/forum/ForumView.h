#pragma once

#include "protocol/comment.h"
#include "ui/common/EmojiInput.h"
#include "ui/common/UIer.h"

/// The comments on one thing, to read, like and add to.
class ForumView : public UIer {
public:
    ForumView(BaseCom* ctrler, CommentKind kind, int id);
    void refresh() override;

private:
    void onTouchEnded(const Touch& touch) override;
    void fillItem(Node& item, const rec_comment& comment);
    void like(int64_t commentId, bool liked);
    void send();

    CommentKind kind_;
    int id_;
    Weak<EmojiInput> input_;
    double lastSendTime_ = 0;
};

// For an item of the board's layout.
void showComment(Node& item, const rec_comment& comment);
/// A like cannot be taken back.
void showLikes(Node& item, int count, bool mine);
