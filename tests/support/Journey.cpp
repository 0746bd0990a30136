/*
 * Brings the client to the main scene without the login screen. Booting prepares the game, points
 * it at the local server, lists that server as the only one and logs in with the remembered
 * account. `relogin` ends in the same `login`, which stores the account it is given, so a restart
 * returns to the one used last.
 */
#include "support/Journey.h"

#include "data/LoginCom.h"
#include "data/LoginDB.h"
#include "data/ServerListConfig.h"
#include "lib/ConnectHandler.h"
#include "types/HallBuildingType.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/HomeView.h"

Journey::Journey(const std::string& account, const ServerRules& extra) : OnlineTest(extra), account_(account) {
    // The base class was built without booting, so the game starts here; a constructor would not
    // reach a further override anyway, as the qualified name makes plain.
    Journey::boot();
}

void Journey::boot() {
    GameTest::boot();
    useLocalServer();
    Game.setScenceIdx(SCENCE_ID::LOGIN);
    ServerListConfig().update(
        {{.server_id = 1, .host_name = "127.0.0.1", .port = server.port(), .desc = "1区 青云问道"}});
    if (!account_.empty()) login(account_);
}

void Journey::login(const std::string& account) {
    account_ = account;
    Game.loginDB->setAccount(account);
    Game.connectHandler->setGameSvrIpPort("127.0.0.1", server.port());
    Game.initNetWork();
    waitForMainScene();
}

void Journey::relogin(const std::string& account) {
    Game.loginCom->onLogout();
    // A bare scene takes the login screen's place.
    director().replaceScene(make<Scene>());
    step();
    Game.setNowScenceObj(stage());
    Game.setScenceIdx(SCENCE_ID::LOGIN);
    login(account.empty() ? account_ : account);
}

void Journey::tapTheHomeCave() {
    player.waitUntil([] { return Game.uiManager->getLayer<HomeView>() != nullptr; });
    HomeView& home = *Game.uiManager->getLayer<HomeView>();
    home.moveToBuilding(int(E_BUILDING::MYSTERY));
    player.wait(1);
    const Rect cave = home.getBuilding(E_BUILDING::MYSTERY)->getContener().getGlobalFixedBoundingBox();
    player.tapAt({cave.right() - 14, cave.center().y});
}
