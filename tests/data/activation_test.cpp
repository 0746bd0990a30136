#include "config/GameSystemConfig.h"
#include "data/GameSystemCom.h"
#include "engine/platform/Files.h"
#include "lib/ConnectHandler.h"
#include "lib/NetCom.h"
#include "protocol/game_system.h"
#include "server/Server.h"
#include "support/GameTest.h"

namespace {

constexpr int kSpring = 9001;
constexpr int kSecondSpring = 9002;
constexpr int kBazaar = 9003;
const AttrTriple kJade{E_CURRENCY_ATTR::MYSTERY_JADE};

/// A new player who has asked for the opened functions, of which there are three more than usual.
struct Activation : GameTest {
    Activation() {
        GameSystemConfig.substitute(files().read(GameSystemConfig.file()).value() + R"(
{"id": 9001, "from_server": 2, "active_cost": [[1, 15, 2]]}
{"id": 9002, "from_server": 2, "pre_sys_id": 9001}
{"id": 9003, "from_server": 1, "condition": [[1, 15, 50]]})");
        logIn();
    }

    void logIn() {
        Game.connectHandler->setGameSvrIpPort("127.0.0.1", local.port());
        Game.connectHandler->doConnect();
        wait(0.1);
        netCom().send(cmd::AccountLogin, c2s_account_login{.account = "newcomer"});
        Game.gameSystemCom->reqSystemOpen();
        Game.gameSystemCom->reqBuildingOpen();
        wait(0.1);
    }
    void step(double dt = kFrame) override {
        local.settle();
        GameTest::step(dt);
    }
    bool activate(int systemId) {
        bool activated = false;
        Game.gameSystemCom->reqBuildingOpen(systemId, {this, [&] { activated = true; }});
        wait(0.1);
        return activated;
    }
    static bool isOpen(int systemId) { return Game.gameSystemCom->isOpenBySystemId(systemId); }
    server::Player& account() { return local.player("newcomer"); }

    server::Server local;
};

TEST_F(Activation, IsCheckedChargedOnceAndRemembered) {
    EXPECT_FALSE(activate(kSecondSpring) || activate(kBazaar) || activate(kSpring));
    EXPECT_FALSE(isOpen(kSecondSpring) || isOpen(kBazaar) || isOpen(kSpring));
    EXPECT_EQ(toasts().at(0), "尚未满足激活条件");

    account().grant({kJade.withNum(5)});
    EXPECT_TRUE(activate(kSpring) && isOpen(kSpring));
    EXPECT_FALSE(activate(kSpring));
    EXPECT_EQ(account().holds(kJade), 3);

    Game.closeNetWork(true);
    Game.resetData();
    EXPECT_FALSE(isOpen(kSpring));
    logIn();
    EXPECT_TRUE(isOpen(kSpring));
}

TEST_F(Activation, TheServerPushesWhatItOpensByItself) {
    account().grant({kJade.withNum(50)});
    wait(2);
    EXPECT_TRUE(isOpen(kBazaar));
}

}  // namespace
