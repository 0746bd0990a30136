/*
 * Shows the comments on one attendant and lets the player like them or send another. The
 * constructor reads the board that `ForumCom` already holds, so it must be fetched before the view
 * is made. Later rows come from `cmd::CommentPush`; `send` adds none itself.
 */
#include "ui/attendant/AttendantComment.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/core/Saturating.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/text_ext.h"
#include "ui/forum/ForumCom.h"
#include "ui/forum/ForumView.h"
#include "ui/role/PlayerDB.h"

namespace {

/// The input keeps this width until its text needs more.
constexpr Size kInputSize{342, 30};
constexpr double kFitInterval = 0.1;

}  // namespace

AttendantComment::AttendantComment(BaseCom* ctrler, int tid) : UIer(ctrler), tid_(tid) {
    loadLayout("ui/attendant/attendantComment", ViewType::partScr);
    input_ = addComponent<EmojiInput>(at<TextField>("tfInput"));
    schedule([this] { at<TextField>("tfInput").adjustTf(kInputSize); }, kFitInterval);
    onClick("btnSend", &AttendantComment::send);
    for (const rec_comment& comment : Game.forumCom->getCommentLst()) append(comment);
    onNotify(cmd::CommentPush, [this](const s2c_comment_update& push) {
        append(push.content);
        at<ListView>("lvComments").jumpToBottom();
    });
}

// The placeholder is hidden with the first row, so it stays visible only while the board is empty.
void AttendantComment::append(const rec_comment& comment) {
    at("panEmpty").hide();
    Node& item = at<ListView>("lvComments").pushBackDefaultItem();
    showComment(item, comment, CommentHeight::TemplateAndExtra);
    changeColor(item.at<Text>("labName"), Game.playerDB->getDHNameColor(comment.dh), ColorScheme::C2);
    // The comment is captured by value because the click comes long after the reference has ended.
    CheckBoxBinding::of(item.at<CheckBox>("cbLike"))
        .onEvent({this, [this, &item, comment] {
                      // The like shows at once and the reply settles it. From 10 likes the row
                      // goes to 11, stays there on code 0, and returns to 10 on any other code.
                      showLikes(item, saturatingAdd(comment.liked, 1), true);
                      Game.forumCom->c2sLiked(CommentKind::Attendant, tid_, comment.id, true,
                                              {&item, [&item, comment](int code) {
                                                   showLikes(item, saturatingAdd(comment.liked, int(code == 0)),
                                                             code == 0);
                                               }});
                  }});
    showLikes(item, comment.liked, Game.forumCom->isLiked(comment.id));
}

void AttendantComment::send() {
    const std::string text = input_->getText();
    if (text.empty()) return Game.tipMsg(stringCfgCom.content("comment_tips"));
    // An empty text is turned away before this and does not touch the time. The time is noted on
    // sending, so a send that is refused later counts too.
    if (commentComesTooSoon(lastSendTime_, TimeUtil.getCurTimeStamp()))
        return Game.tipMsg(stringCfgCom.content("common_busy"));
    lastSendTime_ = TimeUtil.getCurTimeStamp();
    Game.forumCom->c2sAddComment(CommentKind::Attendant, tid_, text, input_->emptiedWhenTaken(text));
}
