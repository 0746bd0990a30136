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

/// How a comment item takes the height of its text.
enum class CommentHeight {
    /// An item whose text is taller than one line (26) becomes the text's height + 30.
    TextAndName,
    /// The item grows by what the text adds to its template's content panel.
    TemplateAndExtra,
};
// For an item of the board's layout.
void showComment(Node& item, const rec_comment& comment, CommentHeight height = CommentHeight::TextAndName);
/// A like cannot be taken back.
void showLikes(Node& item, int count, bool mine);
