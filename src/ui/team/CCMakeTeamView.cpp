/*
 * Lists the teams of one type and lets the player apply to one, cancel an application, edit a
 * target or create a team. Tab clicks, the filter and server notices all end in refreshList, which
 * reads Game.teamCom again, filters and sorts copies of the teams and hands them to rows_;
 * updateItem then fills each row. Requests go out through Game.teamCom, and the rows change only
 * when a later refresh reads the new data.
 */
#include "ui/team/CCMakeTeamView.h"

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "data/GameCom.h"
#include "data/LocalDB.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/text_ext.h"
#include "ui/common/widget_ext.h"
#include "ui/role/PlayerDB.h"
#include "ui/team/CCTeamCom.h"

namespace {

constexpr int kEditGap = 28;

// A positive target_id takes the level from the monster table; with no id, or an id the table
// lacks, the team's own target_lv is used.
int targetLevelOf(const TeamListInfo& team) {
    if (team.target_id > 0) {
        if (const WorldMonsterRow* monster = WorldMonsterConfig.find(team.target_id)) return monster->lv;
    }
    return team.target_lv;
}

}  // namespace

CCMakeTeamView::CCMakeTeamView(BaseCom* ctrler, E_TEAM_TYPE type, int targetPos)
    : UIer(ctrler), teamType_(type), targetPos_(targetPos) {
    loadLayout("ui/team/CCMakeTeamView", ViewType::partScr);
    cbCkecked_ = Game.localDB->getBoolForKey(getSelectKey(), false);
    rows_.attach(at("listView"), {at("panItem"), 6}, {this, &CCMakeTeamView::updateItem});

    const auto& pages = at("panPage").getChildren();
    for (size_t kind = 0; kind < pages.size(); ++kind)
        onClick(*pages[kind], [this, kind] { changePage(E_TEAM_TYPE(kind)); });
    auto& box = at<CheckBox>("cb");
    box.setSelected(cbCkecked_);
    CheckBoxBinding::of(box).onEvent({this, [this](CheckBox&, bool ticked) {
                                          Game.localDB->setBoolForKey(getSelectKey(), ticked);
                                          setFilter(ticked);
                                      }});
    at<Widget>("labTxt").setTouchEnabled(true);
    onClick("labTxt", [this] {
        at<CheckBox>("cb").setSelected(!cbCkecked_);
        setFilter(!cbCkecked_);
    });
    onClick("btnCreateTeam", &CCMakeTeamView::createTeam);

    refreshOn({cmd::TeamList, cmd::TeamDismissed});
    onNotify({cmd::TeamOpt}, [this](const EventData& data) {
        // Applying and cancelling are the only operations that redraw the list here; a notice
        // without TeamReqNotice data is ignored.
        const auto* notice = data.find<TeamReqNotice>();
        if (notice && (notice->type == int(E_TEAM_OPT::APPLY) || notice->type == int(E_TEAM_OPT::CANCEL)))
            refreshList();
    });
    onNotify({GlobalEvent::MK_TEAM_JOIN_TEAM}, [this] {
        // Handed to doSthDelay rather than run in place, so that destroy() is not called from
        // inside the view's own notification handler.
        doSthDelay([this] {
            Game.teamCom->openTeamView(teamType_);
            destroy();
        });
    });
    // Must come last: it fills the list, which needs the attached rows and the filter value read
    // above.
    changePage(type);
}

void CCMakeTeamView::refresh() {
    refreshList();
}

std::string CCMakeTeamView::getSelectKey() const {
    // Keyed by player id, so each player on a device keeps a separate choice; without an id the
    // key is mk_team_select_0.
    return formatText("mk_team_select_%s", Game.playerDB->getPlayerUid().value_or(0));
}

// The position of a child in panPage is its E_TEAM_TYPE value, so reordering the tabs in the
// layout changes which type each one opens.
void CCMakeTeamView::changePage(E_TEAM_TYPE type) {
    teamType_ = type;
    const auto& pages = at("panPage").getChildren();
    for (size_t kind = 0; kind < pages.size(); ++kind) {
        if (auto* button = dynamic_cast<Widget*>(pages[kind].get())) showAsTab(*button, kind == size_t(type));
    }
    refreshList();
}

void CCMakeTeamView::setFilter(bool on) {
    cbCkecked_ = on;
    refreshList();
}

void CCMakeTeamView::refreshList() {
    const MyTeamInfo* mine = Game.teamCom->getMyTeamInfo(teamType_);
    const int64_t myTeam = mine ? mine->id : 0;
    std::vector<TeamListInfo> shown;
    for (const auto& [id, team] : Game.teamCom->getTeamList(teamType_)) {
        // With the filter on, a team at 5/6 stays and one at 6/6 is dropped, unless it is the
        // player's own. An id of 0 means no own team and matches nothing.
        if (!cbCkecked_ || team.m_num < team.max_num || (myTeam > 0 && team.id == myTeam)) shown.push_back(team);
    }
    // The player's own team comes first, the rest by rising id: 3, 7, 9 with own team 7 becomes 7,
    // 3, 9.
    std::ranges::stable_sort(shown, [myTeam](const TeamListInfo& a, const TeamListInfo& b) {
        const bool aMine = myTeam > 0 && a.id == myTeam;
        const bool bMine = myTeam > 0 && b.id == myTeam;
        return aMine != bMine ? aMine : a.id < b.id;
    });
    at("panTips").setVisible(shown.empty());
    rows_.setDataList(std::move(shown));
}

void CCMakeTeamView::updateItem(Node& row, const TeamListInfo& team) {
    const MyTeamInfo* mine = Game.teamCom->getMyTeamInfo(teamType_);
    const bool isMine = mine && mine->id > 0 && mine->id == team.id;
    const TeamLeaderInfo& leader = team.leader_info;
    ComponentRender::renderPanRoleHead(row.at("panHead"), {.avatar_id = leader.avatar, .pendant_id = leader.pendant});
    auto& name = row.at<Text>("labName");
    name.setString(stringCfgCom.contentfmt("mk_team_name", leader.nick));
    changeColor(name, Game.playerDB->getDHNameColor(leader.dh), ColorScheme::C2);
    row.at<Text>("labVip").setString(formatText("VIP%s", leader.vip));
    row.at<Text>("labPower").setString(formatText("%s", leader.power));
    row.at<Text>("labTeamNum").setString(formatText("%s/%s", team.m_num, team.max_num));
    auto& target = row.at<Text>("labTarget");
    target.setString(stringCfgCom.contentfmt("mk_team_tip61", targetLevelOf(team)));
    row.at("imgBgSelf").setVisible(isMine);

    auto& edit = row.at<Widget>("btnEdit");
    const bool leads = Game.playerDB->isPlayerSelf(leader.id);
    // Shown to the leader only, and hidden once the player's team of this type has a target_id.
    edit.setVisible(leads && (!mine || mine->target_id == 0));
    // Needs the target text set first, since its width moves the button. With the text at 200 and
    // 120 wide and a button 40 wide, x is 200 + 120 + 28 + 20 = 368.
    edit.setPositionX(target.getPositionX() + target.getContentSize().width + kEditGap +
                      edit.getContentSize().width / 2);
    onClick(edit, [this] { Game.teamCom->openTeamTargetEditView(teamType_, 2); });

    auto& apply = row.at<Button>("btnApply");
    // A full team still accepts a click if the player has applied, so the application can be
    // cancelled: 6/6 is enabled with is_apply 1 and disabled with 0.
    apply.setEnabled(!isMine && (team.m_num < team.max_num || team.is_apply == 1));
    apply.setTitleText(stringCfgCom.content(formatText("mk_team_apply%s", team.is_apply)));
    // The id and flag are copied, as the click comes after the team reference may have gone.
    onClick(apply, [id = team.id, applied = team.is_apply == 1] {
        Game.teamCom->reqTeamOpt(applied ? E_TEAM_OPT::CANCEL : E_TEAM_OPT::APPLY, id);
    });
}

// Without a target position the target editor opens instead. With one, a player in no team creates
// at once, a locked team stops with a tip, and otherwise the player must confirm leaving first.
void CCMakeTeamView::createTeam() {
    if (targetPos_ == 0) return Game.teamCom->openTeamTargetEditView(teamType_, 1);
    const int tile = targetPos_;
    if (!Game.teamCom->isInTeam(teamType_)) return Game.teamCom->reqTeamOpt(E_TEAM_OPT::CREATE, tile);
    if (Game.teamCom->isTeamLocking(teamType_)) return Game.tipMsg(stringCfgCom.content("mk_team_tip8"));
    Game.tinyCom->showModalDialog(
        {.content = stringCfgCom.content("mk_team_tip17"),
         .callback1 = {this, [](bool) {}},
         .callback2 = {this, [tile](bool) {
                           // Creation is requested from the quit request's callback, not beside
                           // it, so the old team is left first. That callback is tied to
                           // Game.teamCom and holds its own copy of tile, so it does not depend on
                           // this view staying open.
                           Game.teamCom->reqQuitTeam(
                               0, {Game.teamCom.get(), [tile] { Game.teamCom->reqTeamOpt(E_TEAM_OPT::CREATE, tile); }});
                       }}});
}
