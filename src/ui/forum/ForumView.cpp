/*
 * Shows one board's comments and sends likes and new comments through Game.forumCom. refresh
 * rebuilds the rows from the module's list, and answers come back the same way, by a refresh after
 * the board has changed. showComment and showLikes are free functions that need only an item with
 * the board's node names.
 */
#include "ui/forum/ForumView.h"

#include <algorithm>
#include <functional>

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "ui/common/Actor.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/forum/ForumCom.h"
#include "util/RichTextUtil.h"

ForumView::ForumView(BaseCom* ctrler, CommentKind kind, int id) : UIer(ctrler), kind_(kind), id_(id) {
    loadLayout("ui/common/forumView", ViewType::partScr);
    input_ = addComponent<EmojiInput>(at<TextField>("tfInput"));
    onClick("btnSend", &ForumView::send);
    onClick("lvComments", [this] { input_->showEmojis(false); });
    refresh();
}

void ForumView::refresh() {
    auto& list = at<ListView>("lvComments");
    // Starts from nothing, so rows of deleted comments vanish and the item count below tells
    // whether the board is empty.
    list.removeAllItems();
    for (const rec_comment& comment : Game.forumCom->getCommentLst()) fillItem(list.pushBackDefaultItem(), comment);
    at("panEmpty").setVisible(list.getItemCount() == 0);
}

namespace {

/// How far what the holder's rows draw reaches out of it, above or below: an emoji stands taller than its line.
double overhangOf(const Node& holder) {
    const Rect own = holder.getGlobalFixedBoundingBox();
    double reach = 0;
    const std::function<void(const Node&)> look = [&](const Node& node) {
        for (const Ref<Node>& child : node.getChildren()) {
            if (!child->isVisible()) continue;
            // Only an Actor's own box counts, but the search goes on below every visible node.
            // With a holder from 100 to 126 and an actor from 97 to 131, the reach is the larger
            // of 3 and 5, so 5.
            if (dynamic_cast<const Actor*>(child.get())) {
                const Rect drawn = child->getGlobalFixedBoundingBox();
                reach = std::max({reach, own.y - drawn.y, drawn.top() - own.top()});
            }
            look(*child);
        }
    };
    look(holder);
    return reach;
}

}  // namespace

void showComment(Node& item, const rec_comment& comment, CommentHeight height) {
    constexpr double kOneLine = 26, kNameAndMargins = 30;
    item.at<Text>("labName").setString(comment.nick);
    Node& text = item.at("panContent");
    // Read before the text is created, as creating it can change the panel's height.
    const double template_ = text.getContentHeight();
    Game.richTextUtil->createByParams(
        {.content = comment.content, .richtext_type = E_CONTENT_TYPE::FORUM, .parentNode = text});
    // The rows keep the height of their lines; the holder takes in what hangs out of them, so that the item does.
    if (const double reach = overhangOf(text); reach > 0) {
        // Adds the same room above and below: 26 with a reach of 5 becomes 36, and the rows move
        // up by 5 to stay in the middle.
        text.setContentHeight(text.getContentHeight() + 2 * reach);
        for (const Ref<Node>& rows : text.getChildren()) rows->setPositionY(rows->getPositionY() + reach);
    }
    // With a text of 52 over a template of 26, an item of 120 grows to 146 in this mode. In the
    // other it becomes 52 + 30 = 82, and a text of up to 26 leaves the item as it is.
    if (height == CommentHeight::TemplateAndExtra)
        item.setContentHeight(item.getContentHeight() + text.getContentHeight() - template_);
    else if (text.getContentHeight() > kOneLine)
        item.setContentHeight(text.getContentHeight() + kNameAndMargins);
}

void showLikes(Node& item, int count, bool mine) {
    item.at<Text>("labLiked").setString(std::to_string(count));
    item.at<CheckBox>("cbLike").setSelected(mine);
    item.at<CheckBox>("cbLike").setTouchEnabled(!mine);
}

void ForumView::fillItem(Node& item, const rec_comment& comment) {
    showComment(item, comment);
    // Keeps the id alone: the comment lives in the board's vector, which is sorted and replaced
    // while the row exists.
    CheckBoxBinding::of(item.at<CheckBox>("cbLike")).onEvent({this, [this, id = comment.id](CheckBox&, bool liked) {
                                                                  like(id, liked);
                                                              }});
    showLikes(item, comment.liked, Game.forumCom->isLiked(comment.id));
}

void ForumView::like(int64_t commentId, bool liked) {
    // Reloads on success and failure alike, so a box ticked for a refused like goes back to what
    // the liked list says.
    Game.forumCom->c2sLiked(kind_, id_, commentId, liked,
                            {this, [this] { Game.forumCom->c2sGetCommentLst(kind_, id_); }});
}

void ForumView::send() {
    const std::string text = input_->getText();
    if (text.empty()) return Game.tipMsg(stringCfgCom.content("zone_please_input"));
    if (commentComesTooSoon(lastSendTime_, TimeUtil.getCurTimeStamp()))
        return Game.tipMsg(stringCfgCom.content("common_busy"));
    // Set before the reply, so a refused comment starts the waiting time too.
    lastSendTime_ = TimeUtil.getCurTimeStamp();
    Game.forumCom->c2sAddComment(kind_, id_, text, input_->emptiedWhenTaken(text));
}

void ForumView::onTouchEnded(const Touch& touch) {
    // With the emojis open, a touch just closes them and does not reach the base class.
    if (input_->showsEmojis()) return input_->showEmojis(false);
    UIer::onTouchEnded(touch);
}
