#pragma once

#include "protocol/forum.h"
#include "ui/common/EmojiInput.h"
#include "ui/common/UIer.h"

/// The comments on one thing, to read, like and add to.
class ForumView : public UIer {
public:
    ForumView(BaseCom* ctrler, ForumKind kind, int id);
    void refresh() override;

private:
    void onTouchEnded(const Touch& touch) override;
    void fillItem(Node& item, const Comment& comment);
    void like(int64_t commentId, bool liked);
    void send();

    ForumKind kind_;
    int id_;
    Weak<EmojiInput> input_;
    double lastSendTime_ = 0;
};
