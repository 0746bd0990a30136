// The team view's three seat cards: what each shows, the leader's options, the speech bubbles and the dragging.

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "config/RoleResConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/text/Lettering.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "types/DeployType.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/text_ext.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/deployParams.h"
#include "ui/role/PlayerDB.h"
#include "ui/team/CCTeamCom.h"
#include "ui/team/CCTeamInvite.h"
#include "ui/team/CCTeamView.h"
#include "util/RichTextParams.h"
#include "util/RichTextUtil.h"

namespace {

using enum E_TEAM_POS_STATE;

constexpr int kMaleFigure = 6001;
constexpr int kFemaleFigure = 6002;
constexpr double kFigureScale = 0.6;
constexpr double kDragLift = 10;
/// Between a card and the top of its seat.
constexpr double kSeatMargin = 10;
constexpr double kBubbleFont = 20;
constexpr double kBubbleTextWidth = 92;
constexpr double kChatBubbleWidth = 150;
constexpr Size kBubbleBase{120, 64};
constexpr Size kBubbleTextBase{62, 20};
constexpr Size kChatBubbleMargin{15, 20};
/// The height of one row of a chat line in a bubble, at the bubble's font size.
constexpr double kChatBubbleLineHeight = 26;
constexpr double kBubbleFade = 0.1;
constexpr double kBubbleHold = 3;
constexpr double kChatBubbleHold = 5;

std::string tip(std::string_view key) {
    return stringCfgCom.content(key);
}

// Any sex other than 1 takes the female figure, for the spine and the portrait alike.
int figureOf(int sex) {
    return sex == 1 ? kMaleFigure : kFemaleFigure;
}

Ref<Spine> figureSpine(int sex) {
    auto figure = Spine::create(RoleResConfig.get(figureOf(sex)).spine_path, {.ani = "idle", .scale = kFigureScale});
    return figure;
}

void showPortrait(ImageView& image, int sex) {
    image.loadTexture(formatText("uires/icon/attr/%s.png", RoleResConfig.get(figureOf(sex)).icon));
    image.setGray(true);
}

}  // namespace

// Answers by value, so a caller's entry outlives a replacement of teamInfo_. A seat that the
// record does not list reads as empty, online and of power 0, which lets callers treat every seat
// alike.
TeamMateEntry CCTeamView::entryAt(int pos) const {
    for (const TeamMateEntry& entry : teamInfo_.mate_list) {
        if (entry.pos == pos) return entry;
    }
    return {.pos = pos, .state = EMPTY, .is_ready = 0, .is_online = 1, .power = 0};
}

// Within the loop the order matters: updatePlayerShow needs card.node and writes card.pos, and
// bindCardOptions then copies that number into its click handlers. Bound any earlier, the buttons
// would act on whatever seat number the card held before.
void CCTeamView::initPlayers() {
    if (const MyTeamInfo* mine = Game.teamCom->getMyTeamInfo(teamType_)) teamInfo_ = *mine;
    for (int pos = 1; pos <= kTeamSeats; ++pos) {
        Node& holder = at(formatText("panPlayers/pan%s", pos));
        holder.removeAllChildren();
        const TeamMateEntry data = entryAt(pos);
        Ref<Widget> node = createPlayerShow(data);
        holder.add(node);
        // The card is as tall as its seat, which reaches down to the cost on a taller screen.
        node->setContentHeight(holder.getContentHeight() - kSeatMargin);
        node->setPosition({holder.getContentSize().width / 2, 0});
        Card& card = playerNodeList_[pos];
        card.node = node;
        updatePlayerShow(card, data, pos);
        bindCardOptions(card);
        node->addTouchEventListener({this, [this, pos](Widget&, TouchType type) { onCardTouch(pos, type); }});
    }
    auto& layer = at<Widget>("panTouchMoveLayer");
    layer.setVisible(false);
    addTouchListener(false);
}

Ref<Widget> CCTeamView::createPlayerShow(const TeamMateEntry&) {
    Ref<Widget> node = at("panPlayer").deepClone<Widget>();
    node->setTouchEnabled(true);
    node->at("panDialog").setVisible(false);
    return node;
}

// Refills the existing cards instead of rebuilding them, so their handlers stay bound. Showing
// each node also brings back one that a drag has hidden.
void CCTeamView::refreshPlayers() {
    if (const MyTeamInfo* mine = Game.teamCom->getMyTeamInfo(teamType_)) teamInfo_ = *mine;
    for (auto& [pos, card] : playerNodeList_) {
        updatePlayerShow(card, entryAt(pos), pos);
        card.node->setVisible(true);
    }
}

void CCTeamView::updatePlayerShow(Card& card, const TeamMateEntry& data, int pos) {
    Node& node = *card.node;
    const bool member = data.state == MEMBER || data.state == LEADER;
    const bool locked = data.state == LOCKED;
    const bool offline = member && data.is_online == 0;
    // Must be worked out before the card's old values are overwritten below. With 5000 shown for
    // uid 7, an entry of 5200 for uid 7 raises the bubble, while one for uid 8 does not. A stored
    // power of 0, as an empty seat leaves it, raises none either.
    const bool powerChanged = card.power != 0 && data.power != card.power && card.uid == data.mate_info.id;
    card.power = data.power;
    card.pos = pos;
    card.empty = !member;
    card.offLine = offline;

    node.at("imgReady").setVisible(data.is_ready > 0);
    node.at("imgCaptain").setVisible(data.state == LEADER);
    node.at<Text>("labPower").setString(formatText("%s", data.power));
    node.at<Text>("labPos").setString(tip("mk_team_pos") + std::to_string(pos));
    node.at("btnFormation").setVisible(data.power > 0);
    node.at("panEmpty/imgIcon").setVisible(!member);
    node.at("panSpine").setVisible(member && data.is_online == 1);
    node.at("labLeague").setVisible(member);
    node.at<Text>("labLeague").setString(data.mate_info.lname.empty() ? "" : formatText("<%s>", data.mate_info.lname));
    node.at("panRole/imgIcon").setVisible(offline);
    node.at("panEmpty/btnLock").setVisible(locked);
    node.at("btnInvite").setVisible(data.state == EMPTY);
    node.at("panInfo").setVisible(member);
    node.at<ImageView>("panOpt/btnLock/icon")
        .loadTexture(locked ? "uires/mail/icon_yj_03.png" : "uires/mail/icon_yj_01.png");
    auto& name = node.at<Text>("labName");
    name.setString(data.mate_info.nick);
    changeColor(name, Game.playerDB->getDHNameColor(data.mate_info.dh), ColorScheme::C2);
    node.at<Text>("labVip").setString(formatText("VIP%s", data.mate_info.vip));
    const bool self = member && Game.playerDB->isPlayerSelf(data.mate_info.id);
    node.at("imgSelf").setVisible(self);
    node.at("imgOther").setVisible(member && !self);

    // This asks about the viewing player, not the card's member. A leader sees kick and transfer
    // on plain members, the lock on seats without a member, and quit on the leader's card.
    const bool leader = Game.teamCom->isTeamLeader(teamType_);
    const bool plain = data.state == MEMBER;
    node.at("btnKick").setVisible(leader && plain);
    node.at("btnTransfer").setVisible(leader && plain);
    node.at("panOpt/btnLock").setVisible(leader && !member);
    node.at("btnQuit").setVisible(leader && data.state == LEADER);
    node.at("imgBoard").setVisible(leader && (plain || !member || data.state == LEADER));

    // Cleared on every update, or the offline text, whose limit of 0 keeps it from fading, would
    // still stand after the member is back online.
    hideMsgTips(card);
    if (offline) onNewMsg(card, {.content = tip("mk_team_tip29"), .limit = 0});
    if (powerChanged) onNewMsg(card, {.content = tip("mk_team_tip30")});

    if (member) {
        // card.bust is the sex that the figure was built for, so a refresh without a change keeps
        // the running spine. An emptied seat resets it to 0, so a following member of sex 1
        // differs from it and gets a new figure.
        if (data.mate_info.sex != card.bust) {
            Node& holder = node.at("panSpine");
            holder.removeAllChildren();
            holder.add(figureSpine(data.mate_info.sex)).fixParentCenterPos();
            showPortrait(node.at<ImageView>("panRole/imgIcon"), data.mate_info.sex);
            card.bust = data.mate_info.sex;
        }
        card.uid = data.mate_info.id;
    } else {
        card.bust = 0;
        card.uid = 0;
    }
}

// The handlers keep the seat number and look its entry up when clicked, so one binding serves
// whoever sits there later.
void CCTeamView::bindCardOptions(Card& card) {
    Node& node = *card.node;
    const int pos = card.pos;
    const auto uidAt = [this, pos] { return entryAt(pos).mate_info.id; };
    onClick(node.at("btnKick"), [this, uidAt] {
        if (checkLocked()) return;
        // The uid is fixed when the button is pressed, not when the dialog is confirmed. If seats
        // are swapped while it is open, the request still concerns the member it was opened for.
        const int64_t uid = uidAt();
        Game.teamCom->tryShowModalDialog({.content = tip("mk_team_tip44"),
                                          .callback1 = {this, [](bool) {}},
                                          .callback2 = {this, [uid](bool) { Game.teamCom->reqQuitTeam(uid); }}},
                                         "mk_team_kick");
    });
    onClick(node.at("btnTransfer"), [this, uidAt] {
        if (checkLocked()) return;
        const int64_t uid = uidAt();
        Game.teamCom->tryShowModalDialog({.content = tip("mk_team_tip45"),
                                          .callback1 = {this, [](bool) {}},
                                          .callback2 = {this, [uid](bool) { Game.teamCom->reqTransferLeader(uid); }}},
                                         "mk_team_transfer");
    });
    // Shared by both lock buttons. The one in panOpt is shown to the leader alone, but the one in
    // panEmpty appears on a locked seat for any viewer, so leadership is checked again here.
    const auto lock = [this, pos] {
        if (checkLocked() || !Game.teamCom->isTeamLeader(teamType_)) return;
        Game.teamCom->reqLock(pos, entryAt(pos).state == LOCKED);
    };
    onClick(node.at("panOpt/btnLock"), lock);
    onClick(node.at("panEmpty/btnLock"), lock);
    onClick(node.at("btnQuit"), [this] {
        if (!checkLocked()) showLeaveDialog();
    });
    onClick(node.at("btnFormation"), [this, pos] {
        auto params = std::make_shared<deployParams>();
        params->battle_type = E_BATTLE_TYPE::SLG_TEAM;
        params->pos = pos;
        params->sex = entryAt(pos).mate_info.sex;
        Game.deployCom->openSpyUI(params);
    });
    // btnInvite shows on empty seats alone, while the icon in panEmpty also shows on locked ones,
    // and that is the click which the toast answers. Waiting applications take precedence over the
    // friend list.
    const auto invite = [this, pos] {
        if (checkLocked()) return;
        if (entryAt(pos).state == LOCKED) return Game.tipMsg(tip("mk_team_tip21"));
        const bool applications = !Game.teamCom->getApplyList(teamType_).empty();
        Game.teamCom->openTeamConcateView(teamType_, applications ? CCTeamInvite::ApplyList : CCTeamInvite::FriendList);
    };
    onClick(node.at("btnInvite"), invite);
    onClick(node.at("panEmpty/imgIcon"), invite);
}

// ---- Bubbles

void CCTeamView::hideMsgTips(Card& card) {
    Node& bubble = card.node->at("panDialog");
    // Stopped before hiding, since a fade left running would go on changing the hidden bubble and
    // could show it again.
    bubble.stopAllActions();
    bubble.setVisible(false);
}

// Shows a message in the card's single bubble, replacing what is there. A limit of 0 draws it at
// once and leaves it standing; otherwise the fade calls draw, which counts the showings. With a
// limit of 1, the first call finds 1 > 1 false, draws and raises the counter to 2; a further call
// finds 2 > 1 and ends the bubble.
void CCTeamView::onNewMsg(Card& card, const Message& message) {
    Node& bubble = card.node->at("panDialog");
    // The counter is shared because draw is copied into the callback and cannot change its own
    // captures. The message is captured by value, since callers pass temporaries.
    auto counter = std::make_shared<int>(1);
    const auto draw = [this, &bubble, message, counter](Node&) {
        if (*counter > message.limit && message.limit > 0) {
            bubble.stopAllActions();
            bubble.setVisible(false);
            return;
        }
        ++*counter;
        bubble.setVisible(true);
        // A fade that was interrupted may have left the bubble half transparent, and a message
        // with limit 0 has no fade to bring it back.
        bubble.setOpacity(255);
        auto& label = bubble.at<Text>("content");
        // A chat line is drawn into a holder of its own over the background, since drawing it clears what it is
        // drawn into: the label stays for the plain bubbles that follow. The holder stands on the bubble itself, so
        // that the margins around the line are the bubble's own.
        Node* lines = bubble.getChildByName("panChatLine");
        // Made on the first draw and found by its name afterwards. Plain messages hide it, so that
        // an earlier chat line does not show behind them.
        if (!lines) {
            lines = &bubble.emplace<Node>();
            lines->setName("panChatLine");
        }
        lines->setVisible(bool(message.chat));
        if (!message.chat) {
            // Measured first, so that a short text keeps its own width: 40 stays 40, while 150 is
            // held to 92.
            const double width = std::min(measureText(message.content, kBubbleFont).width, kBubbleTextWidth);
            label.setVisible(true);
            // Longer texts wrap at that width.
            label.setTextAreaSize({width, 0});
            label.setMaxWidth(width);
            label.setRichText(message.content);
            // A label of 92 by 46 exceeds the base text by 30 and 26, so the bubble becomes 150 by
            // 90. A label smaller than the base counts as 0 growth, and the bubble stays at 120 by
            // 64.
            const Size grown{std::max(0.0, label.getContentSize().width - kBubbleTextBase.width),
                             std::max(0.0, label.getContentSize().height - kBubbleTextBase.height)};
            // The background fills the bubble, and so grows with it.
            bubble.setContentSize({kBubbleBase.width + grown.width, kBubbleBase.height + grown.height});
            return;
        }
        label.setVisible(false);
        Game.richTextUtil->createByParams({.content = message.chat->content,
                                           .param = message.chat->param,
                                           .richtext_type = E_CONTENT_TYPE::CONTENT_LQH_BUBLLE,
                                           .parentNode = *lines,
                                           .max_width = kChatBubbleWidth,
                                           .max_height = kChatBubbleLineHeight,
                                           .auto_fit_width = true});
        // Read after the line is drawn, since its width is fitted to the text. A line of 100 by 26
        // gives a bubble of 130 by 66.
        bubble.setContentSize({lines->getContentSize().width + 2 * kChatBubbleMargin.width,
                               lines->getContentSize().height + 2 * kChatBubbleMargin.height});
        lines->setPosition({kChatBubbleMargin.width, kChatBubbleMargin.height});
    };
    // The former message's fade has to end here: its draw would go on showing the old text and, on
    // reaching its limit, would stop the new message's actions too.
    bubble.stopAllActions();
    if (message.limit == 0) {
        draw(bubble);
        return;
    }
    ActionEx::FadeInAndFadeOut(bubble, {.time = kBubbleFade,
                                        .delay_time_1 = message.chat ? kChatBubbleHold : kBubbleHold,
                                        .delay_time_2 = 0,
                                        .beginCallback = {this, draw}});
}

void CCTeamView::onTeamNewApply() {
    const std::optional<int> pos = Game.teamCom->getTeamNewAppPos(teamType_);
    if (!pos || !playerNodeList_.contains(*pos)) return;
    Card& card = playerNodeList_.at(*pos);
    if (Game.teamCom->isShowNewApplyBubble(teamType_, false).first) {
        onNewMsg(card, {.content = tip("mk_team_tip9"), .limit = 0});
    } else {
        hideMsgTips(card);
    }
}

// Lines are matched to cards by uid, and 0 marks a seat without a member. Two lines of one member
// in the same record share a bubble, so the later replaces the earlier.
void CCTeamView::onNewChatMsg(const s2c_chat& record) {
    for (const ChatEntry& line : record.content) {
        for (auto& [pos, card] : playerNodeList_) {
            if (card.uid != 0 && card.uid == line.uid)
                onNewMsg(card, {.content = line.content, .limit = 1, .chat = line});
        }
    }
}

// ---- Dragging

bool CCTeamView::onTouchBegan(const Touch& touch) {
    at("panShare").setVisible(false);
    lastTouch_ = touch.location;
    return false;
}

// Runs a drag in stages, with dragCopy_ telling whether one is under way. The leader's first move
// puts a copy into panTouchMoveLayer and hides the card, further moves shift the copy, and the end
// or cancel looks for a seat under the finger. The cards do not change places here; a swap is only
// requested from the server.
void CCTeamView::onCardTouch(int pos, TouchType type) {
    Card& card = playerNodeList_.at(pos);
    Widget& node = *card.node;
    if (type == TouchType::began) {
        at("panShare").setVisible(false);
        lastTouch_ = node.getTouchBeganPosition();
        return;
    }
    // Checked only while no drag is under way. One that has begun must still reach its end when
    // the team locks or the seat empties meanwhile, or the copy and its layer would stay on
    // screen.
    if (!dragCopy_ && (card.empty || Game.teamCom->isTeamLocking(teamType_))) return;
    if (type == TouchType::moved) {
        if (!dragCopy_) {
            if (!Game.teamCom->isTeamLeader(teamType_)) return;
            auto& layer = at<Widget>("panTouchMoveLayer");
            layer.setVisible(true);
            Ref<Widget> copy = node.deepClone<Widget>();
            copy->at("panDialog").setVisible(false);
            if (card.offLine) {
                copy->at("panRole/imgIcon").setVisible(true);
            } else {
                copy->at("panSpine").removeAllChildren();
                copy->at("panSpine").add(figureSpine(card.bust)).fixParentCenterPos();
            }
            layer.add(copy);
            // The card and the layer have different parents, so the place goes through world
            // coordinates.
            copy->setPosition(layer.convertToNodeSpace(node.getWorldPosition()) + Vec2{0, kDragLift});
            dragCopy_ = copy;
            dragFrom_ = pos;
            node.setVisible(false);
        }
        // The copy moves by the difference, not to the finger, so it keeps its grip and its lift:
        // from (100, 50) to (104, 47) it shifts by (4, -3).
        const Vec2 now = node.getTouchEndPosition();
        dragCopy_->setPosition(dragCopy_->getPosition() + (now - lastTouch_));
        lastTouch_ = now;
        return;
    }
    if (!dragCopy_) return;
    at("panTouchMoveLayer").setVisible(false);
    const Vec2 end = node.getTouchEndPosition();
    // Stays empty when the finger is over no other card, and then no swap is requested. Seats
    // without a member count as targets too.
    std::optional<int> target;
    for (auto& [other, shown] : playerNodeList_) {
        if (other != dragFrom_ && shown.node->getGlobalFixedBoundingBox().contains(end)) target = other;
    }
    // A refused swap must not leave the card hidden until the next record, so the source shows again at once.
    playerNodeList_.at(dragFrom_).node->setVisible(true);
    // The source card is hidden while it is dragged, so its touch ends as a cancel wherever it is dropped.
    if (target) Game.teamCom->reqSwitchPos(dragFrom_, *target);
    // Cleared last, as the steps above still need both; an empty dragCopy_ is what lets the next
    // drag begin.
    dragCopy_->removeFromParent();
    dragCopy_ = {};
    dragFrom_ = 0;
}
