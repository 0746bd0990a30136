/*
 * Drives the login screen from a cold start with taps and typed text, and checks both what the
 * player sees and which requests reach the server. Most tests first go to the start button through
 * the fixture, then make the server or the network misbehave, tap and look at the outcome. A test
 * that recovers ends by waiting for the main scene, which proves that the button still worked
 * after the failure.
 */
#include "config/Settings.h"
#include "data/LocalDB.h"
#include "data/LoginCom.h"
#include "data/LoginDB.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Network.h"
#include "engine/platform/Platform.h"
#include "engine/widget/LoadingBar.h"
#include "protocol/home.h"
#include "protocol/story.h"
#include "server/http/operator.h"
#include "support/ColdStart.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/login/LoginFront.h"

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace {

struct LoginScreen : ColdStart {
    // Hands out the world's own record by reference, so a test can change what the server offers
    // before the launch or in the middle of a run.
    server::OperatorChoices& choices() { return server.world().state<server::OperatorChoices>(); }
    void launchToStartButton() {
        launchToLoginScreen();
        player.tap("panel/btn");
    }
};

TEST_F(LoginScreen, LeadsFromTheLogoToTheMainScene) {
    launchToLoginScreen();
    EXPECT_EQ(player.textOf("pan1/tf"), "demo");
    // Both buttons of the account panel refuse an empty name with the same toast, hence the count
    // of two.
    player.shot("login-account").type("pan1/tf", "").tap("panel/btn").tap("panel/btnClose");
    EXPECT_EQ(std::ranges::count(toasts(), "请输入账号"), 2);
    EXPECT_FALSE(player.finds("btnLogin"));

    player.type("pan1/tf", "demo").tap("panel/btn").wait(3).shot("login-front");
    EXPECT_THAT(player.textOf("Panel_server"), HasSubstr("45区"));
    EXPECT_TRUE(player.sees("当前版本:19.01.10.1"));
    player.tap("btnNotice").wait(0.2).shot("login-notice").tap("pan/btnClose");

    // With the reply to GetPlot held back, the series is caught midway and the bar can be read at
    // a known 60 percent.
    delay(cmd::GetPlot, 1);
    player.tap("btnLogin", 1.2).shot("login-progress");
    EXPECT_EQ(player.node<LoadingBar>("panPb/lb").getPercent(), 60);
    EXPECT_FALSE(player.finds("btnLogin"));
    waitForMainScene();

    const Value request = server.received(cmd::AccountLogin).at(0);
    // The request is compared as a whole list, so a field that is added, missing or moved fails
    // the test even if its value is right.
    EXPECT_EQ(request,
              Value::list({kStartTime, "", "19.01.10.1", 0, "demo", "", "", "9999", "windows",
                           Game.loginDB->getDeviceId(), "5D5E76E7", "--", "", "9999", "00:00:00:00:00:00", ""}));
    const std::map<std::string, int64_t> points{{"GameStart", 1}, {"GameLogo", 1}, {"FinishLogin", 1}};
    EXPECT_EQ(server.world().state<server::Analytics>().points, points);
}

TEST_F(LoginScreen, PagesTheServersAndRemembersTheChoice) {
    choices().states[45] = SvrState::SVR_HOT;
    launchToStartButton();
    player.tap("Panel_server").shot("login-servers");
    // Pages hold twenty servers, the newest page first. With 45 servers the first page has just 41
    // to 45, which is why the list below ends at 41区.
    EXPECT_THAT(player.textOf("area_select"), testing::ContainsRegex("s041~s060.*s021~s040.*s001~s020"));
    EXPECT_THAT(player.textOf("server/one"), HasSubstr("推荐"));
    EXPECT_THAT(player.textOf("svrlist"),
                testing::MatchesRegex("45区 扶摇御风火爆44区.*42区 紫霄听涛维护41区 方寸问道火爆"));

    player.tapText("s001~s020").shot("login-servers-full");
    EXPECT_THAT(player.textOf("svrlist"), HasSubstr("13区"));
    settings().RELEASE_VERSION = true;
    // Going to another page and back has the list built again under the new setting; 13区, listed a
    // moment ago, is then left out.
    player.tapText("s021~s040").tapText("s001~s020");
    EXPECT_THAT(player.textOf("svrlist"), Not(HasSubstr("13区")));

    player.tapText("1区 青云问道");
    EXPECT_FALSE(player.finds("Panel_svr_list"));
    restart();
    player.waitFor("道友请留名").tap("panel/btn");
    EXPECT_THAT(player.textOf("Panel_server"), HasSubstr("1区 青云问道"));

    // No server has the id 99, so the stored choice gives way to 45, the newest one.
    Game.localDB->setIntForKey("svrId", 99);
    player.wait(0.6);
    EXPECT_EQ(Game.loginCom->getCurSvrId(), 45);
}

TEST_F(LoginScreen, AServerInMaintenanceShowsItsNoticeUntilARefreshOpensIt) {
    launchToStartButton();
    player.tap("Panel_server").tapText("42区").tap("btnLogin").shot("login-maintenance");
    EXPECT_THAT(toasts(), Contains("服务器正在维护，请稍后再来"));
    EXPECT_TRUE(player.sees("维护公告"));
    EXPECT_TRUE(server.received(cmd::AccountLogin).empty());

    // The client learns of the reopening from a later server list, so time has to pass before the
    // next tap can get through.
    choices().states.erase(42);
    player.tap("pan/btnClose").wait(20).tap("btnLogin");
    waitForMainScene();
}

TEST_F(LoginScreen, ALoginThatLeadsNowhereBringsTheStartButtonBack) {
    launchToStartButton();
    // Three failures follow one another: a refusal, a reply that comes too late and a damaged
    // reply. Each new tap on btnLogin also proves that the failure before it gave the button back.
    refuse(cmd::AccountLogin, LoginRefusal::Closed);
    player.tap("btnLogin");
    EXPECT_THAT(toasts(), Contains("服务器尚未开放"));

    // A reply held back for 600 is far beyond the client's patience, which ends within the 9
    // waited here.
    delay(cmd::AccountLogin, 600);
    player.tap("btnLogin").wait(9);
    EXPECT_THAT(toasts(), Contains("登录超时，请稍后再试"));

    server.mishaps.garble(cmd::HomeInfo);
    player.tap("btnLogin").wait(9).tap("btnLogin");
    waitForMainScene();
}

TEST_F(LoginScreen, ABanIsExplainedAndNeverRetried) {
    server.ban(server.player(), kStartTime + 3600, 7);
    launchToStartButton();
    player.tap("btnLogin").wait(3);
    EXPECT_EQ(Game.getNetCloseReason(), GAME_NETCLOSE_REASON::CLOSE_10001001);
    // The 3 waited after the tap leave room for a reconnection, which would show up here as a
    // second login request.
    EXPECT_EQ(server.received(cmd::AccountLogin).size(), 1u);
    EXPECT_TRUE(Game.uiManager->getLayer<ModalDialog>());
}

TEST_F(LoginScreen, WithoutANetworkNothingConnects) {
    launchToStartButton();
    network().simulateOffline(true);
    // The pause gives the client time to notice that the network has changed before the tap relies
    // on it; the same holds for the way back.
    player.wait(2.5).tap("btnLogin");
    EXPECT_THAT(toasts(), Contains("网络不可用，请检查网络后重试！"));
    network().simulateOffline(false);
    player.wait(2.5).tap("btnLogin");
    waitForMainScene();
}

TEST_F(LoginScreen, ReviewModeHasNoNoticeBoard) {
    choices().package_verify = 0;
    launchToStartButton();
    EXPECT_FALSE(player.finds("btnNotice"));
    // A hidden button is not enough: the call itself must open nothing either, since it can be
    // reached without the button.
    Game.loginCom->openNoticeView();
    EXPECT_FALSE(Game.loginCom->getNoticeView());
}

TEST_F(LoginScreen, AutoLoginSkipsTheAccountInputOnce) {
    launchToLoginScreen();
    logInAs("novice");
    settings().AUTO_LOGIN = true;
    Game.loginCom->doChangeToLoginScence();
    // The change of scene comes a little after the call. Without this step the wait for the main
    // scene could be met by the old one, which is still up.
    player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::LOGIN; });
    waitForMainScene();
    EXPECT_TRUE(server.player("novice").isOnline());
    // The setting is used up by one login, so the next visit to the login screen asks for an
    // account again.
    EXPECT_FALSE(settings().AUTO_LOGIN);
}

TEST_F(LoginScreen, AnSdkAnswerCountsOnlyWithAnAccount) {
    launchToStartButton();
    LoginCom& login = *Game.loginCom;
    std::string results;
    const LoginCom::SdkLoginResult note{this, [&](const std::string& result) { results += result + " "; }};
    // An answer with a token but no uid is reported as "error" and logs nobody in; the one below
    // has a uid and is reported as "login".
    login.onOpenSDKLogin(SDK_AGENT_CFG::AGENT_QEMSDK, R"({"token": "t"})", note);
    EXPECT_FALSE(login.isLogined());
    player.tap("pan_touchshowlogin").wait(1).tap("panel/btn");

    login.onOpenSDKLogin(SDK_AGENT_CFG::AGENT_QEMSDK, R"({"uid": 77, "token": "t", "timestamp": "5", "guid": "g"})",
                         note);
    EXPECT_EQ(results, "error login ");
    player.wait(0.6).tap("pan/btnClose").tap("btnLogin");
    const Value request = server.received(cmd::AccountLogin).at(0);
    // The answer's values change type on their way into the request: the timestamp "5" is sent as
    // the number 5 and the uid 77 as the text "77".
    EXPECT_EQ(Value::list({request[0], request[1], request[3], request[4], request[11]}),
              Value::list({5, "t", 1, "77", "g"}));
}

TEST_F(LoginScreen, APhoneThatComesBackWithoutALoginOffersToStartOver) {
    launchToStartButton();
    platform().setTarget(Platform::Target::Android);
    Game.dispatchCustomEvent(EngineEvent::EnterForeground);
    // The looks at 1.9 and 2.1 enclose the moment, about 2 after the return, when the panel
    // appears. Touches are off as it comes up and on again 0.2 later.
    player.wait(1.9);
    EXPECT_FALSE(player.finds("pan_touchshowlogin"));
    player.wait(0.2);
    EXPECT_TRUE(player.finds("pan_touchshowlogin"));
    EXPECT_FALSE(inputDispatcher().isTouchEnabled());
    player.wait(0.2);
    EXPECT_TRUE(inputDispatcher().isTouchEnabled());
    Game.dispatchCustomEvent(EngineEvent::EnterBackground);
    EXPECT_FALSE(player.finds("pan_touchshowlogin"));
}

TEST_F(LoginScreen, AServerThatIsDownCanBeTriedAgain) {
    launchToStartButton();
    server.setListening(false);
    player.tap("btnLogin").wait(9).shot("login-server-down");
    // The server has to listen again before the dialog's button is tapped, because that tap starts
    // the new attempt.
    server.setListening(true);
    player.tap("ComTipUI/btn1");
    waitForMainScene();
}

TEST_F(LoginScreen, FitsATallPhoneAndATablet) {
    launchToStartButton();
    // The two frames are far apart in shape, 2.17 times as high as wide against 1.33, and the
    // button must sit in the middle of both.
    for (const auto& [name, pixels] : {std::pair{"login-tall", Size{540, 1170}}, {"login-tablet", Size{768, 1024}}}) {
        director().setFrameSize(pixels);
        player.tap("Panel_server").tap("close_svrList").shot(name);
        EXPECT_NEAR(player.centerOf("btnLogin").x, display::cx(), 0.5);
    }
}

TEST_F(LoginScreen, TheMascotLooksInAndLeaves) {
    launchToStartButton();
    LoginFront& front = *Game.loginCom->getView<LoginFront>();
    Node& mascot = front.at("pan_qinghe");
    Vec2 previous;
    for (int move = 0; move < 4; ++move) {
        front.handleQinghe2();
        const Vec2 anchor = mascot.getPosition();
        // Each visit starts from another place than the one before. The first is compared with a
        // default Vec2, so it must not start at the origin.
        EXPECT_NE(std::exchange(previous, anchor), anchor);
        player.wait(2);
        // A visit either rises by about 200 or tilts by about 60 degrees, and the test accepts
        // both.
        EXPECT_TRUE(mascot.getPositionY() > anchor.y + 199 || std::abs(mascot.getRotation()) > 59);
        player.wait(2.1);
        // One sum covers both kinds of visit: with the rise undone and the rotation back at 0 it
        // equals anchor.y.
        EXPECT_NEAR(mascot.getPositionY() + mascot.getRotation(), anchor.y, 0.01);
    }
}

}  // namespace
