/*
 * Opens, closes and resumes the connection, and asks the player what to do when it breaks. The
 * prompt and the retry form a loop: `showNetCloseTips` asks, a yes leads to `tryToResume`, which
 * reconnects and calls `showNetCloseTips` again after a delay. The loop ends once the network is
 * no longer marked bad, a stop reason is set or the player goes back to the login.
 */
#include "GameState.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "data/LoginCom.h"
#include "lib/ConnectHandler.h"
#include "lib/NetCom.h"
#include "lib/NetworkManager.h"
#include "ui/common/ComTipUI.h"

namespace {

constexpr double kAskAgainDelay = 2;

void backToLogin() {
    Game.loginCom->doChangeToLoginScence();
}

// After a timeout the way leads through the login scene, with automatic login switched on. If the
// network has recovered while the prompt was open, neither branch applies and nothing happens.
void tryToResume() {
    if (netCom().getTimeoutFlag()) {
        settings().AUTO_LOGIN = true;
        backToLogin();
    } else if (Game.networkMgr->getNetBad()) {
        // Also starts the new attempt, since `noReconnect` is left false.
        Game.closeNetWork();
        Game.tinyCom->openLoadingView();
        // The delayed question hangs on the scene's node, so without a scene it is not asked
        // again.
        if (Node* scene = Game.getNowScenceObj())
            scene->doSthDelay({&Game, &GameClass::showNetCloseTips}, kAskAgainDelay);
    }
}

}  // namespace

void GameClass::initNetWork() {
    connectHandler->startSchedule();
    connectHandler->doConnect();
}

void GameClass::onGameFinishLogin() {
    connectHandler->loginToGameSvr();
}

void GameClass::logOut() {
    netCom().cleanLibNetWork(true);
    loginCom->setLoginState(LoginState::Logout);
    resetData();
    connectHandler->onLogout();
    // Comes last, so that listeners find the modules already cleared.
    dispatchCustomEvent(GlobalEvent::GAME_ON_LOGOUT_EVENT);
}

// Unlike `logOut`, this leaves the modules' data in place and sends no logout event, so play can
// go on after a reconnect.
void GameClass::closeNetWork(bool noReconnect) {
    loginCom->setLoginState(LoginState::Logout);
    connectHandler->reinitConnectEnv();
    netCom().cleanLibNetWork();
    connectHandler->clearTimeLimit();
    if (!noReconnect) connectHandler->doConnect();
}

void GameClass::reconnect(Task connected) {
    // Registered before connecting, so that a quick success cannot slip past it. If an attempt is
    // already running, no second one is started.
    if (connected) connectHandler->registerConnectOkCallBack(connected);
    connectHandler->reinitConnectEnv();
    if (!connectHandler->isDoingConnect()) connectHandler->doConnect();
}

bool GameClass::isGameNeedReconn() const {
    // Also true before the first scene opens, as the index then equals no scene.
    return getScenceIdx() != SCENCE_ID::LOGIN;
}

void GameClass::setLoginTime(double serverTime) {
    state_->loginTime = serverTime;
}

std::optional<double> GameClass::getLoginTime() const {
    return state_->loginTime;
}

void GameClass::setNetCloseReason(std::optional<GAME_NETCLOSE_REASON> reason) {
    state_->netCloseReason = reason;
}

std::optional<GAME_NETCLOSE_REASON> GameClass::getNetCloseReason() const {
    return state_->netCloseReason;
}

bool GameClass::checkStopReason() const {
    const auto reason = getNetCloseReason();
    // No reason at all does not stop a reconnect, nor do these two; every other reason does.
    return reason && reason != GAME_NETCLOSE_REASON::CLOSE_SVR && reason != GAME_NETCLOSE_REASON::CLOSE_CLI;
}

void GameClass::showNetCloseTips() {
    // Tested on each call, because the state may have changed during the delay of `tryToResume`.
    if (checkStopReason() || !networkMgr->getNetBad()) return;
    destroyNetBadUI();
    showConfirmTip({.sTip = "网络被断开，是否重新连接？",
                    .sBtnName1 = stringCfgCom.content("ensure"),
                    .sBtnName2 = stringCfgCom.content("cancel"),
                    .fCallBack1 = {this, [] { tryToResume(); }},
                    .fCallBack2 = {this, [] { backToLogin(); }}},
                   UIZorder::NetCloseTips);
    dispatchCustomEvent(GlobalEvent::ON_GAME_CLOSE_TIPS_SHOW);
}

void GameClass::destroyNetBadUI() {
    networkMgr->clearEnv();
}
