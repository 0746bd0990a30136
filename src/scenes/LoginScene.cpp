/*
 * Leaves the opening of the login screen to `loginCom`.
 */
#include "scenes/LoginScene.h"

#include "Game.h"
#include "data/LoginCom.h"

void LoginScene::onCreate() {
    Game.loginCom->openLoginFront();
    printRelease("onCreate: login scene");
}
