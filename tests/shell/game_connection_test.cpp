/*
 * Runs the client against a server::Server living in the same process, reached over the loopback
 * address. The tests cover the dialog for a lost connection, how the reason for the closing
 * changes it, and the order in which a reply is handed out. The fixture overrides step(), so the
 * server advances along with the game's frames.
 */
#include "config/Settings.h"
#include "data/GameCom.h"
#include "data/LoginDB.h"
#include "lib/ConnectHandler.h"
#include "lib/NetCom.h"
#include "lib/NetworkManager.h"
#include "protocol/shell.h"
#include "server/Server.h"
#include "support/GameTest.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/LoadingWait.h"
#include "ui/common/UIManager.h"

namespace {

struct GameConnectionTest : GameTest {
    // The account and the address are in place before initNetWork() starts the connection, and the
    // wait gives it time to come up.
    void connect() {
        Game.loginDB->setAccount("demo");
        Game.connectHandler->setGameSvrIpPort("127.0.0.1", local.port());
        Game.initNetWork();
        wait(0.2);
    }
    void step(double dt = kFrame) override {
        // The server settles before the frame, so the client's frame meets a server that has dealt
        // with what came before.
        local.settle();
        GameTest::step(dt);
    }
    static ComTipUI* dialog() { return Game.uiManager->getLayer<ComTipUI>(); }

    server::Server local;
};

TEST_F(GameConnectionTest, ConfirmingWhileTheNetIsStillBadWaitsAndAsksAgain) {
    connect();
    // With nobody listening, confirming the dialog cannot bring the connection back.
    local.setListening(false);
    Game.networkMgr->setNetBad(true);
    Game.showNetCloseTips();
    ASSERT_TRUE(dialog());
    dialog()->onBtn1Clicked();
    // The new question falls between 1.9 and 2.1 seconds after confirming, and until then only the
    // wait is showing.
    wait(1.9);
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(Game.tinyCom->isOpen<LoadingWait>());
    wait(0.2);
    EXPECT_TRUE(dialog());
    EXPECT_FALSE(settings().AUTO_LOGIN);
}

TEST_F(GameConnectionTest, AKickSilencesTheDialogAndPastTheIdleLimitItLogsInAgain) {
    Game.showNetCloseTips();
    Game.networkMgr->setNetBad(true);
    // The net is bad here too, but this reason keeps the dialog away. With CLOSE_SVR below the
    // same call opens it.
    Game.setNetCloseReason(GAME_NETCLOSE_REASON::CLOSE_10007002);
    Game.showNetCloseTips();
    EXPECT_FALSE(dialog());

    Game.setNetCloseReason(GAME_NETCLOSE_REASON::CLOSE_SVR);
    Game.showNetCloseTips();
    ASSERT_TRUE(dialog());
    dialog()->onBtn1Clicked();
    EXPECT_TRUE(settings().AUTO_LOGIN);
}

// Stands for any view that listens to a message, and writes into the same string as the module's
// handlers.
struct Watcher : UIer {
    explicit Watcher(std::string& heard) {
        onNotify(cmd::SpecMsgHandle, [&heard](const s2c_spec_msg_handle&) { heard += "view "; });
    }
};

TEST_F(GameConnectionTest, AModulesHandlerHearsAReplyBeforeTheViewsAndTheRequestsCallback) {
    connect();
    std::string heard;
    Game.addLayer(make<Watcher>(heard));
    GameCom& module = *Game.tinyCom;
    const auto handler = [&] { heard += "handler "; };
    module.registerNetHandler(cmd::SpecMsgHandle, handler, false, true);
    module.request(cmd::SpecMsgHandle, {1}, [&](const s2c_spec_msg_handle&) { heard += "callback "; });
    // The same request is made twice before an answer, yet handler and view each hear one reply.
    // Both continuations then run in the order they were given.
    module.request(cmd::SpecMsgHandle, {1}, Task(this, [&] { heard += "task "; }));
    wait(0.1);
    EXPECT_EQ(heard, "handler view callback task ");

    heard.clear();
    // A null handler silences the module's part, while the views still hear each of the two
    // replies.
    module.registerNetHandler(cmd::SpecMsgHandle, nullptr, true, true);
    for (int i = 0; i < 2; ++i) module.send11070();
    wait(0.1);
    EXPECT_EQ(heard, "view view ");
    EXPECT_THAT(toasts(), testing::IsEmpty());
}

}  // namespace
