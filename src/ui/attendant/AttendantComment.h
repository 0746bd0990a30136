#pragma once

#include "protocol/comment.h"
#include "ui/common/EmojiInput.h"
#include "ui/common/UIer.h"

/// What players say of one attendant. It begins with the stored board, and adds new comments at the end.
class AttendantComment : public UIer {
public:
    AttendantComment(BaseCom* ctrler, int tid);

private:
    void append(const rec_comment& comment);
    void send();

    int tid_;
    Weak<EmojiInput> input_;
    double lastSendTime_ = 0;
};
