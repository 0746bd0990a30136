/*
 * Carries a login from the SDK's answer through the choice of server and the connection to the
 * data series and the first scene, and takes it all back on logout. Much of it runs through timers
 * and callbacks, so `state_` is asked again when a delay ends, since a logout may have come in
 * between. `reqDataSeries` leads to `onAllDataLoad`, which waits through `LogicCom` before
 * `chooseFirstScene` runs. Kicks and tips lead through `doChangeToLoginScence` to `onLogout`,
 * which resets the flags for the next login.
 */
#include "data/LoginCom.h"

#include "Game.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "data/ChannelInfo.h"
#include "data/GameCom.h"
#include "data/LocalDB.h"
#include "data/LogicCom.h"
#include "data/LoginDB.h"
#include "data/LoginSeries.h"
#include "data/ServerListConfig.h"
#include "engine/core/Json.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Network.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "lib/ConnectHandler.h"
#include "lib/SubPkgHandler.h"
#include "protocol/account.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/ComTipUI.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/login/ContentView.h"
#include "ui/login/ContentViewMaintain.h"
#include "ui/login/InputView.h"
#include "ui/login/LoginFront.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "util/operator_api.h"
#include "util/sdk_util.h"

GAME_MODULE(LoginCom)

namespace {

constexpr const char* kServerPositionKey = "svrId";
constexpr const char* kServerNameKey = "curSvr";
constexpr int kBelowEveryView = -1;
constexpr int kBadSdkAnswer = -1;

constexpr double kSdkReloginDelay = 1;
constexpr double kSubPackagePassDelay = 0.3;
constexpr double kMainSceneDelay = 0.5;
constexpr double kLogoutDelay = 0.6;
constexpr double kForegroundTouchLock = 1;
// Longer than `kTouchViewDelay`, so the touch panel is settled at 2 while touches stay off until
// 2.2.
constexpr double kForegroundTouchLockWhileOut = 2.2;
constexpr double kTouchViewDelay = 2;

struct KickTip {
    KickReason reason;
    const char* textKey;
    GAME_NETCLOSE_REASON closeReason;
};

// Ties a kick to its text and to the close reason handed to `Game`. A reason without a row here
// gives no tip and no return to the login scene.
constexpr KickTip kKickTips[] = {
    {KickReason::Maintenance, "offline_tip_3", GAME_NETCLOSE_REASON::CLOSE_10007001},
    {KickReason::LoggedInElsewhere, "offline_tip_1", GAME_NETCLOSE_REASON::CLOSE_10007002},
    {KickReason::ByOperator, "offline_tip_2", GAME_NETCLOSE_REASON::CLOSE_10007003},
};

// Keeps a missing field apart from one that is present but empty.
std::optional<std::string> textOf(const Value& field) {
    return field.isNil() ? std::nullopt : std::optional(field.toString());
}

/// Absent when the answer names no account.
std::optional<LoginInfo> readSdkLogin(SDK_AGENT_CFG agent, const std::string& json) {
    if (agent != SDK_AGENT_CFG::AGENT_QEMSDK) return std::nullopt;
    // Text that does not parse becomes an empty `Value`, so the field lookups below still have
    // something to read.
    const Value answer = tryParseJson(json).value_or(Value());
    const std::string uid = answer["uid"].toString();
    if (uid.empty()) {
        printError("=======callback json data error===");
        return std::nullopt;
    }
    const Value& timestamp = answer["timestamp"];
    return LoginInfo{.uid = uid,
                     .userName = textOf(answer["userName"]),
                     .rem = true,
                     .agent = agent,
                     .data = std::vector<std::string>{uid, ""},
                     .timestamp = timestamp.toNumber() ? std::optional(timestamp.asInt64()) : std::nullopt,
                     .guid = textOf(answer["guid"]),
                     .cp_ext = textOf(answer["cp_ext"]),
                     .token = textOf(answer["token"])};
}

/// A phone leaves the login scene for the SDK's own screens, and comes back from them.
bool isOnPhoneLoginScene() {
    return Game.getScenceIdx() == SCENCE_ID::LOGIN && platform().isMobile();
}

}  // namespace

LoginCom::LoginCom() {
    registerNetHandler(cmd::AccountLogout, &LoginCom::showKickedTips);
    registerEventListener(EngineEvent::EnterBackground, &LoginCom::onBackground);
    registerEventListener(EngineEvent::EnterForeground, &LoginCom::onForeground);
}

LoginCom::~LoginCom() {
    // Touch input is switched for the whole game, so a lock still running when this object goes
    // must be lifted here.
    if (touchLock_) inputDispatcher().setTouchEnabled(true);
}

// ---- The login screen and its notices

void LoginCom::openLoginFront() {
    const auto front = make<LoginFront>(*this);
    Game.addLayer(front);
    front->init();
}

void LoginCom::setTouchView(bool shown) {
    call(&LoginFront::setTouchView, shown);
}

void LoginCom::showBtnLogin() {
    call(&LoginFront::showBtnLogin);
}

// A new call replaces the running lock instead of adding to it, so the latest call decides the
// end: a lock of 2.2 followed 0.5 later by one of 1 ends at 1.5.
void LoginCom::ignoreTouches(double seconds) {
    inputDispatcher().setTouchEnabled(false);
    unschedule(touchLock_);
    touchLock_ = doSthDelay(
        [this] {
            // Cleared first, since the timer is spent: a set `touchLock_` means that touches are
            // off.
            touchLock_ = {};
            inputDispatcher().setTouchEnabled(true);
        },
        seconds);
}

// The login screen hears of the notice in either case; the board itself is left out while
// `isVerifying` holds.
void LoginCom::openNoticeView() {
    call(&LoginFront::onOpenNoticeView);
    if (Game.loginDB->isVerifying()) return;
    const auto board = make<ContentView>(*this);
    noticeView_ = board;
    Game.addLayer(board, kBelowEveryView);
}

void LoginCom::closeNoticeView() {
    // The reference is emptied before the board closes, so a second call, even one made during
    // `onClose`, finds nothing to close.
    if (ContentView* board = std::exchange(noticeView_, {}).get()) board->onClose();
}

ContentView* LoginCom::getNoticeView() const {
    return noticeView_.get();
}

void LoginCom::openMaintainNoticeView() {
    openView<ContentViewMaintain>(*this);
}

void LoginCom::onBackground() {
    if (isOnPhoneLoginScene() && !isLogined()) setTouchView(false);
}

void LoginCom::onForeground() {
    if (!isOnPhoneLoginScene()) return;
    ignoreTouches(isLogined() ? kForegroundTouchLock : kForegroundTouchLockWhileOut);
    if (isLogined()) return;
    setTouchView(false);
    // Asks for the login state when the delay ends, not now: an SDK login completed in the
    // meantime keeps the panel hidden.
    doSthDelay([this] { setTouchView(!isLogined()); }, kTouchViewDelay);
}

// ---- The account

bool LoginCom::isShowInputView() const {
    return platform().isDesktop() || Game.loginDB->getDisbuteId() == settings().DebugCfg.AndroidInnerTestChannel;
}

void LoginCom::showInputView() {
    openView<InputView>(this);
}

void LoginCom::onSDKLogin() {
    if (!sdk_util::isThirdSDK()) return;
    // The state becomes `LoginingSdk` on both paths; only the previous state picks the path. Right
    // after a logout the SDK gets a pause and a `relogin`, otherwise a `login` at once.
    if (std::exchange(state_, LoginState::LoginingSdk) == LoginState::Logout) {
        doSthDelay([] { sdk_util::relogin(); }, kSdkReloginDelay);
    } else {
        sdk_util::login();
    }
}

void LoginCom::onOpenSDKLogin(SDK_AGENT_CFG agent, const std::string& json, SdkLoginResult answered) {
    if (const std::optional<LoginInfo> info = readSdkLogin(agent, json)) {
        // Set before the calls below, so that whatever they set off already finds the player
        // logged in.
        state_ = LoginState::Logined;
        openNoticeView();
        platform_util::pushGamePoint("SdkUserLogin");
        setTouchView(false);
        Game.loginDB->setLoginInfo(*info, std::nullopt, true);
        // The login screen is told only when no callback was given.
        answered ? answered("login") : call(&LoginFront::onLoginCallback, "login");
    } else {
        // Brings the panel back for another try, unless an earlier login still stands.
        setTouchView(!isLogined());
        Game.tipError(kBadSdkAnswer);
        answered("error");
    }
    // Runs after a failed answer as well as after a good one.
    doSthDelay([] { Game.subPkgHandler->getSubPkgFile(); }, kSubPackagePassDelay);
}

void LoginCom::onSDKRealNameCallback(const Value& /*answer*/) {
    if (Game.actCom) Game.actCom->refreshData();
}

void LoginCom::onSDKPhoneBindCallback(const Value& answer) {
    // Both must hold: a code of 0 with a state of 0 is stored as not bound.
    const bool bound = answer["code"].toNumber() == 0 && answer["state"].toNumber() == 1;
    Game.loginDB->setIsPhoneBind(bound);
    if (bound && Game.actCom) Game.actCom->refreshData();
}

// ---- The chosen server

int LoginCom::getCurSvrIndexOrInit() {
    // Position 0 stands for no stored choice, so real positions start at 1 and the size of the
    // list is also its last position. With 12 servers and nothing stored, 12 is saved and
    // returned; with an empty list, 0 is returned and nothing is saved.
    if (const int stored = int(Game.localDB->getIntForKey(kServerPositionKey)); stored != 0) return stored;
    const int newest = ServerListConfig().size();
    if (newest != 0) chooseServer(newest);
    return newest;
}

// Position and name are written together, so the stored name belongs to the stored position.
void LoginCom::chooseServer(int position) {
    Game.localDB->setIntForKey(kServerPositionKey, position);
    Game.localDB->setStringForKey(kServerNameKey, ServerListConfig().get(position).desc);
}

// Null when the list has no such position. `getCurSvrState` then answers maintenance and
// `getCurSvrMsgUrl` falls back to the normal notice.
const ServerRow* LoginCom::findCurSvr() {
    return ServerListConfig().find(getCurSvrIndexOrInit());
}

int LoginCom::getCurSvrId() {
    return ServerListConfig().get(getCurSvrIndexOrInit()).server_id;
}

std::string LoginCom::getCurSvrName() {
    return ServerListConfig().get(getCurSvrIndexOrInit()).desc;
}

SvrState LoginCom::getCurSvrState() {
    const ServerRow* server = findCurSvr();
    return server ? server->status : SvrState::SVR_MAINTAIN;
}

std::string LoginCom::getCurSvrMsgUrl() {
    const ServerRow* server = findCurSvr();
    return server && server->message_url ? *server->message_url : notice_url_tab().normal;
}

// ---- Logging in

void LoginCom::probeNetWork() {
    // One lookup at a time: `probing_` stays true until the answer arrives, and calls made
    // meanwhile do nothing.
    if (std::exchange(probing_, true)) return;
    network().lookUp(settings().probeHost, {this, [this](const std::string& address) {
                                                probing_ = false;
                                                networkUp_ = !address.empty();
                                            }});
}

bool LoginCom::checkNetWork() {
    // Starts a fresh probe but answers from the last finished one, so a change in the network
    // shows at a later call. Before the first answer `networkUp_` is true, and the first login is
    // not held up.
    probeNetWork();
    if (!networkUp_) Game.tipMsg("网络不可用，请检查网络后重试！");
    return networkUp_;
}

bool LoginCom::loginToServer() {
    if (Game.loginDB->getAccount().empty()) {
        Game.tipMsg("请输入账号");
        return false;
    }
    // The socket resolves the name in the background.
    const ServerRow& server = ServerListConfig().get(getCurSvrIndexOrInit());
    // The address has to be in place before `initNetWork`. The login button is hidden only after
    // all checks have passed, so a refused attempt leaves it as it was.
    Game.connectHandler->setGameSvrIpPort(server.host_name, server.port);
    if (!checkNetWork()) return false;
    Game.initNetWork();
    call(&LoginFront::hideBtnLogin);
    return true;
}

// ---- The data series

void LoginCom::reqDataSeries() {
    // Lowered before the refresh, so that the view does not read the result of an earlier series.
    // `step_` is not touched here; `onLogout` sets it back to 0.
    allDataLoaded_ = false;
    refreshView();
    // Assigning destroys a series left from before. The new one reports its progress to `stepUp`
    // and its end to `onAllDataLoad`.
    series_ = std::make_unique<LoginSeries>(Task{this, &LoginCom::stepUp}, Task{this, &LoginCom::onAllDataLoad});
    series_->start();
}

int LoginCom::getReqSeriesLength() const {
    return LoginSeries::kStepCount;
}

void LoginCom::stepUp() {
    ++step_;
    onStepChange();
}

void LoginCom::onAllDataLoad() {
    platform_util::pushGamePoint("FinishLogin");
    allDataLoaded_ = true;
    // The end of the series is not enough: the first scene also waits until the player's and the
    // story's base data are there, tested anew each frame.
    Game.logicCom->addCmd({this, [] { return Game.playerCom->hasGotBaseData() && Game.storyCom->getBaseData(); }},
                          {this, &LoginCom::chooseFirstScene});
}

void LoginCom::chooseFirstScene() {
    const SCENCE_ID scene = Game.getScenceIdx();
    // The order of the tests matters. A gender of 0 with no running mystery chapter leads to role
    // creation from whatever scene; with a running id of 5 the test fails and the present scene
    // decides. A player already in the main scene only gets a refresh, and one in battle stays
    // there.
    if (Game.playerDB->getGender() == 0 && Game.mysteryCom->getCurRunningId() == 0) {
        Game.openGameWithIdx(SCENCE_ID::CREATEROLE);
    } else if (scene == SCENCE_ID::PLATEFORM) {
        Game.mysteryLogicCom->refreshDup();
    } else if (scene == SCENCE_ID::BATTLE) {
        return;
    } else if (settings().DebugCfg.USE_SKILL_TEST) {
        Game.openGameWithIdx(SCENCE_ID::BATTLE);
    } else {
        enterPlatformScence();
    }
}

void LoginCom::enterPlatformScence() {
    Game.subPkgHandler->JustDoRepeatCreateOrDown(1);
    const auto enter = [this] {
        // A logout during the delay must not be followed by the main scene.
        if (isLogined()) Game.openGameWithIdx(SCENCE_ID::PLATEFORM);
    };
    // The timer is set on the present scene, not on this module.
    Game.getNowScenceObj()->doSthDelay({this, enter}, kMainSceneDelay);
}

// ---- Logging out

void LoginCom::showKickedTips(const s2c_account_logout& kick) {
    printError("showKickedTips");
    const auto tip = std::ranges::find(kKickTips, kick.reason, &KickTip::reason);
    if (tip == std::end(kKickTips)) return;
    Game.setNetCloseReason(tip->closeReason);
    Game.tinyCom->setCanShowLoading(false);
    showSystemTips(stringCfgCom.content(tip->textKey));
}

void LoginCom::showSystemTips(const std::string& text) {
    const Task backToLogin{this, &LoginCom::doChangeToLoginScence};
    showConfirmTip({.sTip = text, .fCallBack1 = backToLogin, .fCallBack2 = backToLogin}, UIZorder::NetCloseTips);
}

void LoginCom::doChangeToLoginScence() {
    // The flag lets several kicks or button taps start only one return. It stays up until
    // `onLogout` or `setWaitToLogOut` lowers it.
    if (!std::exchange(waitToLogout_, true)) returnToLogin_ = doSthDelay(&LoginCom::returnToLoginScene, kLogoutDelay);
}

void LoginCom::returnToLoginScene() {
    // This timer has fired, so `onLogout` below has nothing left to unschedule.
    returnToLogin_ = {};
    // Read before `onLogout`, which resets the game's data. A battle scene is popped before the
    // login scene opens.
    const bool inBattle = Game.getScenceIdx() == SCENCE_ID::BATTLE;
    onLogout();
    if (inBattle) director().popScene();
    Game.openGameWithIdx(SCENCE_ID::LOGIN);
}

void LoginCom::onLogout(Task loggedOut) {
    // Comes first, so that anything the resets below set off already finds the player logged out.
    state_ = LoginState::Logout;
    // This logout is the one that was still to come: it must not tear down the login that follows.
    unschedule(returnToLogin_);
    // With `waitToLogout_` down, the next kick can start a return again.
    waitToLogout_ = allDataLoaded_ = mainSceneReady_ = false;
    // Drops a series still under way, so the old login's data requests end with it.
    series_.reset();
    Game.playerDB->clear();
    Game.playerCom->reset();
    Game.rcgCom->reset();
    Game.actCom->reset();
    Game.resetData();
    resetStep();
    sdk_util::isUsing() ? sdk_util::logout() : loggedOut();
    Game.logOut();
}
