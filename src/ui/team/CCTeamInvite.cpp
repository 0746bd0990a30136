/*
 * Fills one scroll list with either the player's friends or the applications to the team, and
 * sends the matching requests from the row buttons and the shared button below. changePage sets
 * page_ and everything on the panel that hangs on it, then refreshList fetches the players from
 * Game.teamCom and updateItem draws each row. page_ also forms the end of several string keys and
 * decides what a click requests, so it must be set before the list is drawn. The view keeps no
 * player data beyond what it hands to rows_; the button below asks Game.teamCom again.
 */
#include "ui/team/CCTeamInvite.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "protocol/friend.h"
#include "ui/chat/FriendCom.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/text_ext.h"
#include "ui/common/widget_ext.h"
#include "ui/role/PlayerDB.h"
#include "ui/team/CCTeamCom.h"

namespace {

constexpr Color kMatingColor = Color::rgb(0x4CC207);
constexpr Color kOfflineColor = Color::rgb(0x798074);

// In this field 0 means online, and a missing value counts as 0. So 0 and absent both give true,
// while any other value is offline.
bool isOnline(const TeamApplyEntry& player) {
    return player.is_online.value_or(0) == 0;
}

}  // namespace

CCTeamInvite::CCTeamInvite(BaseCom* ctrler, E_TEAM_TYPE type, int page) : UIer(ctrler), teamType_(type) {
    loadLayout("ui/team/CCTeamInvite", ViewType::partScr);
    rows_.attach(at("listView"), {at("panItem"), 6}, {this, &CCTeamInvite::updateItem});
    const auto& pages = at("panPage").getChildren();
    for (size_t index = 0; index < pages.size(); ++index)
        onClick(*pages[index], [this, index] { changePage(int(index) + 1); });
    // Only a leader sees the tab of applications. The size check guards index 1, which exists only
    // when the layout has at least two tabs.
    if (pages.size() >= ApplyList) pages[ApplyList - 1]->setVisible(Game.teamCom->isTeamLeader(teamType_));
    onClick("btnOpt", &CCTeamInvite::onBtnOpt);
    refreshOn({cmd::TeamApplications, cmd::FriendList, cmd::FriendUpdate});
    // Asking for ApplyList without being the leader falls back to FriendList, as does any other
    // page number.
    changePage(page == ApplyList && Game.teamCom->isTeamLeader(teamType_) ? ApplyList : FriendList);
    Game.friendCom->reqFriendList();
}

void CCTeamInvite::changePage(int page) {
    page_ = page;
    const auto& pages = at("panPage").getChildren();
    for (size_t index = 0; index < pages.size(); ++index) {
        if (auto* button = dynamic_cast<Widget*>(pages[index].get())) showAsTab(*button, int(index) + 1 == page);
    }
    at("labInvite").setVisible(page == FriendList);
    at<Text>("btnOpt/txt").setString(stringCfgCom.content(formatText("mk_team_app%s", page)));
    refreshList();
    // The bubble is cleared before the notification, so that listeners find the new state. This
    // view refreshes on the same topic, but through refreshList and not through changePage, so the
    // call does not repeat itself.
    if (page == ApplyList) {
        Game.teamCom->setShowBubble(false);
        Game.notify(cmd::TeamApplications);
    }
}

void CCTeamInvite::refreshList() {
    std::vector<TeamApplyEntry> players;
    if (page_ == FriendList) {
        players = Game.teamCom->getFrindList();
        // Sorting by the raw value puts online friends first, and the stable sort keeps the order
        // of equals: 5, 0, absent, 2 becomes 0, absent, 2, 5.
        std::ranges::stable_sort(players, {}, [](const TeamApplyEntry& p) { return p.is_online.value_or(0); });
        at<Widget>("btnOpt").setEnabled(std::ranges::any_of(players, isOnline));
    } else {
        players = Game.teamCom->getApplyList(teamType_);
        at<Widget>("btnOpt").setEnabled(!players.empty());
    }
    at("panTips").setVisible(players.empty());
    at<Text>("labTips").setString(stringCfgCom.content(formatText("mk_team_apply_tip%s", page_)));
    // The vector is moved away here, so every check that reads players has to come before this
    // line.
    rows_.setDataList(std::move(players));
}

// A team without list information counts as having room. With max_num 3, m_num 2 gives true and 3
// gives false.
bool CCTeamInvite::checkHasPosToJion(bool showTip) const {
    const TeamListInfo* listed = Game.teamCom->getMyTeamListInfo(teamType_);
    if (listed && listed->m_num >= listed->max_num) {
        if (showTip) Game.tipMsg(stringCfgCom.content("mk_team_tip19"));
        return false;
    }
    return true;
}

void CCTeamInvite::updateItem(Node& row, const TeamApplyEntry& player) {
    auto& status = row.at<Text>("labStatus");
    auto& button = row.at<Widget>("btnApply");
    const bool mating = Game.teamCom->isFriendMakingTeam(player.id);
    status.setVisible(mating);
    button.setVisible(!mating);
    if (mating) {
        status.setString(stringCfgCom.content("mk_team_mating"));
        changeColor(status, kMatingColor);
    }
    // This comes after the mating case to override it: a friend who is offline and also in a team
    // shows only the offline text, and the button stays hidden.
    if (!isOnline(player)) {
        button.setVisible(false);
        status.setVisible(true);
        status.setString(stringCfgCom.content("mk_team_tip29"));
        changeColor(status, kOfflineColor);
    }
    auto& name = row.at<Text>("labName");
    name.setString(player.nick);
    changeColor(name, Game.playerDB->getDHNameColor(player.dh), ColorScheme::C2);
    row.at<Text>("labVip").setString(formatText("VIP%s", player.vip));
    row.at<Text>("labPower").setString(formatText("%s", player.power));
    ComponentRender::renderPanRoleHead(row.at("panHead"), {.avatar_id = player.avatar, .pendant_id = player.pendant});
    row.at<Text>("btnApply/txt").setString(stringCfgCom.content(formatText("mk_team_invite%s", page_)));
    // The id and nick are copied because the click comes long after this call, when the player
    // reference may no longer be valid. page_ is read at the click.
    onClick(button, [this, id = player.id, nick = player.nick] {
        if (!checkHasPosToJion(true)) return;
        if (page_ == FriendList) return Game.teamCom->reqInvite({id});
        Game.teamCom->reqAgreeApply(id, nick);
    });
}

void CCTeamInvite::onBtnOpt() {
    if (page_ == ApplyList) return Game.teamCom->reqRejectApply(0);
    std::vector<int64_t> invited;
    for (const TeamApplyEntry& player : Game.teamCom->getFrindList()) {
        if (isOnline(player) && !Game.teamCom->isFriendMakingTeam(player.id)) invited.push_back(player.id);
    }
    // This can be empty although the button is enabled, because refreshList looks only for an
    // online friend and does not ask whether that friend is already in a team.
    if (!invited.empty()) Game.teamCom->reqInvite(invited);
}
