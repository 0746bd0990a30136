/*
 * Draws the state of the player's team and turns presses into requests to Game.teamCom. Requests
 * do not redraw the panel by themselves: the news comes back through notify, which redraws all or
 * part of it or closes the view. Beside this, tick runs ten times a second, keeps the cost current
 * and swaps the bottom buttons for a status line while the troop is on its way. Most buttons first
 * pass checkLocked, and those with a cooldown also pass passCooldown. Troop id 0 stands for no
 * troop chosen throughout.
 */
#include "ui/team/CCTeamView.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "data/LocalDB.h"
#include "engine/core/Findings.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/SlgType.h"
#include "ui/chat/ChatCom.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/SlgTeam.h"
#include "ui/team/CCTeamCom.h"
#include "ui/tool/ToolDB.h"
#include "util/view_util.h"

namespace {

constexpr double kTickSeconds = 0.1;
constexpr double kPressCooldown = 1;
constexpr double kCallCooldown = 20;
// The status line gains a dot, or starts again at one, when more than this time has passed since
// the last change.
constexpr double kDotSeconds = 0.9;
constexpr double kButtonGap = 50;
constexpr int kNoTroopImage = 2;
constexpr int kReturnImage = 4;

std::string tip(std::string_view key) {
    return stringCfgCom.content(key);
}

std::string statusImage(int index) {
    return formatText("uires/slg/icon_teamst_%d.png", index);
}

/// The shown children of a row, centred `gap` apart.
void layOutCentred(Node& row, double gap) {
    // Hidden children are left out and keep their old position, so visibility must be settled
    // before the call.
    std::vector<Node*> shown;
    for (const Ref<Node>& child : row.getChildren()) {
        if (child->isVisible()) shown.push_back(child.get());
    }
    // Starting at minus one gap makes up for the gap added after the last child. In a row 600 wide
    // with gap 50, children of 100 and 150 give a width of 300, so x starts at 150 and their
    // middles land at 200 and 375.
    double width = -gap;
    for (Node* child : shown) width += child->getContentSize().width + gap;
    double x = (row.getContentSize().width - width) / 2;
    for (Node* child : shown) {
        child->setPositionX(x + child->getContentSize().width / 2);
        x += child->getContentSize().width + gap;
    }
}

}  // namespace

CCTeamView::CCTeamView(BaseCom* ctrler, E_TEAM_TYPE type) : UIer(ctrler), teamType_(type) {
    loadLayout("ui/team/CCTeamView", ViewType::fullScr);
    // Read before refreshPanel, because refreshTeamTips draws the auto-ready box from this member.
    isAutoReady_ = Game.teamCom->isAutoReady();
    isAutoCost_ = Game.teamCom->isAutoCost();
    at("panShare").setVisible(false);
    decorator::initTinyIconAndTips(at("panCost/imgIcon"), CCTeamCom::getTeamCost());
    bindButtons();
    initPlayers();
    auto status = Spine::create("mk_slgteam_status");
    // The member is only a weak reference. The local one keeps the animation alive until it is
    // added to the panel, which then holds it.
    statusSpine_ = status;
    at("panStatusSpine").add(status).fixParentCenterPos();
    status->setVisible(false);
    refreshPanel();
    scheduleUpdate(kTickSeconds, {this, &CCTeamView::tick});
}

void CCTeamView::refreshPanel() {
    refreshPlayers();
    refreshTarget();
    refreshCost();
    refresBottomInfo();
    refreshTeamTips();
    refreshDeployRed();
    refreshSlgTeamState();
    onTeamNewApply();
}

// Topics are matched by number, and each leads to the smallest redraw that covers it. After
// destroy() each case returns at once, so nothing touches the view afterwards.
void CCTeamView::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    switch (topic.cmd) {
        case 16001: return refreshPanel();
        case 16000:
            // Leaving the team by whatever route ends the screen; while still in it, this topic
            // changes nothing here.
            if (!Game.teamCom->isInTeam(teamType_)) destroy();
            return;
        case 16002: return onTeamNewApply();
        case 16004: {
            const auto* notice = data.find<TeamMateNotice>();
            // The view closes only when the notice is about this player and says they are out.
            // Another member's notice, or one without data, redraws the panel.
            if (notice && notice->isSelf && notice->outTeam) return destroy();
            return refreshPanel();
        }
        case 16021: return refreshDeployRed();
        case 16022: return goToTarget();
        case 16051:
            if (const auto* record = data.find<s2c_chat>()) onNewChatMsg(*record);
            return;
        case 13004: return refreshCost();
        case 31120: return refreshSlgTeamState();
        default: return;
    }
}

// Returns true, after showing the tip, while the team is locked, so callers stop on true.
bool CCTeamView::checkLocked() const {
    if (!Game.teamCom->isTeamLocking(teamType_)) return false;
    Game.tipMsg(tip("mk_team_tip8"));
    return true;
}

// Only tests the time. Callers store the new time themselves once their other checks pass, so a
// press refused for another reason starts no wait. A gap of exactly one second is still refused.
bool CCTeamView::passCooldown(double& lastPress) {
    if (TimeUtil.getCurTimeStamp() - lastPress <= kPressCooldown) {
        Game.tipMsg(tip("mk_team_tip59"));
        return false;
    }
    return true;
}

// ---- Drawing

void CCTeamView::refreshTarget() {
    const bool hasTarget = teamInfo_.target_id != 0;
    Node& info = at("panTargetInfo");
    info.setVisible(hasTarget);
    at("labEmpty").setVisible(!hasTarget);
    if (!hasTarget) return;
    at<Text>("panTargetInfo/labName").setString(Game.teamCom->getTeamTargetName(teamType_));
    at<Text>("panTargetInfo/labTime").setString(TimeEx::getChTime(teamInfo_.tar_time, true));
    // The widths depend on the two texts, so the row is laid out after both are set.
    layOutCentred(info, 12);
}

void CCTeamView::refreshCost() {
    const AttrTriple cost = CCTeamCom::getTeamCost();
    at<Text>("panCost/labNum").setString(formatText("%s", cost.num));
    at<Text>("panCost/labTotal")
        .setString(stringCfgCom.contentfmt("mk_team_tip47", Game.toolDB->getToolNum(cost.subtype)));
    // As tick comes through here too, the member and the box follow what Game.teamCom holds; a
    // choice not stored there is gone at the next tick.
    isAutoCost_ = Game.teamCom->isAutoCost();
    auto& box = at<CheckBox>("cbCost");
    box.setSelected(isAutoCost_);
    box.setEnabled(!Game.teamCom->isTeamLocking(teamType_));
}

// A member sees quit and either ready or cancel; a leader sees the switch button and, once there
// is a target, the battle button. A leader without a target is thus left with btnSwitch alone,
// titled "mk_team_goto". The layout comes last because it counts visible children.
void CCTeamView::refresBottomInfo() {
    const bool leader = Game.teamCom->isTeamLeader(teamType_);
    const bool ready = Game.teamCom->isTeamMateReady();
    const bool hasTarget = teamInfo_.target_id != 0;
    at("panBotBtnList/btnQuit").setVisible(!leader);
    at("btnBatlle2").setVisible(!leader && !ready);
    at("btnCancel").setVisible(!leader && ready);
    at("btnSwitch").setVisible(leader);
    at<Button>("btnSwitch").setTitleText(tip(hasTarget ? "mk_team_switch" : "mk_team_goto"));
    at("btnBatlle1").setVisible(leader && hasTarget);
    layOutCentred(at("panBotBtnList"), kButtonGap);
}

void CCTeamView::refreshTeamTips() {
    const bool leader = Game.teamCom->isTeamLeader(teamType_);
    at<Text>("panExt/labTips").setString(tip(leader ? "mk_team_tip11" : "mk_team_tip12"));
    auto& box = at<CheckBox>("cbAuto");
    box.setSelected(isAutoReady_);
    box.setVisible(!leader);
}

void CCTeamView::refreshDeployRed() {
    at("panDeploy/imgRed").setVisible(Game.teamCom->getFromationTroopId(teamType_) == 0);
}

void CCTeamView::refreshSlgTeamState() {
    const int troopId = Game.teamCom->getFromationTroopId(teamType_);
    auto& image = at<ImageView>("panTargetInfo/imgStatus");
    Spine* status = statusSpine_.get();
    // Membership of the list is checked before getTeamInfo is asked for the troop, here and in
    // tick.
    if (troopId == 0 || !Game.slgCom->getTeamList().contains(troopId)) {
        image.loadTexture(statusImage(kNoTroopImage));
        if (status) status->setVisible(false);
        return;
    }
    const SLG_TEAM_STATE state = Game.slgCom->getTeamInfo(troopId).state;
    // Relies on the order of the enum: for states before Team_Atk the animation is hidden and the
    // image stays as it was.
    if (state < SLG_TEAM_STATE::Team_Atk) {
        if (status) status->setVisible(false);
        return;
    }
    // Only fighting and returning are animated. Other states from Team_Atk on show the still image
    // with the animation hidden.
    const bool marching = state == SLG_TEAM_STATE::Team_Fight || state == SLG_TEAM_STATE::Team_Back;
    image.loadTexture(statusImage(state == SLG_TEAM_STATE::Team_Back ? kReturnImage : kNoTroopImage));
    if (!status) return;
    status->setVisible(marching);
    if (marching) status->changeAnimation(state == SLG_TEAM_STATE::Team_Back ? "fanhui" : "jingong", true);
}

// Starts from the resting look, buttons shown and status hidden, and lets a march override it
// below. When the march ends or the troop leaves the list, the next tick brings the buttons back
// without further work.
void CCTeamView::tick(double) {
    at("panBotBtnList").setVisible(true);
    at("panExt/labStatus").setVisible(false);
    refreshCost();
    const int troopId = Game.teamCom->getFromationTroopId(teamType_);
    if (troopId == 0 || !Game.slgCom->getTeamList().contains(troopId)) return;
    const SlgTeam troop = Game.slgCom->getTeamInfo(troopId);
    // Here Team_Atk itself still counts as resting, so the buttons stay; only the states after it
    // replace them.
    if (troop.state <= SLG_TEAM_STATE::Team_Atk) return;
    // Replaces the target's own time, set by refreshTarget, with the troop's while it is under
    // way.
    at<Text>("panTargetInfo/labTime").setString(TimeEx::getChTime(troop.nTime));
    at("panBotBtnList").setVisible(false);
    const double now = TimeUtil.getCurTimeStamp();
    if (now - dotsChangedAt_ > kDotSeconds) {
        // Runs 1, 2, 3 and back to 1: 1 % 3 + 1 is 2, and 3 % 3 + 1 is 1.
        dots_ = dots_ % 3 + 1;
        dotsChangedAt_ = now;
    }
    auto& status = at<Text>("panExt/labStatus");
    status.setVisible(true);
    status.setString(tip(formatText("slg_team_desc_%s", int(troop.state))) + std::string(size_t(dots_), '.'));
}

// ---- Buttons

void CCTeamView::bindButtons() {
    onClick("btnDeploy", [this] {
        if (checkLocked()) return;
        Game.slgCom->openSlgTeamSelectView(SLG_TEAM_DEPLOY_TYPE::Atk,
                                           {this,
                                            [](int troop) {
                                                Game.teamCom->reqSelectTroop(troop);
                                                return false;
                                            }},
                                           false, {}, {.formationType = SLG_FORMATION_TYPE::MKTeam});
    });
    onClick("btnTeam", [this] { Game.teamCom->openMakeTeamView(teamType_); });
    onClick("btnChat", [] { Game.chatCom->openChatUI(int(E_CHAT_CHANNEL::CN_MKTEAM)); });
    onClick("btnCall", [this] {
        if (!Game.teamCom->isTeamLeader(teamType_)) return Game.tipMsg(tip("mk_team_tip20"));
        const double passed = TimeUtil.getCurTimeStamp() - Game.teamCom->getInviteTimeStamp();
        // The time passed is cut to whole seconds, so 5.5 seconds show 15 left and 19.9 show 1.
        // The tip can never say 0 while the call is still refused.
        if (passed < kCallCooldown)
            return Game.tipMsg(stringCfgCom.contentfmt("mk_team_tip2", int64_t(kCallCooldown) - int64_t(passed)));
        at("panShare").setVisible(!at("panShare").isVisible());
    });
    onClick("btnWorld", [this] {
        at("panShare").setVisible(false);
        Game.teamCom->reqShareTeam(int(E_CHAT_CHANNEL::CN_WORLD));
    });
    onClick("btnLeague", [this] {
        // Checked before the panel is hidden, so a player without a league can still choose the
        // other channel.
        if (!Game.playerDB->isInLeague()) return Game.tipMsg(tip("league_shop_tips"));
        at("panShare").setVisible(false);
        Game.teamCom->reqShareTeam(int(E_CHAT_CHANNEL::CN_LEAGUE));
    });
    onClick("btnRefresh", [this] {
        // The cooldown is tested first, so a hasty press shows only that tip and not the one for a
        // locked team.
        if (!passCooldown(refreshAttrCd_) || checkLocked()) return;
        const int troopId = Game.teamCom->getFromationTroopId(teamType_);
        if (troopId == 0) return Game.tipMsg(tip("mk_team_tip25"));
        refreshAttrCd_ = TimeUtil.getCurTimeStamp();
        // Selects the troop that is already chosen once more, with the second argument true;
        // choosing in btnDeploy leaves that argument at its default.
        Game.teamCom->reqSelectTroop(troopId, true);
    });
    onClick("btnTips", [] { common_util::openComContentUI({.desc = tip("mk_team_tip1")}); });
    onClick("btnBatlle2", [this] {
        // readyCd_ is shared with btnCancel, so taking readiness back within a second of giving it
        // is refused as well.
        if (!passCooldown(readyCd_) || checkLocked()) return;
        if (Game.teamCom->getFromationTroopId(teamType_) == 0) return Game.tipMsg(tip("mk_team_tip24"));
        readyCd_ = TimeUtil.getCurTimeStamp();
        Game.teamCom->setCanReady();
        Game.teamCom->reqReady(1);
    });
    // Needs no chosen troop, unlike becoming ready.
    onClick("btnCancel", [this] {
        if (!passCooldown(readyCd_) || checkLocked()) return;
        readyCd_ = TimeUtil.getCurTimeStamp();
        Game.teamCom->setCanReady();
        Game.teamCom->reqReady(0);
    });
    onClick("panBotBtnList/btnQuit", [this] {
        if (!checkLocked()) showLeaveDialog();
    });
    // Both titles of this button lead to the same place, the position that getSelfPos gives.
    onClick("btnSwitch", [this] {
        if (checkLocked()) return;
        const int castle = Game.slgCom->getSelfPos();
        destroy();
        Game.slgMapCom->jumpToSlgMapPosByKey(castle, {}, true, true);
    });
    onClick("btnBatlle1", &CCTeamView::startBattle);
    const auto jumpToTarget = [this] {
        // Copied first because teamInfo_ belongs to the view, which must not be used after
        // destroy().
        const int tile = teamInfo_.target_pos;
        destroy();
        Game.slgMapCom->jumpToSlgMapPosByKey(tile, {}, true, false);
    };
    onClick("panTargetInfo/labName", jumpToTarget);
    onClick("panTargetInfo/btnPos", jumpToTarget);
    CheckBoxBinding::of(at<CheckBox>("cbAuto")).onEvent({this, [this](CheckBox&, bool on) { onAutoReady(on); }});
    CheckBoxBinding::of(at<CheckBox>("cbCost")).onEvent({this, [this](CheckBox&, bool on) { onAutoCost(on); }});
}

// Agreeing only sends the request. The view stays until notify learns that the player is out of
// the team.
void CCTeamView::showLeaveDialog() {
    Game.tinyCom->showModalDialog({.content = tip("mk_team_tip10"),
                                   .callback1 = {this, [](bool) {}},
                                   .callback2 = {this, [](bool) { Game.teamCom->reqQuitTeam(); }}});
}

// The checks run from lock to troop to the others' readiness to head count, and the first that
// fails ends the attempt. A lone leader is refused, two members bring up a question, and three or
// more start at once.
void CCTeamView::startBattle() {
    if (checkLocked()) return;
    if (Game.teamCom->getFromationTroopId(teamType_) == 0) return Game.tipMsg(tip("mk_team_tip25"));
    if (!Game.teamCom->checkTeamMateIsReady(teamType_, true)) return;
    const int members = Game.teamCom->getTeamMenberNum(teamType_).first;
    if (members <= 1) return Game.tipMsg(tip("mk_team_tip27"));
    // Worked out at the press and copied into go, so changing the box while a dialog is open does
    // not alter this battle.
    const bool pay = isAutoCost_ && Game.teamCom->getTeamMateReadyState() != 2;
    const auto go = [pay] {
        if (!pay) return Game.teamCom->reqBattle(false);
        // The paid request is sent only from the callback of the cost check, which is tied to
        // Game.teamCom and so does not need this view.
        Game.checkEnoughAndTips({CCTeamCom::getTeamCost()},
                                {Game.teamCom.get(), [] { Game.teamCom->reqBattle(true); }});
    };
    if (members >= 3) return go();
    // Agreeing in the dialog and the direct callback both run the same go, so payment is handled
    // alike either way.
    Game.teamCom->tryShowModalDialog({.content = tip("mk_team_tip28"),
                                      .callback1 = {this, [](bool) {}},
                                      .callback2 = {this, [go](bool) { go(); }},
                                      .directCallback = {this, go}},
                                     "mk_team_battle");
}

// Goes to the same tile as a click on the target's name, but with the last argument true instead
// of false. The tile is read before the view is destroyed.
void CCTeamView::goToTarget() {
    const int tile = teamInfo_.target_pos;
    destroy();
    Game.slgMapCom->jumpToSlgMapPosByKey(tile, {}, true, true);
}

void CCTeamView::onAutoReady(bool ticked) {
    // The stored choice is cleared at once, while the box is changed only after this event has
    // been handled. A redraw in between already finds the choice off.
    const auto untick = [this] {
        doSthDelay([this] { at<CheckBox>("cbAuto").setSelected(false); });
        isAutoReady_ = false;
        Game.teamCom->setAutoReady(false);
    };
    if (!ticked) {
        isAutoReady_ = false;
        return Game.teamCom->setAutoReady(false);
    }
    if (Game.teamCom->getFromationTroopId(teamType_) == 0) {
        untick();
        return Game.tipMsg(tip("mk_team_tip24"));
    }
    // Too few soldiers also take the tick back, with no tip shown from here.
    if (!Game.teamCom->checkSoldierNumEnougth(teamType_, false, false)) return untick();
    isAutoReady_ = true;
    Game.teamCom->setAutoReady(true);
}

void CCTeamView::onAutoCost(bool ticked) {
    const auto tickAgain = [this] { doSthDelay([this] { at<CheckBox>("cbCost").setSelected(true); }); };
    // Once the player is ready the choice is frozen, so the box goes back to what it was before
    // the click: a click that unticked it gives was = true.
    if (Game.teamCom->isTeamMateReady()) {
        doSthDelay([this, was = !ticked] { at<CheckBox>("cbCost").setSelected(was); });
        return Game.tipMsg(tip("mk_team_tip51"));
    }
    if (ticked) {
        isAutoCost_ = true;
        return Game.teamCom->setAutoCost(true);
    }
    // The box is ticked again while the matter is open. A leader cannot switch this off at all,
    // and for a member it stays on unless the dialog is agreed to.
    tickAgain();
    if (Game.teamCom->isTeamLeader(teamType_)) return Game.tipMsg(tip("mk_team_tip55"));
    Game.tinyCom->showModalDialog({.content = tip("mk_team_tip48"),
                                   .callback1 = {this, [](bool) {}},
                                   .callback2 = {this, [this](bool) {
                                                     isAutoCost_ = false;
                                                     // Has to be stored, since refreshCost reads it back
                                                     // on the next tick and would otherwise tick the box
                                                     // again.
                                                     Game.teamCom->setAutoCost(false);
                                                     doSthDelay([this] { at<CheckBox>("cbCost").setSelected(false); });
                                                 }}});
}
