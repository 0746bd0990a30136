/*
 * Shows the friend list in three tabs: managing, interacting and collecting blessings. Every path
 * ends in refresh, which updates the buttons and then fills the chosen tab from Game.friendDB, be
 * it a tab change, a server notification or a chat event. The row fillers build on each other:
 * fillFriend does the common part, fillConversation adds chat, and the manage and bless rows add
 * their own buttons. skipsRefresh_ links collect with refresh, so that a row just collected is not
 * redrawn at once.
 */
#include "ui/friend/FriendUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/FriendCom.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/widget_ext.h"
#include "ui/friend/player_rows.h"
#include "ui/league/LeagueCom.h"
#include "util/RichTextUtil.h"
#include "util/view_util.h"

namespace {

using enum FriendUI::Tab;

struct TabWidgets {
    FriendUI::Tab tab;
    const char *button, *panel;
};
// showButtons and the constructor walk this table, so a tab needs an entry here to be selectable
// and to have its panel shown.
constexpr TabWidgets kTabs[] = {{MANAGE, "btnManage", "panManage"},
                                {INTERACTION, "btnInteraction", "panInteraction"},
                                {BLESS, "btnBless", "panBless"}};

constexpr double kRowGap = 6;
constexpr double kReloadAfterDawn = 5;
constexpr double kMessageHeight = 28;
constexpr int kRowsFilledAtOnce = 8;
constexpr double kFillInterval = 1.0 / 50;
constexpr int kSearchForPlayer = 2;

}  // namespace

// A tab other than these two falls back to MANAGE, so that one panel is always visible.
FriendUI::FriendUI(BaseCom* ctrler, Tab tab) : UIer(ctrler), tab_(tab == INTERACTION || tab == BLESS ? tab : MANAGE) {
    setRepeat(true);
    loadLayout("ui/friend/friendUI", ViewType::fullScr);
    manageList_.attach(at("scvManage"), {at("rowManage"), kRowGap}, {this, &FriendUI::fillManageRow});
    interactionList_.attach(at("scvInteraction"), {at("rowInteraction"), kRowGap},
                            {this, &FriendUI::fillInteractionRow});
    for (const TabWidgets& each : kTabs) {
        onClick(each.button, [this, chosen = each.tab] {
            tab_ = chosen;
            refresh();
        });
    }
    onClick("btnBlockList", [] { Game.friendCom->openBlockListUI(); });
    onClick("btnDeleteMode", &FriendUI::toggleDeleting);
    onClick("btnSearch", [] { Game.leagueCom->openLeagueSearchUI(kSearchForPlayer); });
    onClick("btnRecommend", [] { Game.friendCom->openRecommendFriendUI(); });
    // A uid of 0 addresses all friends at once; the rows send a player's own id.
    onClick("btnBlessAll", [] { Game.friendCom->reqToBlessFriend(0); });
    onClick("btnCollectAll", [] { Game.friendCom->reqToGetBlessFriend(0); });

    refreshOn({cmd::FriendList, cmd::FriendUpdate});
    listenCustomEvent(GlobalEvent::ON_FRIEND_CHAT_REFRESH, [this] { requestRefresh(); });
    // Waits a little after the event before asking for the list again.
    listenCustomEvent(GlobalEvent::ON_BEFORE_DAWN,
                      [this] { doSthDelay([] { Game.friendCom->reqFriendList(); }, kReloadAfterDawn); });
    refresh();
}

void FriendUI::refresh() {
    // Comes before the early return, so tabs, red dots and the collect-all button are updated even
    // when the rows are left alone.
    showButtons();
    // exchange clears the flag whichever tab is open, so it holds back one refresh at most and
    // cannot linger until a later visit to the BLESS tab.
    if (std::exchange(skipsRefresh_, false) && tab_ == BLESS) return;
    if (tab_ == BLESS) return showBlessings();
    // The MANAGE and INTERACTION tabs show the same records, but only the open one's list is
    // filled; the other catches up when it is chosen.
    const FriendDB::Records records = Game.friendDB->getSortFriendList();
    (tab_ == MANAGE ? manageList_ : interactionList_).setDataList(records);
    at("panEmpty").setVisible(records.empty());
    at<Text>("panEmpty/txt").setString(stringCfgCom.content("chat_tips_12"));
    for (const char* label : {"panManage/labCount", "panInteraction/labCount"})
        at<Text>(label).setString(formatText("%s/%s", Game.friendDB->getMyFriendList().size(), kMaxFriends));
}

void FriendUI::showBlessings() {
    const FriendDB::Records records = Game.friendDB->getShowBlessList();
    // Counts down: with a limit of 30 and 12 collected the label reads 18/30.
    const int64_t left = kDailyBlessings - int64_t{Game.friendDB->getGotBlessTimes()};
    at<Text>("panBless/labCount").setString(formatText("%s/%s", left, kDailyBlessings));
    at("panEmpty").setVisible(records.empty());
    at<Text>("panEmpty/txt").setString(stringCfgCom.content("friend_no_blessings"));

    auto& list = at<ListView>("lvBless");
    // Rows are rebuilt only when their number changes. Otherwise the existing ones are refilled by
    // index, which suffices because fillBlessRow sets a row's content and handlers anew.
    const bool builds = list.getItemCount() != int(records.size());
    if (builds) list.removeAllItems();
    for (int index = 0; index < int(records.size()); ++index) {
        Widget& row = builds ? list.add(at("rowBless").deepClone<Widget>()) : *list.getItem(index);
        const Task fill{this, [this, &row, record = records[index]] { fillBlessRow(row, record); }};
        // New rows beyond the first eight are filled one after another to spread the work: index 8
        // waits 1 + 9/50 = 1.18, index 9 waits 1.20. The task carries a copy of its record, since
        // the local list is gone by then.
        if (builds && index >= kRowsFilledAtOnce) {
            row.doSthDelay(fill, 1 + (index + 1) * kFillInterval);
        } else {
            fill();
        }
    }
    if (builds) list.onAction();
}

void FriendUI::collect(Node& row, int64_t uid) {
    // Set before sending, so a refresh that arrives ahead of the reply is held back as well. The
    // reply sets the flag again on success, for the refresh that may follow, and clears it on
    // failure. Meanwhile the row itself is switched from button to collected mark.
    skipsRefresh_ = true;
    Game.friendCom->reqToGetBlessFriend(uid, {&row, [this, &row](int code) {
                                                  skipsRefresh_ = code == 0;
                                                  row.at("imgCollected").setVisible(code == 0);
                                                  row.at("btnCollect").setVisible(code != 0);
                                              }});
}

void FriendUI::showButtons() {
    for (const TabWidgets& each : kTabs) {
        showAsTab(at<Widget>(each.button), each.tab == tab_);
        at(each.panel).setVisible(each.tab == tab_);
    }
    at<Text>("btnDeleteMode/txt").setString(stringCfgCom.content(deleting_ ? "chat_tips_11" : "chat_tips_2"));
    at<Widget>("btnCollectAll").changeEnabled(Game.friendDB->isCanGetBless());
    at("btnBless/imgRed").setVisible(Game.friendDB->isCanGetBless());
    at("btnManage/imgRed").setVisible(Game.friendDB->getAllFriendMsgUnreadNum() > 0);
}

void FriendUI::toggleDeleting() {
    // Only entering the mode needs a friend in the list; leaving it works with an empty one, so
    // the mode cannot get stuck after the last deletion.
    if (!deleting_ && Game.friendDB->getSortFriendList().empty())
        return Game.tipMsg(stringCfgCom.content("chat_tips_12"));
    deleting_ = !deleting_;
    refresh();
}

void FriendUI::fillFriend(Node& row, const FriendRecord& record) {
    showPlayerWithPresence(row, headOfEntry(record), record.is_online);
    row.at<Text>("labIntimate").setString(std::to_string(record.intimate));
    // The badges are told apart by their tags: the one whose tag equals the state's number shows,
    // and a state without a badge hides them all.
    for (const Ref<Node>& badge : row.at("panRelation").getChildren())
        badge->setVisible(badge->getTag() == toInt(record.state));
}

void FriendUI::fillConversation(Node& row, const FriendRecord& record) {
    fillFriend(row, record);
    onClick(row, [uid = record.player_id] { Game.chatCom->openPrivateChatUI(uid); });
    const int64_t unread = Game.friendDB->getUnreadMsgNum(record.player_id);
    row.at("panUnread").setVisible(unread > 0);
    // The figure stops at 99, so 150 unread messages also read 99.
    row.at<Text>("panUnread/txt").setString(std::to_string(std::min<int64_t>(unread, 99)));
    // Both conditions are needed: the unread count may be above 0 without a message in the record,
    // and front() below requires one.
    const bool previews = unread > 0 && !record.msg.empty();
    row.at("labOnline").setVisible(!previews);
    // Rows are filled repeatedly; without this, an old preview would stay under the new one or
    // outlast its unread messages.
    row.at("panMsg").removeAllChildren();
    if (!previews) return;
    Game.richTextUtil->createByParams({.content = record.msg.front().content,
                                       .param = record.msg.front().param,
                                       .richtext_type = E_CONTENT_TYPE::CONTENT_FOR_FRIEND,
                                       .parentNode = row.at("panMsg"),
                                       .max_height = kMessageHeight,
                                       .is_one_line = true,
                                       .bIsC2 = true});
}

void FriendUI::fillManageRow(Node& row, const FriendRecord& record) {
    fillConversation(row, record);
    // Set on each fill, in both directions, so leaving the delete mode hides the button again on
    // the next refresh.
    row.at("btnDelete").setVisible(deleting_);
    onClick(row.at("btnDelete"), [uid = record.player_id] { Game.friendCom->confirmDeleteFriend(uid); });
}

void FriendUI::fillInteractionRow(Node& row, const FriendRecord& record) {
    fillFriend(row, record);
    onClick(row.at("imgHeart"), [intimacy = record.intimate] {
        common_util::openComContentUI({stringCfgCom.contentfmt("friend_tips_3", intimacy)});
    });
    row.at<Widget>("btnGive").changeEnabled(record.is_pray == 1);
    onClick(row.at("btnGive"), [uid = record.player_id] {
        // Checked at the tap, not when the row is filled, because the friendship may have changed
        // in between.
        if (!Game.friendDB->isFriendToEachOther(uid)) return Game.tipMsg(stringCfgCom.content("friend_tips_4"));
        Game.friendCom->reqToBlessFriend(uid);
    });
}

void FriendUI::fillBlessRow(Node& row, const FriendRecord& record) {
    fillConversation(row, record);
    // Two separate tests: a blessing that is neither Collected nor Waiting shows neither mark nor
    // button.
    row.at("imgCollected").setVisible(record.is_gpray == BlessingState::Collected);
    row.at("btnCollect").setVisible(record.is_gpray == BlessingState::Waiting);
    onClick(row.at("btnCollect"), [this, &row, uid = record.player_id] { collect(row, uid); });
}
