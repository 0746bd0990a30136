#include "data/LoginCom.h"

GAME_MODULE(LoginCom)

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
