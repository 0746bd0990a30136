/*
 * Shows other players' clears of a section and its comment board on two tabs, and sends comments,
 * likes and replay requests. The clears come with the reply given to the constructor and stay
 * fixed, while comments are read from the controller and redrawn whenever a comment list or a
 * pushed comment arrives. Choosing the comment tab is what asks the server for the board; refresh
 * merely redraws the open tab. A battle in progress limits what the clears tab offers.
 */
#include "ui/dungeon/StrategyView.h"

#include "Game.h"
#include "config/DhConfig.h"
#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/chat/ChatCom.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/clicks.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/forum/ForumCom.h"
#include "ui/forum/ForumView.h"
#include "ui/role/PlayerDB.h"

namespace {

/// Every strategy's board is the dungeon's, whatever fight it belongs to.
constexpr CommentKind kCommentKind = CommentKind::Dungeon;
constexpr double kFitInterval = 0.5;
constexpr Size kInputSize{340, 0};

}  // namespace

StrategyView::StrategyView(DungeonCom* ctrler, const s2c_dungeon_strategy& reply, int kind, int id, int tab)
    : UIer(ctrler), dungeon_(*ctrler), clears_(reply.battle), kind_(kind), id_(id) {
    loadLayout("ui/dungeon/strategy", ViewType::partScr);
    input_ = addComponent<EmojiInput>(at<TextField>("tfInput"));
    onClick("btnSend", &StrategyView::send);
    onClick("lvComments", [this] { input_->showEmojis(false); });
    refreshOn({cmd::CommentList, cmd::CommentPush});
    initBarrage();
    schedule({this, [this] { fitInput(); }}, kFitInterval);
    auto& tabs = RadioDecorator::decorate(at("panTabs"),
                                          {.callback = {this, [this](CheckBox& box) { selectTab(box.getTag()); }}});
    // The constructor calls neither selectTab nor refresh itself, so the first fill is left to the
    // callback given to the tab group. That is why the selection comes last, with the input and
    // the listeners already in place.
    tabs.setRadioSelected(at<CheckBox>(tab == Comments ? "cb2" : "cb1"));
}

void StrategyView::selectTab(int tab) {
    // A tab value other than Comments falls back to Clears, so exactly one of the two panels is
    // visible.
    tab_ = tab == Comments ? Comments : Clears;
    at("panClears").setVisible(tab_ == Clears);
    at("panComments").setVisible(tab_ == Comments);
    if (tab_ == Clears) return fillClears();
    // The stored board shows until the section's own arrives.
    fillComments();
    Game.forumCom->c2sGetCommentLst(kCommentKind, id_);
}

// Redraws without asking the server again. It runs when a comment list arrives, so going through
// selectTab here would make each reply trigger the next request.
void StrategyView::refresh() {
    if (tab_ == Clears) return fillClears();
    fillComments();
}

// ---- Clears

std::optional<int64_t> StrategyView::battlePlaying() const {
    // The battle id is read only in the battle scene; elsewhere the empty result means that no
    // battle is playing.
    if (Game.getScenceIdx() != SCENCE_ID::BATTLE) return std::nullopt;
    return Game.battleCom->getBattleDB().getBattleId();
}

void StrategyView::fillClears() {
    auto& list = at<ListView>("lvClears");
    list.removeAllItems();
    const std::optional<int64_t> playing = battlePlaying();
    for (const rec_strategy& clear : clears_) {
        // The clear being watched is left out of its own list. The empty sign below counts rows,
        // not clears, so it also shows when that clear was the only one.
        if (playing && clear.battle_id == *playing) continue;
        fillClear(list.pushBackDefaultItem(), clear);
    }
    at("panClears/panEmpty").setVisible(list.getItemCount() == 0);
}

void StrategyView::fillClear(Node& item, const rec_strategy& clear) {
    auto& name = item.at<Text>("labName");
    name.setString(clear.name);
    name.setColor(Game.playerDB->getDHNameColor(clear.dh, true));
    const DhRow* rank = DhConfig.find(clear.dh);
    item.at<Text>("labRank").setString(rank ? rank->name : std::string());
    item.at<Text>("labForce").setString(stringCfgCom.contentfmt("dup_strategy_force", clear.force));
    // The line-up is copied into the handler, so the click does not depend on the record that
    // filled the row.
    onClick(item.at("labQueue"), [this, queue = clear.queue] { dungeon_.openStrategyPreview(queue); });
    auto& replay = item.at<Button>("btnReplay");
    replay.changeEnabled(!battlePlaying());
    onClick(replay, [this, battle = clear.battle_id] {
        // Asked again at the click, because the button's state dates from when the row was filled
        // and a battle may have begun since.
        if (!battlePlaying()) dungeon_.c2sQueryRecord(battle);
    });
}

// ---- Comments

void StrategyView::fillComments() {
    auto& list = at<ListView>("lvComments");
    list.removeAllItems();
    for (const rec_comment& comment : dungeon_.getShowCommentLst(id_)) fillComment(list.pushBackDefaultItem(), comment);
    at("panComments/panEmpty").setVisible(list.getItemCount() == 0);
}

void StrategyView::fillComment(Node& item, const rec_comment& comment) {
    showComment(item, comment);
    // The system's own comment has no likes and no author to look up.
    const bool counted = comment.id != 0;
    item.at("panLike").setVisible(counted);
    if (counted) {
        CheckBoxBinding::of(item.at<CheckBox>("cbLike")).onEvent({this, [this, id = comment.id](CheckBox&, bool liked) {
                                                                      like(id, liked);
                                                                  }});
        showLikes(item, comment.liked, dungeon_.isLiked(comment.id));
    }
    auto& name = item.at<Text>("labName");
    name.enableUnderline(comment.uid != 0);
    name.setTouchEnabled(comment.uid != 0);
    if (comment.uid != 0) onClick(name, [uid = comment.uid] { Game.chatCom->openChatInfoUI(uid); });
}

// A like that the server accepts, with code 0, fetches the board again so that its counts are
// current. Taking a like back is sent without a callback, so no new list is requested here.
void StrategyView::like(int64_t commentId, bool liked) {
    if (!liked) return dungeon_.c2sLiked(kCommentKind, id_, commentId, false);
    dungeon_.c2sLiked(kCommentKind, id_, commentId, true, {this, [this](int code) {
                                                               if (code == 0)
                                                                   Game.forumCom->c2sGetCommentLst(kCommentKind, id_);
                                                           }});
}

// ---- The barrage and the input

void StrategyView::initBarrage() {
    // Only a switch turned off stays off; never chosen counts as on, which is then stored.
    const bool on = Game.battleCom->getIsOpenBarrage() != false;
    Game.battleCom->setOpenBarrageValue(on);
    auto& box = at<CheckBox>("cbBarrage");
    box.setSelected(on);
    CheckBoxBinding::of(box).onEvent(
        {this, [](CheckBox&, bool selected) {
             // The choice is stored at once, and the message then names the state just chosen.
             Game.battleCom->setOpenBarrageValue(selected);
             Game.tipMsg(stringCfgCom.content(selected ? "bat_danmu_opened" : "bat_danmu_closeed"), 1, {}, true);
         }});
}

// Runs every half second from the schedule set in the constructor and does nothing while the
// window is hidden.
void StrategyView::fitInput() {
    if (!isVisible()) return;
    at<TextField>("tfInput").adjustTf(kInputSize);
}

void StrategyView::send() {
    const std::string text = input_->getText();
    if (text.empty()) return Game.tipMsg(stringCfgCom.content("zone_please_input"));
    const double now = TimeUtil.getCurTimeStamp();
    // The first comment from this window has no earlier time to compare with and passes. An
    // attempt made too soon returns before the time is stored, so repeated tries do not lengthen
    // the wait.
    if (lastSendTime_ && commentComesTooSoon(*lastSendTime_, now))
        return Game.tipMsg(stringCfgCom.content("common_busy"));
    // Stored before the request goes out and whatever its outcome, so a comment the server turns
    // down still starts the wait.
    lastSendTime_ = now;
    // Only the player's own accepted comment empties the field; anyone else's arriving leaves the draft alone.
    dungeon_.c2sAddComment(kCommentKind, id_, text, input_->emptiedWhenTaken(text));
}

void StrategyView::onTouchEnded(const Touch& touch) {
    // With the emoji panel open, the touch is used up by closing it and does not reach the base
    // class.
    if (input_->showsEmojis()) return input_->showEmojis(false);
    UIer::onTouchEnded(touch);
}
