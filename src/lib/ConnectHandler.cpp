#include "lib/ConnectHandler.h"

GAME_MODULE(ConnectHandler)

void ConnectHandler::startSchedule() {
    notYetBuilt("ConnectHandler::startSchedule");
}

void ConnectHandler::doConnect() {
    notYetBuilt("ConnectHandler::doConnect");
}

bool ConnectHandler::isDoingConnect() const {
    notYetBuilt("ConnectHandler::isDoingConnect");
    return false;
}

void ConnectHandler::registerConnectOkCallBack(Task /*connected*/) {
    notYetBuilt("ConnectHandler::registerConnectOkCallBack");
}

void ConnectHandler::reinitConnectEnv() {
    notYetBuilt("ConnectHandler::reinitConnectEnv");
}

void ConnectHandler::clearTimeLimit() {
    notYetBuilt("ConnectHandler::clearTimeLimit");
}

void ConnectHandler::loginToGameSvr(Task /*accepted*/) {
    notYetBuilt("ConnectHandler::loginToGameSvr");
}

void ConnectHandler::onLogout() {
    notYetBuilt("ConnectHandler::onLogout");
}
