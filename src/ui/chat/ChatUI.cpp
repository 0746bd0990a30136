/*
 * Shows the public channels as tabs over the lists in ChatDB, and sends what is typed or recorded
 * to the selected one. A tab is filled from the store when it is first shown, grows at the bottom
 * through onMessage and at the top through insertOlderPage. The oldestRead of a tab ties its
 * topmost cells to a position in the store, so filling, paging and trimming must keep it current.
 * Unread counts live in ChatDB and go back to zero when the reader is at the bottom or closes the
 * view.
 */
#include "ui/chat/ChatUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameSystemCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/ChatDB.h"
#include "ui/chat/FriendDB.h"
#include "ui/chat/privateChatUI.h"
#include "ui/common/UIManager.h"
#include "ui/common/widget_ext.h"
#include "ui/league/LeagueCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/team/CCTeamCom.h"

namespace {

using enum E_CHAT_CHANNEL;

// Applied when a message arrives; paging upward can take a tab past it until then.
constexpr int kMostCells = 50;
// Distance per second: a notice 550 wide plus the gap of 50 takes 600 / 150 = 4 seconds.
constexpr double kNoticeSpeed = 150;
constexpr double kNoticeGap = 50;
constexpr int kOwnGuildReply = 27010;
constexpr int kTeamDataReply = 16000;
/// The public chat draws its emoji a little smaller than the private chat and the other inputs do.
constexpr double kEmojiScale = 0.96;

void tip(std::string_view key) {
    Game.tipMsg(stringCfgCom.content(key));
}

}  // namespace

ChatUI::ChatUI(BaseCom* ctrler, E_CHAT_CHANNEL channel)
    : ChatViewBase(ctrler, "ui/chat/chatUI", kEmojiScale), channel_(channel) {
    addTab(CN_WORLD, "World");
    addTab(CN_LEAGUE, "League");
    addTab(CN_SYSTEM, "System");
    addTab(CN_MKTEAM, "Team");
    // Later code looks up tabs_.at(channel_), which throws for a channel without a tab.
    if (!tabs_.contains(channel_)) channel_ = CN_WORLD;

    onClick("panMsgTips", [this] {
        tabs_.at(channel_).list->jumpToBottom();
        Game.chatDB->clearUnreadMsgNum(channel_);
        showUnreadTip();
    });
    onClick("btnGo", [this] {
        if (channel_ == CN_LEAGUE) return Game.leagueCom->openLeague();
        Game.teamCom->checkOpenTeamView(E_TEAM_TYPE::SLG_TEAM);
    });
    onNotify({cmd::ChatHistory}, [this] {
        // The stored lists may have been replaced, so the cells of the tabs are stale. The visible
        // tab is refilled now, the others when they are selected.
        for (auto& [each, tab] : tabs_) tab.filled = false;
        showTabs();
    });
    onNotify({kOwnGuildReply, kTeamDataReply}, &ChatUI::showTabs);

    if (!Game.gameSystemCom->isOpenBySystemId(E_SYSTEM_ID::CHAT_INPUT)) lockInput();
    showTabs();
    showNotice();
}

void ChatUI::addTab(E_CHAT_CHANNEL channel, const std::string& name) {
    Tab& tab = tabs_[channel] = {at<Widget>("btnChannel" + name), at<ListView>("lv" + name + "Chat")};
    onClick(*tab.button, [this, channel] {
        channel_ = channel;
        showTabs();
    });
    tab.list->onScroll({this, [this, channel](ScrollEvent event) { onScroll(channel, event); }});
}

void ChatUI::lockInput() {
    at<Widget>("btnSend").changeEnabled(false);
    at<Widget>("btnEmoji").changeEnabled(false);
    auto& field = at<TextField>("tfInput");
    field.changeTouchEnabled(false);
    field.setPlaceHolder(stringCfgCom.contentfmt(
        "chat_tips_22", Game.gameSystemCom->getSystemOpenConditionStr(E_SYSTEM_ID::CHAT_INPUT)));
}

// World and system have no condition; guild and team ask the rules.
bool ChatUI::mayUse(E_CHAT_CHANNEL channel) const {
    if (channel == CN_LEAGUE) return rules_.isCanShowLeagueChat();
    return channel != CN_MKTEAM || rules_.isCanShowTeamChat();
}

void ChatUI::showTabs() {
    for (const auto& [channel, tab] : tabs_) {
        showAsTab(*tab.button, channel == channel_);
        tab.list->setVisible(channel == channel_);
    }
    Tab& tab = tabs_.at(channel_);
    if (!mayUse(channel_)) {
        tab.list->removeAllItems();
        // Makes the tab fill again from the store once the channel may be used.
        tab.filled = false;
    } else if (!tab.filled) {
        fill();
    }
    showJoinTip();
    showUnreadTip();
}

void ChatUI::showJoinTip() {
    at("panTips").setVisible(!mayUse(channel_) && Game.chatDB->getMessages(channel_).empty());
    at<Text>("labTips").setString(stringCfgCom.content(channel_ == CN_LEAGUE ? "leaguew_need_join" : "mk_team_tip31"));
}

void ChatUI::showUnreadTip() {
    const int unread = Game.chatDB->getUnreadMsgNum(channel_);
    at("panMsgTips").setVisible(unread > 0);
    at<Text>("labMsgNum").setString(std::to_string(unread));
}

void ChatUI::showNotice() {
    const std::optional<std::string> notice = rules_.getNotice();
    at("panNotice").setVisible(notice.has_value());
    auto& label = at<Text>("labNotice");
    // A scroll still running would carry the new text along, and could have left the label shifted
    // or faded, hence the resets below.
    label.stopAllActions();
    label.setString(notice.value_or(""));
    label.setPositionX(0);
    label.setOpacity(255);
    if (label.getContentWidth() <= at("panNoticeContent").getContentWidth()) return;
    const double way = label.getContentWidth() + kNoticeGap;
    // One round waits, moves left by the whole width and the gap, hides, jumps back and fades in.
    // The position to return to is read here, while x is still 0.
    label.runAction(
        act::repeatForever(act::sequence({act::delay(1), act::moveBy(way / kNoticeSpeed, {-way, 0}), act::fadeOut(0),
                                          act::place(label.getPosition()), act::fadeIn(0.5)})));
}

void ChatUI::fill() {
    Tab& tab = tabs_.at(channel_);
    tab.filled = true;
    // onMessage may have added cells before the first fill; they would stay below the page
    // otherwise.
    tab.list->removeAllItems();
    insertPage(channel_, 0);
    tab.list->jumpToBottom();
}

Ref<Widget> ChatUI::makeTaggedCell(const ChatMessage& message) {
    const Ref<Widget> cell = makeCell(message);
    // A notice lands in the world tab but is not in the world list, so its id would be useless for
    // paging.
    if (message.channel != NOTICE) cell->setExData(message.msg_id);
    return cell;
}

void ChatUI::insertPage(E_CHAT_CHANNEL channel, size_t offset) {
    Tab& tab = tabs_.at(channel);
    for (const ChatMessage& message : rules_.getChannelData(channel, offset)) {
        // Set before the block check, so that a page full of blocked senders still moves paging
        // on.
        tab.oldestRead = message.msg_id;
        // Each cell goes in at the top: messages visited as 9, 8, 7 read 7, 8, 9 downward.
        if (!Game.friendDB->isInMyBlockList(message.uid)) tab.list->insertCustomItem(makeTaggedCell(message), 0);
    }
    tab.list->doLayout();
}

void ChatUI::insertOlderPage(E_CHAT_CHANNEL channel) {
    Tab& tab = tabs_.at(channel);
    const ChatDB::Messages& stored = Game.chatDB->getMessages(channel);
    const auto oldest = std::ranges::find(stored, tab.oldestRead, &ChatMessage::msg_id);
    // Nothing to add when the message is no longer stored or is already the last one.
    if (oldest == stored.end() || oldest + 1 == stored.end()) return;
    const Vec2 position = tab.list->getInnerContainerPosition();
    // With 9, 8, 7, 6 stored and 8 read last, the index is 1 and the page starts at offset 2,
    // which is 7.
    insertPage(channel, oldest - stored.begin() + 1);
    // The position counts from the bottom, so restoring it keeps the same messages in view
    // although cells were added above.
    tab.list->jumpTo(position);
}

void ChatUI::onScroll(E_CHAT_CHANNEL channel, ScrollEvent event) {
    Tab& tab = tabs_.at(channel);
    if (event == ScrollEvent::SCROLL_TO_BOTTOM) Game.chatDB->clearUnreadMsgNum(channel);
    // Team messages share the id 0, so oldestRead cannot mark a place among them and paging stays
    // off.
    if (event == ScrollEvent::SCROLL_TO_TOP) tab.reachedTop = channel != CN_MKTEAM;
    const double top = tab.list->getContentHeight() - tab.list->getInnerContainerSize().height;
    // Being below `top` means the list is pulled past its upper end: with a view of 600 and
    // content of 2000, `top` is -1400 and -1410 qualifies. The exchange allows one page per
    // arrival at the top.
    if (event == ScrollEvent::SCROLLING && tab.list->getInnerContainerPosition().y < top &&
        std::exchange(tab.reachedTop, false))
        doSthDelay([this, channel] { insertOlderPage(channel); });
    showUnreadTip();
}

void ChatUI::onMessage(const ChatMessage& message) {
    showNotice();
    if (message.channel == CN_FRIEND || Game.friendDB->isInMyBlockList(message.uid)) return;
    const E_CHAT_CHANNEL channel = tabs_.contains(message.channel) ? message.channel : CN_WORLD;
    Tab& tab = tabs_.at(channel);
    // Has to be read before appendCell, which trims the list back to the limit.
    const bool cuts = tab.list->getItemCount() >= kMostCells;
    if (appendCell(*tab.list, makeTaggedCell(message), kMostCells)) {
        Game.chatDB->clearUnreadMsgNum(channel);
    } else {
        Game.chatDB->addUnreadMsgNum(channel);
    }
    // Trimming dropped the topmost cells, so paging must resume from the oldest tagged cell left.
    // If 100 was cut and 101 is now on top, the next page begins with 100 again. Untagged notices
    // are passed over.
    for (int index = 0; cuts && index < kMostCells; ++index) {
        tab.oldestRead = tab.list->getItem(index)->getExData().asInt();
        if (tab.oldestRead != 0) break;
    }
    showUnreadTip();
}

void ChatUI::onSend() {
    if (channel_ == CN_SYSTEM) return tip("chat_tips_21");
    at<TextField>("tfInput").detachWithIME();
    // A refusal here or below returns before sendText, so the typed text stays in the input.
    if (!rules_.maySend(input_->getText())) return;
    if (!mayUse(channel_)) return tip(channel_ == CN_LEAGUE ? "without_league" : "mk_team_tip31");
    sendText(channel_, channel_ == CN_LEAGUE ? Game.playerDB->getLeagueID() : 0);
}

void ChatUI::onVoiceRecorded(const std::vector<ContentParam>& voice) {
    // The upload event reaches this view too while a private chat is open, and the recording is
    // then meant for that chat.
    if (Game.uiManager->isOpen<privateChatUI>()) return;
    if (channel_ == CN_MKTEAM) return tip("chat_no_team_voice");
    if (!rules_.isLevelEnough()) return;
    Game.chatCom->sendMsg(channel_, "", Game.playerDB->getLeagueID(), E_MSG_TYPE::VOICE, voice);
}

void ChatUI::onHeadTapped(int64_t uid) {
    Game.chatCom->openHead(uid);
}

void ChatUI::onClose() {
    const ChatMessage* newest = Game.chatDB->getNewMsgData();
    // No message at all is stored as nullopt, which differs from the initial 0.
    Game.chatDB->setCurCheckMsgId(newest ? std::optional(newest->msg_id) : std::nullopt);
    for (const auto& [channel, tab] : tabs_) Game.chatDB->clearUnreadMsgNum(channel);
    destroy();
}
