/*
 * Runs a picker with a friends tab and a guild tab, whose outcome depends on the mode. `ticked_`
 * holds the chosen uids and the rows are drawn from it, so a row that is filled again gets its
 * tick back. Changing the tab rebuilds the list and drops the ticks. Confirming either sends guild
 * invitations or dispatches the chosen contacts as an event, and then closes the view.
 */
#include "ui/mail/ContactUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Text.h"
#include "ui/chat/FriendDB.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/widget_ext.h"
#include "ui/friend/player_rows.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/role/PlayerDB.h"

ContactUI::ContactUI(BaseCom* ctrler, ContactMode mode) : UIer(ctrler), mode_(mode) {
    loadLayout("ui/mail/contactUI", ViewType::partScr);
    players_.attach(at("scvPlayers"), {at("row"), 6}, {this, &ContactUI::fillRow});
    at("btnLeague").setVisible(mode == ContactMode::FOR_MAIL);
    if (mode == ContactMode::FOR_LEAGUE) at<Text>("labHint").setString(stringCfgCom.content("mail_add_friend_tips_3"));
    onClick("btnFriends", [this] { showTab(Tab::FRIEND); });
    onClick("btnLeague", [this] { showTab(Tab::LEAGUE); });
    onClick("btnConfirm", &ContactUI::confirm);
    CheckBoxBinding::of(at<CheckBox>("cbAll")).onEvent({this, [this](CheckBox&, bool ticked) { tickAll(ticked); }});
    showTab(Tab::FRIEND);
}

std::vector<PlayerHeadInfo> ContactUI::listPlayers() const {
    std::vector<PlayerHeadInfo> players;
    if (tab_ == Tab::LEAGUE) {
        players = Game.leagueDB->getSortMemberHeads();
    } else {
        const bool invites = mode_ == ContactMode::FOR_LEAGUE;
        for (const FriendRecord& record :
             invites ? Game.friendDB->getLeagueCanInvitedList() : Game.friendDB->getFriendToEachOtherList())
            players.push_back(headOfEntry(record));
    }
    // Both sources pass through this filter, so the player cannot pick themself.
    std::erase_if(players, [](const PlayerHeadInfo& player) { return Game.playerDB->isPlayerSelf(player.uid); });
    return players;
}

// `tab_` must be set before `listPlayers` reads it, and the old ticks must go before the new rows
// are filled from them.
void ContactUI::showTab(Tab tab) {
    tab_ = tab;
    ticked_.clear();
    players_.setDataList(listPlayers());
    showAsTab(at<Widget>("btnFriends"), tab == Tab::FRIEND);
    showAsTab(at<Widget>("btnLeague"), tab == Tab::LEAGUE);

    const bool invites = mode_ == ContactMode::FOR_LEAGUE;
    // The mode outranks the tab: when inviting, the friends text is used whatever the tab.
    const char* hint = invites              ? "league_tips_friends"
                       : tab == Tab::FRIEND ? "mail_add_friend_tips_1"
                                            : "mail_add_friend_tips_2";
    at("panEmpty").setVisible(players_.getDataList().empty());
    at<Text>("panEmpty/txt").setString(stringCfgCom.content(hint));
    at("labHint").setVisible(tab == Tab::FRIEND);
    // Ticking everyone is offered for invitations and to a guild leader on the guild tab; mail to
    // friends has to be ticked one by one.
    at("cbAll").setVisible(invites || (tab == Tab::LEAGUE && Game.leagueDB->isLeader()));
    at<CheckBox>("cbAll").setSelected(false);
}

void ContactUI::fillRow(Node& row, const PlayerHeadInfo& player) {
    showPlayer(row, player);
    auto& box = row.at<CheckBox>("cbPick");
    box.setSelected(ticked_.contains(player.uid));
    CheckBoxBinding::of(box).onEvent({this, [this, uid = player.uid](CheckBox&, bool ticked) { tick(uid, ticked); }});
}

// On the guild tab anyone but the leader can hold one tick at a time. With 7 ticked, ticking 9
// clears the set and leaves only 9; on the friends tab the set would become 7 and 9.
void ContactUI::tick(int64_t uid, bool ticked) {
    if (ticked) {
        if (tab_ == Tab::LEAGUE && !Game.leagueDB->isLeader()) ticked_.clear();
        ticked_.insert(uid);
    } else {
        ticked_.erase(uid);
        // With one player unticked the list is no longer wholly chosen, so the box for all loses
        // its mark while the other ticks stay.
        at<CheckBox>("cbAll").setSelected(false);
    }
    // Redraws the rows so that a tick cleared above vanishes from its box too. It is delayed
    // because this runs inside the callback of a check box in one of those rows.
    doSthDelay([this] { players_.refresh(); });
}

void ContactUI::tickAll(bool ticked) {
    ticked_.clear();
    // Goes by the list's data and not by its row nodes, so players scrolled out of view are ticked
    // as well.
    for (const PlayerHeadInfo& player : players_.getDataList()) {
        if (ticked) ticked_.insert(player.uid);
    }
    players_.refresh();
}

void ContactUI::confirm() {
    // An empty choice keeps the view open; only the invitation mode says why.
    if (ticked_.empty()) {
        if (mode_ == ContactMode::FOR_LEAGUE) Game.tipMsg("请选择邀请对象");
        return;
    }
    if (mode_ == ContactMode::FOR_LEAGUE) {
        Game.leagueCom->inviteToJoinLeague({ticked_.begin(), ticked_.end()});
    } else {
        ChosenContacts chosen;
        // `ticked_` knows only uids, so the names are taken from the list, which also gives the
        // contacts its order.
        for (const PlayerHeadInfo& player : players_.getDataList()) {
            if (ticked_.contains(player.uid)) chosen.list.push_back({player.uid, player.name});
        }
        Game.dispatchCustomEvent(GlobalEvent::ON_CHOOSE_CONTACT, chosen);
    }
    destroy();
}
