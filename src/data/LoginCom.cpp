#include "data/LoginCom.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "protocol/account.h"
#include "ui/common/ComTipUI.h"

GAME_MODULE(LoginCom)

namespace {

struct KickTip {
    KickReason reason;
    const char* textKey;
    GAME_NETCLOSE_REASON closeReason;
};

constexpr KickTip kKickTips[] = {
    {KickReason::Maintenance, "offline_tip_3", GAME_NETCLOSE_REASON::CLOSE_10007001},
    {KickReason::LoggedInElsewhere, "offline_tip_1", GAME_NETCLOSE_REASON::CLOSE_10007002},
    {KickReason::ByOperator, "offline_tip_2", GAME_NETCLOSE_REASON::CLOSE_10007003},
};

}  // namespace

LoginCom::LoginCom() {
    registerNetHandler(cmd::AccountLogout, &LoginCom::showKickedTips);
}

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

void LoginCom::setLoginState(LoginState /*state*/) {
    notYetBuilt("LoginCom::setLoginState");
}

void LoginCom::openLoginFront() {
    notYetBuiltOpener("LoginCom::openLoginFront");
}

void LoginCom::doChangeToLoginScence() {
    notYetBuilt("LoginCom::doChangeToLoginScence");
}

void LoginCom::setMainSceneReady() {
    notYetBuilt("LoginCom::setMainSceneReady");
}

bool LoginCom::isWaitToLogout() const {
    notYetBuilt("LoginCom::isWaitToLogout");
    return false;
}
