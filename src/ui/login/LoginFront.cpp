/*
 * Runs the login screen around a periodic tick that probes the network, renews the server list and
 * brings back the start button when a login stalls. sinceProgress_ is the shared switch: hiding
 * the button starts its clock, showing the button clears it. Servers are addressed by their
 * position in the list, counted from 1 with the newest last, and a choice is stored in LoginCom
 * before refreshCurrentServer() redraws the panel and highlights.
 */
#include "ui/login/LoginFront.h"

#include "Game.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "data/ChannelInfo.h"
#include "data/Installation.h"
#include "data/LoginCom.h"
#include "data/LoginDB.h"
#include "data/ServerListConfig.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "ui/common/Actor.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/login/InputView.h"
#include "ui/login/login_backdrop.h"
#include "ui/login/server_state.h"
#include "ui/slg/SlgMapCom.h"
#include "util/common_util.h"
#include "util/operator_api.h"

namespace {

// The longer periods are tested only on this tick, so they take effect in its steps: at exact
// ticks of 0.5, a stall limit of 8 that must be exceeded fires at 8.5.
constexpr double kUpdateInterval = 0.5;
constexpr double kServerListPeriod = 20;
constexpr double kProbePeriod = 2;
/// A login that has made no progress for so long may be tried again.
constexpr double kStallLimit = 8;
constexpr double kSdkLoginDelay = 0.1;
constexpr double kStartButtonDelay = 0.1;
constexpr double kMaintenanceTipTime = 2;
constexpr double kStartOverTouchLock = 1;

constexpr int kServersPerPage = 20;
constexpr double kSecondColumnOffset = 272;

constexpr const char* kMascotSkeleton = "uieffect/login_qinghe/skeleton";
// Clips are numbered from 1 elsewhere, so kPeekingClip, 3, means the last entry here; reordering
// the array must keep that match.
constexpr const char* kMascotClips[] = {"kanshu1", "shanghuaqian1", "yihuo1"};
constexpr int kMascotClipCount = std::size(kMascotClips);
/// The clip with which it leans in from an edge of the screen.
constexpr int kPeekingClip = 3;
// Anchors are the numbers of the nodes p1 to p5 in Panel_1; the mascot tilts at the two edges and
// rises at those between.
constexpr int kLeftEdgeAnchor = 1;
constexpr int kRightEdgeAnchor = 5;
constexpr double kMascotMoveTime = 1;
constexpr double kMascotHoldTime = 2;

/// From 1 to `count`, and not the same as `last`, which it becomes.
int pickAnother(int& last, int count) {
    // A `last` of 0 means nothing was picked yet. Afterwards one number fewer is drawn and the
    // result steps over `last`: with count 3 and last 2, a draw of 1 stays 1 and a draw of 2
    // becomes 3. `count` must therefore be at least 2.
    const int picked = common_util::randomInt(1, last == 0 ? count : count - 1);
    return last = last != 0 && picked >= last ? picked + 1 : picked;
}

}  // namespace

LoginFront::LoginFront(LoginCom& ctrler) : UIer(&ctrler), login_(ctrler) {
    loadLayout("ui/login/loginFront");
    animateLoginBackdrop(at("FileNode_bg"));
    onClick("Panel_server", &LoginFront::openServerList);
    onClick("close_svrList", [this] { at("Panel_svr_list").setVisible(false); });
    onClick("btnNotice", [this] { login_.openNoticeView(); });
    onClick("btnLogin", &LoginFront::onStart);
    onClick("pan_touchshowlogin", &LoginFront::startOver);
    listenCustomEvent(GlobalEvent::ON_GAME_CLOSE_TIPS_SHOW, [this] { login_.closeNoticeView(); });
    scheduleUpdate(kUpdateInterval);
    Game.slgMapCom->playBgMusic(SLG_BGM_TYPE::SLG_LOGO);
}

void LoginFront::init() {
    at("Panel_waitSvrList").setVisible(ServerListConfig().empty());
    at("pan_zhuzuo").setVisible(g_channelInfo().isCopyright == 1 || debugLevel() >= 1);
    at<Text>("txtVersion").setString(stringCfgCom.content("login_cur_version") + ":" + installation().gClientVersion);
    refreshCurrentServer();
    login_.probeNetWork();

    if (!settings().AUTO_LOGIN || Game.loginDB->getAccount().empty()) return askForAccount();
    // Cleared before the attempt, so a later return to this screen asks for the account instead of
    // logging in by itself again.
    settings().AUTO_LOGIN = false;
    if (!login_.loginToServer()) showBtnLogin();
}

void LoginFront::askForAccount() {
    if (login_.isShowInputView()) {
        // The view stores the account itself, and closes only once it has one.
        openView<InputView>(&login_).onDestroy = {this, &LoginFront::showBtnLogin};
    } else {
        showServerButtons();
        doSthDelay([this] { login_.onSDKLogin(); }, kSdkLoginDelay);
    }
}

void LoginFront::showServerButtons() {
    at("Panel_server").setVisible(true);
    at("btnNotice").setVisible(!Game.loginDB->isVerifying());
}

// Each report of progress restarts the stall clock through hideBtnLogin(), so only a silent login
// gets its button back.
void LoginFront::refresh() {
    hideBtnLogin();
    at("panPb").setVisible(true);
    // 100.0 stands first to keep the division in floating point: step 1 of 4 gives 25, not 0.
    at<LoadingBar>("panPb/lb").setPercent(100.0 * login_.getCurStep() / login_.getTotalStep());
}

void LoginFront::hideBtnLogin() {
    at("btnLogin").setVisible(false);
    sinceProgress_ = 0;
}

void LoginFront::showBtnLogin() {
    sinceProgress_.reset();
    showServerButtons();
    at("panPb").setVisible(false);
    at("btnLogin").setVisible(true);
}

void LoginFront::setTouchView(bool shown) {
    at("pan_touchshowlogin").setVisible(shown);
}

void LoginFront::onOpenNoticeView() {
    // The clock is read when the delay ends, not when the notice opens, so a login begun in
    // between keeps the button hidden.
    doSthDelay([this] { at("btnLogin").setVisible(!sinceProgress_); }, kStartButtonDelay);
}

void LoginFront::onLoginCallback(const std::string& /*result*/) {
    printInfo("onLoginCallback");
}

void LoginFront::updateFunc(double dt) {
    if (login_.isLogined()) setTouchView(false);
    // The clock advances only while it exists, and showBtnLogin() removes it, so one stall
    // triggers this once.
    if (sinceProgress_ && (*sinceProgress_ += dt) > kStallLimit) showBtnLogin();
    if ((sinceProbe_ += dt) >= kProbePeriod) {
        sinceProbe_ = 0;
        login_.probeNetWork();
    }
    if ((sinceServerList_ += dt) > kServerListPeriod) {
        sinceServerList_ = 0;
        requestServerList();
    }
    // The list can arrive at any time, so each tick looks again; until then the waiting panel
    // stays.
    if (ServerListConfig().empty()) return;
    at("Panel_waitSvrList").setVisible(false);
    refreshCurrentServer();
}

void LoginFront::requestServerList() {
    if (login_.checkNetWork()) platform_util::getSvrList();
}

void LoginFront::refreshCurrentServer() {
    if (ServerListConfig().empty()) return;
    // The list's size is also the position of its last row, so without a valid choice the newest
    // server is taken.
    if (!login_.findCurSvr()) login_.chooseServer(ServerListConfig().size());
    Node& panel = at("Panel_server");
    panel.at<Text>("txtName").setString(login_.getCurSvrName());
    showServerState(login_.getCurSvrState(), panel.at("txtStatus"), panel.at("icon"));
    const int chosen = login_.getCurSvrIndexOrInit();
    // A chosen server on another page has no cell here, and then nothing is highlighted.
    for (const auto& [position, cell] : cells_) cell->at("imgHighlight").setVisible(position == chosen);
}

void LoginFront::onStart() {
    if (login_.getCurSvrState() == SvrState::SVR_MAINTAIN) {
        login_.openMaintainNoticeView();
        Game.tipMsg(stringCfgCom.content("svr_state_maintain"), kMaintenanceTipTime);
    } else {
        login_.loginToServer();
    }
}

void LoginFront::startOver() {
    if (login_.isLogined()) return;
    login_.ignoreTouches(kStartOverTouchLock);
    login_.onLogout();
    Game.openGameWithIdx(SCENCE_ID::LOGIN);
}

// ---- The server list

void LoginFront::openServerList() {
    requestServerList();
    const int newest = ServerListConfig().size();
    if (newest == 0) return;
    refreshCurrentServer();
    const SvrState newestState = ServerListConfig().get(newest).status;
    // A hot newest server is shown as SVR_TUIJIAN in this slot only; its cell in the list keeps
    // the real state.
    fillSlot(at("server/one"), newest, newestState == SvrState::SVR_HOT ? SvrState::SVR_TUIJIAN : newestState);
    fillSlot(at("server/two"), login_.getCurSvrIndexOrInit(), login_.getCurSvrState());
    at("Panel_svr_list").setVisible(true);

    // Rounds up, so 45 servers make (45 + 19) / 20 = 3 pages.
    const int pages = (newest + kServersPerPage - 1) / kServersPerPage;
    const auto fillTab = [&](CheckBox& tab, int index) {
        // The first tab holds the newest servers: with 3 pages, tab 0 starts at 41 and tab 2 at 1.
        // The title names the full range, s041~s060, even if only 45 exist.
        const int first = (pages - 1 - index) * kServersPerPage + 1;
        const std::string title = formatText("s%03d~s%03d", first, first + kServersPerPage - 1);
        for (const char* label : {"txt", "txtFocus"}) tab.at<Text>(label).setString(title);
        // `first` is captured by value because the event can fire long after this function has
        // returned.
        CheckBoxBinding::of(tab).onEvent({this, [this, first] { showPage(first); }});
    };
    RadioDecorator& tabs = RadioDecorator::decorate(at("area_select"));
    tabs.updateRadioItems(pages, fillTab, at<CheckBox>("cbSub1"));
    // showPage() is reached only through a tab's event, so drawing the first page depends on this
    // selection. An empty list returned earlier, so there is at least one tab.
    tabs.setRadioSelected(*tabs.getRadioChildren().front());
}

void LoginFront::fillSlot(Node& slot, int position, SvrState state) {
    slot.at<Text>("txtName").setString(ServerListConfig().get(position).desc);
    showServerState(state, slot.at("img_state"), slot.at("icon"));
    onClick(slot, [this, position] { selectServer(position); });
}

void LoginFront::showPage(int first) {
    ListView& list = at<ListView>("svrlist");
    list.removeAllItems();
    // Has to be emptied with the list, because its size also decides the column of the next cell.
    cells_.clear();
    Ref<Node> row;
    // Counts down to put the newest on top; positions beyond the end of the list find no row and
    // are skipped.
    for (int position = first + kServersPerPage - 1; position >= first; --position) {
        const ServerRow* server = ServerListConfig().find(position);
        if (!server || (settings().RELEASE_VERSION && server->show == 0)) continue;
        // fillCell() adds to cells_, so an even size means the last row is full. Skipped servers
        // add nothing and leave no gap.
        if (cells_.size() % 2 == 0) {
            row = at("item").deepClone();
            list.addChild(row);
            fillCell(row->at("cell"), position);
        } else {
            Node& cell = row->add(at("item").at("cell").deepClone());
            cell.setPositionX(cell.getPositionX() + kSecondColumnOffset);
            fillCell(cell, position);
        }
    }
    list.jumpToTop();
    // The cells are new, so the highlight must be set again.
    refreshCurrentServer();
}

void LoginFront::fillCell(Node& cell, int position) {
    const ServerRow& server = ServerListConfig().get(position);
    cell.at<Text>("txtName").setString(server.desc);
    showServerState(server.status, cell.at("txtState"), cell.at("icon"));
    onClick(cell, [this, position] { selectServer(position); });
    cells_[position] = cell;
}

void LoginFront::selectServer(int position) {
    login_.chooseServer(position);
    refreshCurrentServer();
    at("Panel_svr_list").setVisible(false);
}

// ---- The mascot

void LoginFront::handleQinghe() {
    constexpr double kTilt = 38;
    constexpr double kRise = 300;
    // The clip is picked first and decides the place: the peeking clip goes to an edge, the others
    // to anchors 2 to 4.
    const int clip = pickAnother(lastMascotClip_, kMascotClipCount);
    if (clip == kPeekingClip) {
        moveMascot(common_util::randomInt(0, 1) ? kLeftEdgeAnchor : kRightEdgeAnchor, kMascotClips[clip - 1], kTilt, 0);
    } else {
        moveMascot(common_util::randomInt(kLeftEdgeAnchor + 1, kRightEdgeAnchor - 1), kMascotClips[clip - 1], 0, kRise);
    }
}

void LoginFront::handleQinghe2() {
    constexpr double kTilt = 60;
    constexpr double kRise = 200;
    // Here the place is picked first, never the same twice running, and between the edges the clip
    // may be any of the three.
    const int anchor = pickAnother(lastMascotAnchor_, kRightEdgeAnchor);
    at("pan_qinghe").setVisible(true);
    if (anchor == kLeftEdgeAnchor || anchor == kRightEdgeAnchor) {
        moveMascot(anchor, kMascotClips[kPeekingClip - 1], kTilt, 0);
    } else {
        moveMascot(anchor, kMascotClips[common_util::randomInt(1, kMascotClipCount) - 1], 0, kRise);
    }
}

void LoginFront::moveMascot(int anchor, const std::string& clip, double tilt, double rise) {
    Node& mascot = at("pan_qinghe");
    // An interrupted move may have left the mascot tilted or displaced. The moves below are
    // relative, so it is stopped, straightened and placed again first.
    mascot.stopAllActions();
    mascot.setRotation(0);
    mascot.setPosition(at("Panel_1/p" + std::to_string(anchor)).getPosition());
    mascot.removeAllChildren();
    mascot.emplace<Actor>(kMascotSkeleton, ActorParams{.ani = clip});

    // The tilt is mirrored at the right edge: 38 turns by 38 at p1 and by -38 at p5.
    const double degrees = anchor == kRightEdgeAnchor ? -tilt : tilt;
    const auto move = [&](double sign) {
        // A zero rise selects the tilt, so a caller passes one of the two and leaves the other at
        // 0.
        return rise == 0 ? act::rotateBy(kMascotMoveTime, sign * degrees)
                         : act::moveBy(kMascotMoveTime, {0, sign * rise});
    };
    // The last step undoes the first, bringing the mascot back to its anchor after 1 + 2 + 1
    // seconds.
    mascot.runSeq({move(1), act::delay(kMascotHoldTime), move(-1)});
}
