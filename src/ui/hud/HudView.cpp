// The HUD's life, the visibility of its parts, and its buttons.
#include "ui/hud/HudView.h"

#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/GameSystemCom.h"
#include "data/LoginDB.h"
#include "data/TransSceneCom.h"
#include "engine/platform/Platform.h"
#include "engine/widget/Text.h"
#include "lib/SubPkgHandler.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/chat/FriendCom.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/gm/GmInputUI.h"
#include "ui/hud/CCHudMysteryView.h"
#include "ui/hud/CCHudSlgView.h"
#include "ui/hud/FuncList.h"
#include "ui/hud/HudCom.h"
#include "ui/hud/SlgTeamWidget.h"
#include "ui/mail/MailCom.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/rank/RankCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/RoleData.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/task/TaskCom.h"
#include "ui/team/CCTeamCom.h"
#include "ui/tool/ToolCom.h"
#include "util/sdk_util.h"

namespace {

// The functions that gate parts and buttons.
constexpr int kRoleSystem = 2;
constexpr int kMailSystem = 3;
constexpr int kChatSystem = 4;
constexpr int kBagSystem = 5;
constexpr int kTaskSystem = 6;
constexpr int kAttendantSystem = 7;
constexpr int kRankSystem = 10;
constexpr int kDungeonSystem = 12;
constexpr int kFriendSystem = 62;
constexpr int kTalismanSystem = 64;

constexpr int kTeamConditionsParam = 248;
constexpr double kPassInterval = 0.5;
constexpr double kRoleReportDelay = 1;
constexpr int kSlgOverlayZOrder = -100;
constexpr int kMysteryOverlayZOrder = 100;
constexpr int kLockPanelZOrder = 999999;

bool isOpen(int systemId) {
    return Game.gameSystemCom->isOpenBySystemId(systemId);
}

}  // namespace

HudView::HudView(BaseCom* ctrler, E_HUD_VIEW_TYPE kind)
    : UIer(ctrler), kind_(kind), teamConditions_(systemParam<AttrList>(kTeamConditionsParam)) {
    // The steps below find their nodes by name in this layout, so it is loaded first.
    loadLayout("ui/hud/HudView");
    FuncList::decorate(at("panFunc"), at("item")).keepClearOf([this] { return shortcutsKeepOut(); });
    SlgTeamWidget::decorate(at("panSlgTeam"), at("panTeamIcon"));
    initButtons();
    initLockPanel();
    initTopBar();
    initRedDots();
    initGains();
    listenToEvents();
    doSthDelay([] { sdk_util::sendPendingExtData(); }, kRoleReportDelay);

    fillTopBar();
    initSLGView();
    Spine& seal = at("btnSwitch/panAnim").add(Spine::create("slg_enter", {.ani = "animation1"}));
    // updateSwitch and onSwitchClicked look the spine up by this name, so it is set before the
    // first updateSwitch below.
    seal.setName("seal");
    seal.fixParentCenterPos();
    updateSwitch();
}

void HudView::initButtons() {
    // The lock is tested at each tap, not when the button is bound, so a system that opens later
    // needs no new binding. `open` is copied into the handler, which outlives this call.
    const auto gated = [this](std::string_view panel, int systemId, auto open) {
        onClick(at(panel).at("btn"), [systemId, open] {
            if (!isOpen(systemId)) return Game.tipMsg(Game.gameSystemCom->getSystemOpenConditionStr(systemId));
            open();
        });
    };
    gated("btnDungeon", kDungeonSystem, [this] {
        // With the dungeon system open, a tap in the mystery scene does nothing and gives no tip;
        // updateOpenStates greys the button there.
        if (kind_ != E_HUD_VIEW_TYPE::MysteryScene) Game.dungeonCom->openDungeonView();
    });
    gated("btnAttendant", kAttendantSystem, [] { Game.attendantCom->openAttendantDetailOnMain(); });
    gated("btnTalisman", kTalismanSystem, [] { Game.talismanCom->openTalismanDetailUI(); });
    gated("btnTask", kTaskSystem, [] { Game.taskCom->openTaskView(); });
    gated("btnBag", kBagSystem, [] { Game.toolCom->openToolUI(); });
    // The way home from the map is never locked, however the map was opened.
    onClick(at("btnSwitch").at("btn"), [this] {
        if (!switchOpen()) return Game.tipMsg(Game.gameSystemCom->getSystemOpenConditionStr(E_SYSTEM_ID::SLG_MAP));
        onSwitchClicked();
    });

    onClick(at("btnTrial").at("btn"), [] { Game.ddCom->openEntry(); });
    onClick("panEvents/btnContest", [] { Game.slgCom->openContestMainUi(); });
    onClick("panEvents/btnMapTreasure", [this] { onMapTreasureClicked(); });
    onClick("panEvents/panSlgAct/btn", [this] { onWorldActivityClicked(); });
    at("panTrackItem").hide();
    onClick("btnRank", [] { Game.rankCom->openRankUI(); });
    onClick("btnMail", [] { Game.mailCom->openMailBox(); });
    onClick("btnFriend", [] { Game.friendCom->openFriendUI(); });
    onClick("btnTeam", [] { Game.teamCom->checkOpenTeamView(E_TEAM_TYPE::SLG_TEAM); });
    onClick("btnGM", [] { Game.openGMView(); });
    at("btnGM").setVisible(GmInputUI::isAllowed());
}

void HudView::initLockPanel() {
    // The Ref keeps the panel alive between leaving its old parent and joining the view. As a
    // child of the view itself, its order of 999999 is weighed against the overlays' -100 and 100
    // instead of within the layout.
    const Ref<Node> panel = at("panLock");
    panel->removeFromParent(false);
    addChild(panel, kLockPanelZOrder);
    // A tap explains the lock only if the last change carried a number: 2 gives the text
    // "hudview_lock_tips2", none gives no tip.
    onClick(*panel, [this] {
        if (lockScreenTipsIdx_)
            Game.tipMsg(stringCfgCom.content(formatText("hudview_lock_tips%d", *lockScreenTipsIdx_)));
    });
    listenCustomEvent(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE, [this, &panel = *panel](const Event& event) {
        const auto& change = event.data.as<HudLockChange>();
        panel.setVisible(change.bLock);
        lockScreenTipsIdx_ = change.bLock ? change.nLockTips : std::nullopt;
    });
}

void HudView::listenToEvents() {
    using namespace GlobalEvent;
    // This renews locks, dots and the switch, but not which parts show; runPeriodicPass brings
    // that up to date.
    listenCustomEvent(ON_SYSTEM_OPEN, [this] {
        updateOpenStates();
        updateSwitch();
    });
    listenCustomEvent(ON_ROLE_DH_UPGRADE, [] {
        Game.playerCom->reqToGetWorshipList();
        sdk_util::extDataSend(SDK_ExtDataType::UpgradeRole);
    });
    listenCustomEvent(ON_ROLE_VIP_UPGRADE, [this] {
        Game.rcgCom->openLvUpView();
        updateTrackList();
    });
    listenCustomEvent(ON_ROLE_ATTR_ADD, [this](const Event& event) {
        const auto& change = event.data.as<RoleAttrAdd>();
        if (change.is(E_BASE_ATTR::DH_EXP)) updateCoreTask();
    });
    for (const std::string_view name : {ON_TOOL_UPDATE, EQUIP_UPDATE, ON_TOOL_ADD, VIEW_OPEN_EVENT, VIEW_CLOSE_EVENT}) {
        listenCustomEvent(name, &HudView::updateMapTreasure);
    }
    listenCustomEvent(SLG_CAVE_SHOW_CHANGE, [] { Game.slgCom->openCaveConqueryShowUi(); });
    listenCustomEvent(SLG_TEAM_DEPLOY_RED_DOT, [this] { updateTeamInfo(); });
}

void HudView::onEnter() {
    UIer::onEnter();
    if (Game.uiManager->isOpen("CCDupView")) {
        for (const Ref<Node>& part : getRoot().getChildren()) {
            if (part->getName() != "panTop") hideOnRequest(*part);
        }
        hideOnRequest(at("panVip"));
        hideOnRequest(at("panPower"));
    }
    scheduleUpdate(kPassInterval, {this, [this] { runPeriodicPass(); }});
    // Called here too, so that the parts do not wait for the first periodic pass.
    updateVisibility();
    updateOpenStates();
    updateDungeonLabel();
    doSthDelay([this] { fillAfterEntering(); });
}

void HudView::fillAfterEntering() {
    fillTopBar();
    updateBelongingsRed();
    updateTaskRed();
    updateMailRed();
    updateTeamRed();
    updateContest();
    updateEventColumnPosition();
    updateOpenStates();
    updateTeamBubble();
    // The flag lives in HudCom and so outlasts this view: a later HUD finds it set and starts no
    // download. A step added below this return would be skipped for such a HUD.
    if (Game.hudCom->getIsFinishSubPkg()) return;
    Game.subPkgHandler->getSubPkgFile(true);
    Game.hudCom->setIsFinishSubPkg(true);
}

// The kind is stored first, since updateSwitch and updateOpenStates read it. refitShortcuts comes
// last, because it measures the event column and the team panel, whose visibility updateVisibility
// has just set.
void HudView::changeShowType(E_HUD_VIEW_TYPE kind) {
    kind_ = kind;
    updateVisibility();
    updatePower();
    updateSwitch();
    updateOpenStates();
    refitShortcuts();
}

// The boxes that the function list must not reach over. The event column counts entry by entry, so
// its hidden entries take no room, and the team panel counts by its background alone. An entry can
// be marked visible inside a hidden column, hence the test of the column before its children.
std::vector<Rect> HudView::shortcutsKeepOut() const {
    std::vector<Rect> boxes;
    const Node& column = at("panEvents");
    if (column.isVisible()) {
        for (const Ref<Node>& entry : column.getChildren()) {
            if (entry->isVisible()) boxes.push_back(entry->getGlobalFixedBoundingBox());
        }
    }
    const Node& teams = at("panSlgTeam");
    const Node* background = teams.find("imgSlgTeamBg");
    if (teams.isVisible() && background && background->isVisible()) {
        boxes.push_back(background->getGlobalFixedBoundingBox());
    }
    return boxes;
}

// The list rebuilds itself on entering and at the events it listens to; a change of kind is not
// among them and has to ask for it.
void HudView::refitShortcuts() {
    if (auto* shortcuts = at("panFunc").findComponent<FuncList>()) shortcuts->initLv();
}

// The old kind is saved before changeShowType overwrites it. A second push replaces the saved one:
// from MainView, pushing SlgView and then MysteryScene leaves SlgView saved, and MainView is
// forgotten.
void HudView::pushdShowType(E_HUD_VIEW_TYPE kind) {
    preKind_ = kind_;
    changeShowType(kind);
}

void HudView::hideBar(std::string_view bar) {
    if (bar == "top") hideOnRequest(at("panTop"));
    if (bar == "bottom") hideOnRequest(at("panBottom"));
}

void HudView::hideOnRequest(Node& widget) {
    // A panPower that is hidden already, as while its system is closed, does not count as hidden
    // on request, so the flag stays as it was.
    if (!widget.isVisible()) return;
    widget.hide();
    if (widget.getName() == "panPower") powerHiddenOnRequest_ = true;
}

// May be called again on a living HUD: the old overlay is destroyed first, so two never stand
// together. Whether the new one shows is settled by the next updateVisibility.
void HudView::initSLGView() {
    if (slgView_) slgView_->destroy();
    slgView_ = add(make<CCHudSlgView>(), kSlgOverlayZOrder);
}

void HudView::updateTeamInfo() {
    if (auto* teams = at("panSlgTeam").findComponent<SlgTeamWidget>()) teams->updateTeamInfo();
    updateEventColumnPosition();
}

// Nothing in listenToEvents calls updateVisibility, so this pass is what notices, for instance,
// that a system has opened and its part may show.
void HudView::runPeriodicPass() {
    updateVisibility();
    updateDungeonLabel();
    updateContest();
    updateWorldActivity();
}

void HudView::updateVisibility() {
    // A hidden HUD skips all of this, the mystery overlay and the corner buttons included; the
    // first call after it shows again catches up.
    if (!isVisible()) return;
    using enum E_HUD_NODE;
    struct Part {
        std::string_view name;
        E_HUD_NODE node;
        /// 0 for none.
        int systemId = 0;
    };
    static constexpr Part kParts[] = {
        {"panTop", TopInfo, kRoleSystem},
        {"panPlayer", TopPlayerInfo, kRoleSystem},
        {"panPower", TopPlayerFightAb, kRoleSystem},
        {"panVip", TopPlayerPrivile, kRoleSystem},
        {"panFunc", FuncList},
        {"panTaskCore", TaskCore, E_SYSTEM_ID::DH},
        {"panChat", Chat, kChatSystem},
        {"panSlgTeam", SlgTeam, E_SYSTEM_ID::SLG_TEAM_DEPLOY_CNT_1},
        {"panEvents", EventPreview},
        {"panBottom", BottomListEntry},
        {"btnSwitch", BtnChangeSlg},
        {"panCorner", RightBottomListEntry},
    };
    // A part needs both its node allowed by checkVisible and its system open. With system id 0 the
    // second test falls away: panFunc goes by checkVisible alone, while panChat also needs system
    // 4.
    for (const Part& part : kParts) {
        getRoot().at(part.name).setVisible(checkVisible(part.node) && (part.systemId == 0 || isOpen(part.systemId)));
    }
    // The map overlay is a child of the view and not a node of the layout, so it cannot stand in
    // the table.
    if (slgView_) slgView_->setShown(checkVisible(SLG) && isOpen(E_SYSTEM_ID::SLG_MAP));
    updateMysteryOverlay();
    updateVipRed();
    updateCornerEntries();
}

// The overlay exists only while it is wanted. Repeated passes change nothing, because each branch
// also tests whether it is there. The member is cleared before destroy runs, so nothing reaches
// the closing view through it.
void HudView::updateMysteryOverlay() {
    const bool wanted = checkVisible(E_HUD_NODE::MysterySceneHud);
    if (wanted && !mysteryHudView_) mysteryHudView_ = add(make<CCHudMysteryView>(), kMysteryOverlayZOrder);
    if (!wanted && mysteryHudView_) std::exchange(mysteryHudView_, {})->destroy();
}

// The panel is a flow, which closes the gaps.
void HudView::updateCornerEntries() {
    // Unlike the gated buttons, these vanish while their system is closed instead of showing a
    // lock; the handlers of rank, mail and friend in initButtons make no test of their own.
    const Node& corner = at("panCorner");
    corner.at("btnRank").setVisible(isOpen(kRankSystem));
    corner.at("btnMail").setVisible(isOpen(kMailSystem));
    corner.at("btnFriend").setVisible(isOpen(kFriendSystem));
    // The team button goes by a condition list, read once in the constructor, and not by a system
    // id.
    corner.at("btnTeam").setVisible(bool(Game.checkConditionList(teamConditions_)));
}

void HudView::updateOpenStates() {
    updateOpenState("btnAttendant", kAttendantSystem);
    updateOpenState("btnTalisman", kTalismanSystem);
    updateOpenState("btnTask", kTaskSystem);
    updateOpenState("btnBag", kBagSystem);
    updateOpenState("btnDungeon", kDungeonSystem, kind_ != E_HUD_VIEW_TYPE::MysteryScene);
    // On the map switchOpen is true even if the map system is closed, so the way home shows no
    // lock.
    updateOpenState("btnSwitch", E_SYSTEM_ID::SLG_MAP, true, switchOpen());
    updateCoreTask();
    updateDungeonRed();
    updateMapTreasure();
    updateTrackList();
}

// `open` alone decides the lock; `usable` also needs `allowed` and decides the grey, the dot and
// the glow. In the mystery scene with system 12 open, the dungeon button has open true and allowed
// false: it is grey and without a dot, yet shows no lock.
void HudView::updateOpenState(std::string_view panelName, int systemId, bool allowed, bool unlocked) {
    const Node& panel = at(panelName);
    const bool open = unlocked || isOpen(systemId), usable = open && allowed;
    panel.at("btn").setGray(!usable);
    panel.at("imgLock").setVisible(!open);
    // The dot is muted by its opacity and keeps its visible flag, so one that was on can be seen
    // again once the button is usable.
    if (Node* dot = panel.find("panRed")) dot->setOpacity(usable ? 255 : 0);
    if (Node* glow = panel.find("img")) glow->setVisible(usable);
}

// A closed dungeon system and an id without a row both end in null, which empties the label.
void HudView::updateDungeonLabel() {
    const DungeonRow* section =
        isOpen(kDungeonSystem) ? DungeonConfig.find(Game.dungeonCom->getDB().getShowId()) : nullptr;
    at<Text>("txtSection").setString(section ? std::string_view(section->name) : "");
}

void HudView::updateSwitch() {
    const bool onMap = kind_ == E_HUD_VIEW_TYPE::SlgView;
    Text& name = at<Text>("txtSwitch");
    name.setString(stringCfgCom.content(onMap ? "slg_leave" : "slg_enter"));
    // On the map the name shows in any case; elsewhere it needs the map system to be open.
    name.setVisible(onMap || Game.gameSystemCom->checkSystemOpenBySysId(E_SYSTEM_ID::SLG_MAP));
    at<Spine>("btnSwitch/seal").changeAnimation(onMap ? "animation3" : "animation1", true);
}

// Both the tap handler and updateOpenStates ask this, so the lock that is drawn and the answer to
// a tap agree.
bool HudView::switchOpen() const {
    return kind_ == E_HUD_VIEW_TYPE::SlgView || isOpen(E_SYSTEM_ID::SLG_MAP);
}

void HudView::onSwitchClicked() {
    const bool onMap = kind_ == E_HUD_VIEW_TYPE::SlgView;
    // Off the map a tap plays animation2 and names animation1 to follow, the one that updateSwitch
    // sets there; on the map animation4 and animation3 pair up the same way.
    at<Spine>("btnSwitch/seal")
        .changeAnimation(onMap ? "animation4" : "animation2", true, onMap ? "animation3" : "animation1");
    Game.mysteryCom->resetJumpMysteryId();
    // The direction comes from the current scene and not from kind_: Home leads to the world map,
    // and every other scene leads Home.
    const bool atHome = Game.transSceneCom->getCurScemeName() == Place::Home;
    Game.transSceneCom->transToScene(atHome ? Place::WorldMap : Place::Home);
}
