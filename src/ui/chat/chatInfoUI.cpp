/*
 * Fills a player's card from the snapshot passed to the constructor and turns its buttons into
 * calls on other components. The profile and prosperity are written once, while the friend and
 * block captions are rewritten by refresh as relations change. The relation itself is not kept
 * here: captions and clicks both ask Game.friendDB, so a click acts on the relation as it stands
 * at that moment.
 */
#include "ui/chat/chatInfoUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/chat/ChatCom.h"
#include "ui/chat/FriendCom.h"
#include "ui/chat/FriendDB.h"
#include "ui/common/ComContentUI.h"
#include "ui/deploy/DeployCom.h"
#include "ui/friend/player_rows.h"
#include "ui/mail/MailCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/PlayerDB.h"
#include "util/view_util.h"

chatInfoUI::chatInfoUI(BaseCom* ctrler, MirrorPlayer player) : UIer(ctrler), player_(std::move(player)) {
    loadLayout("ui/chat/chatInfoUI", ViewType::partScr);
    onClick("btnInfo", [] { common_util::openComContentUI({stringCfgCom.content("slg_player_lingqi")}); });
    onClick("btnFriend", &chatInfoUI::toggleFriend);
    onClick("btnMail", &chatInfoUI::writeMail);
    onClick("btnChat", &chatInfoUI::chat);
    onClick("btnBlock", &chatInfoUI::toggleBlock);
    onClick("btnAttendant", [this] { Game.attendantCom->openAttendantOtherDetailUI(player_.uid); });
    onClick("btnFight", &chatInfoUI::practise);
    // The player's own card shows these buttons disabled. The cast is applied to each child, so
    // whatever is put into panButtons has to be a Widget.
    for (const Ref<Node>& button : at("panButtons").getChildren())
        button->as<Widget>().changeEnabled(!Game.playerDB->isPlayerSelf(player_.uid));
    refreshOn({cmd::FriendUpdate});
    showProfile();
    showProsperity();
    // Sets both captions for the first time, without waiting for a relation to change.
    refresh();
}

void chatInfoUI::showProfile() {
    showPlayer(getRoot(), player_);
    at<Text>("labSex").setString(stringCfgCom.content(player_.sex == 1 ? "common_male" : "common_female"));
    at<Text>("labLevel").setString(std::to_string(player_.castle_lv));
    at<Text>("labLeague").setString(player_.league_name.empty() ? "无" : player_.league_name);
    at<Text>("labPower").setString(std::to_string(player_.power));
}

void chatInfoUI::showProsperity() {
    const bool own = Game.playerDB->isPlayerSelf(player_.uid);
    // The player's own total comes from the building component, anyone else's from the snapshot.
    // Raising a negative total to 0 also keeps the clamp below valid, as its upper bound must not
    // lie under its lower one.
    const double total = std::max(0.0, double(own ? Game.ccBuildingCom->getTotalProsperity() : player_.ttl_prosperity));
    // For others the snapshot holds the loss rather than the remainder: a total of 200 reduced by
    // 50 leaves 150.
    const double left =
        own ? double(Game.ccBuildingCom->getCurProsperity()) : total - double(player_.reduce_prosperity);
    // A loss greater than the total shows as 0.
    const double current = std::clamp(left, 0.0, total);
    // With 150 of 200 the bar stands at 75; a total of 0 gives an empty bar instead of a division
    // by zero.
    at<LoadingBar>("barProsperity").setPercent(total > 0 ? current / total * 100 : 0);
    at<Text>("barProsperity/txt").setString(formatText("%d/%d", current, total));
}

void chatInfoUI::refresh() {
    const bool befriended = Game.friendDB->isFriendToMine(player_.uid);
    const bool blocked = Game.friendDB->isInMyBlockList(player_.uid);
    at<Text>("btnFriend/txt").setString(stringCfgCom.content(befriended ? "chat_tips_2" : "chat_tips_3"));
    at<Text>("btnBlock/txt").setString(stringCfgCom.content(blocked ? "chat_tips_4" : "chat_tips_5"));
}

void chatInfoUI::toggleFriend() {
    // A one-sided relation is enough here, so a friend who has not added the player back can be
    // deleted too.
    if (Game.friendDB->isFriendToMine(player_.uid)) return Game.friendCom->confirmDeleteFriend(player_.uid);
    Game.friendCom->addToFriendlist(player_.uid);
}

void chatInfoUI::toggleBlock() {
    if (Game.friendDB->isInMyBlockList(player_.uid)) return Game.friendCom->addToBlocklist(player_.uid, false);
    // Checked only on the way to blocking, so that a full list can still be shortened. Unblocking
    // has already returned above, without a dialog.
    if (Game.friendDB->getBlockList().size() >= kMaxBlocked) return Game.tipMsg(stringCfgCom.content("chat_tips_9"));
    Game.tinyCom->showModalDialog({.content = stringCfgCom.content("chat_tips_10"),
                                   .callback1 = {this, [] {}},
                                   .callback2 = {this, [this] { Game.friendCom->addToBlocklist(player_.uid, true); }}});
}

void chatInfoUI::writeMail() {
    // Mail needs a friendship on both sides, unlike the caption of btnFriend, which changes with a
    // one-sided one.
    if (!Game.friendDB->isFriendToEachOther(player_.uid)) return Game.tipMsg(stringCfgCom.content("chat_tips_7"));
    Game.mailCom->openWriteMailUI(Contact{player_.uid, player_.name});
    // Comes last because player_ belongs to the card and is read just before.
    destroy();
}

void chatInfoUI::chat() {
    if (!Game.friendDB->isFriendToEachOther(player_.uid)) return Game.tipMsg(stringCfgCom.content("chat_tips_8"));
    Game.chatCom->openPrivateChatUI(player_.uid);
    destroy();
}

void chatInfoUI::practise() {
    // The fight opens from the callback of the attendant request, not from the click itself, and
    // the card is not destroyed here.
    Game.attendantCom->reqToGetOtherAttendantList(player_.uid,
                                                  {this, [this] { Game.deployCom->openPracticeFight(player_.uid); }});
}
