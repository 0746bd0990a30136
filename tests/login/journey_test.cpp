#include "support/Journey.h"

#include "data/LoginCom.h"
#include "data/TransSceneCom.h"
#include "protocol/home.h"
#include "protocol/story.h"
#include "server/features/attendant.h"
#include "server/http/operator.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/ComTipUI.h"
#include "ui/common/UIManager.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/roleDh/RoleDhCom.h"

namespace {

TEST_F(Journey, BeginsOnTheMainSceneAndCanLogInAgainRestartAndSkipADay) {
    EXPECT_EQ(Game.getScenceIdx(), SCENCE_ID::PLATEFORM);
    EXPECT_EQ(me().profile(), server::Profile::MidGame);
    EXPECT_EQ(Game.loginCom->getCurStep(), 4);

    relogin("novice");
    EXPECT_EQ(me().profile(), server::Profile::Novice);
    EXPECT_FALSE(server.player().isOnline());

    restart();
    const int64_t day = server.world().day();
    passDay();
    player.wait(10);
    EXPECT_EQ(me().account().day, day + 1);
    EXPECT_TRUE(server.player("novice").isOnline());
    EXPECT_EQ(server.received(cmd::AccountLogin).size(), 3u) << "the jump in time cost the connection";
    EXPECT_EQ(server.world().state<server::Analytics>().points["FinishLogin"], 3);
}

TEST_F(Journey, AfterALostConnectionTheSeriesRunsAgainInPlace) {
    const Node* scene = Game.getNowScenceObj();
    server.setListening(false);
    server.dropConnections();
    player.wait(1);
    server.setListening(true);
    player.wait(3);
    EXPECT_EQ(server.received(cmd::GetPlot).size(), 2u);
    EXPECT_EQ(Game.loginCom->getCurStep(), 8);
    EXPECT_TRUE(Game.loginCom->isLogined());
    EXPECT_EQ(Game.getNowScenceObj(), scene);
}

TEST_F(Journey, AKickLeadsBackToTheLoginScreenWithoutReconnecting) {
    server.kick(me(), KickReason::LoggedInElsewhere);
    player.wait(3);
    player.shot("kicked").tapText("确定");
    player.waitFor("道友请留名");
    EXPECT_EQ(server.received(cmd::AccountLogin).size(), 1u);
    EXPECT_EQ(Game.loginCom->getCurStep(), 0);
}

TEST_F(Journey, LeavingABattleForTheLoginScreenLeavesNoSceneBehind) {
    const Weak<Scene> main = director().getRunningScene();
    director().pushScene(make<Scene>());
    step();
    Game.setScenceIdx(SCENCE_ID::BATTLE);
    Game.loginCom->doChangeToLoginScence();
    player.waitFor("道友请留名").wait(0.1);
    EXPECT_FALSE(main);
}

/// A refused reconnection sends the player back to the login screen a moment later; a logout in that moment (the
/// settings' switch of account) has already done so, and the next login must not be torn down by the old one's.
TEST_F(Journey, ALogoutCancelsTheReturnToTheLoginScreenThatWasStillToCome) {
    Game.loginCom->doChangeToLoginScence();
    relogin("novice");
    player.wait(3);
    EXPECT_EQ(Game.getScenceIdx(), SCENCE_ID::PLATEFORM);
    EXPECT_TRUE(Game.loginCom->isMainSceneReady());
    EXPECT_TRUE(server.player("novice").isOnline());
}

/// Views that hold themselves open for a while, or until an animation ends, close at once when the player leaves.
TEST_F(Journey, ALogoutClosesTheViewsThatWouldStayOpenAWhile) {
    struct Case {
        std::string_view view;
        std::function<void()> open;
    };
    const std::vector<Case> cases{
        // The screen follows a rise: it compares the star reached with the one below it.
        {"UpgradeStarSuccUI",
         [this] {
             const int tid = Game.attendantDB->getAttendantsList().front().tid;
             arrange([&] {
                 server::attendantOf(me(), tid).star = 2;
                 server::pushAttendant(me(), tid);
             });
             Game.attendantCom->openUpgradeStarSuccUI(tid);
         }},
        {"CCRoleGetDhWorship", [] { Game.dhCom->openGethWorshipView(1); }},
        {"CCMysteryGetJade", [] { Game.mysteryLogicCom->openGetJadeUI(7, "一块温润的通灵玉"); }},
    };
    for (const Case& each : cases) {
        each.open();
        player.wait(0.1);
        const Weak<UIer> view = Game.uiManager->getLayer(each.view);
        ASSERT_TRUE(view) << each.view;
        // What a logout does first, before the scene goes.
        Game.resetData();
        EXPECT_TRUE(!view || !view->getParent()) << each.view << " is still on stage";
        relogin();
        EXPECT_FALSE(Game.uiManager->isOpen(each.view)) << each.view;
    }
}

TEST_F(Journey, APlayerWithoutAGenderGetsTheCreateRoleScene) {
    Game.playerDB->setGender(Gender::NotChosen);
    Game.loginCom->reqDataSeries();
    player.wait(1);
    EXPECT_EQ(Game.getScenceIdx(), SCENCE_ID::CREATEROLE);
}

TEST_F(Journey, TheIsleBehindTheOpeningIsDrawnOnlyWhileNoPlaceCoversTheScreen) {
    // A new account's main scene opens on the opening dungeon.
    relogin("isle-newcomer");
    player.waitUntil([] { return Game.transSceneCom->getCurScemeName() == Place::Mystery; }).wait(0.1);
    EXPECT_FALSE(player.finds("panIsle"));
    Game.transSceneCom->leaveFromScene(Place::Mystery);
    player.wait(0.1);
    EXPECT_TRUE(player.finds("panIsle"));
}

TEST_F(Journey, ABotPlaysBesideTheClient) {
    Bot rival(server);
    EXPECT_TRUE(rival.player().isOnline());
    refuse(cmd::GetPlot, ResultCode::TooFast);
    rival.ask(cmd::GetPlot, {0});
    EXPECT_EQ(rival.lastCode(), ResultCode::TooFast);
    rival.ask(cmd::HomeInfo, {0});
    EXPECT_EQ(rival.lastCode(), 0);

    const Bot again(server);
    EXPECT_EQ(rival.pushes(cmd::AccountLogout).at(0).reason, KickReason::LoggedInElsewhere);
}

}  // namespace
