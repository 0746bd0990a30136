/*
 * Tests the central Game object: the change of day, scenes and their callbacks, layers and masks,
 * keys, result codes, conditions and errors thrown in callbacks. The fixture adds two helpers, one
 * that counts events and one that sends the release of a key. Most tests gather what happened in a
 * counter, a string or the list of toasts and compare it at the end, so that a call too many is
 * noticed as well as one missing.
 */
#include "support/GameTest.h"

#include "config/MsgConfig.h"
#include "config/Settings.h"
#include "data/GameCom.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Platform.h"
#include "lib/TimeEx.h"
#include "protocol/item.h"
#include "protocol/limits.h"
#include "types/ShellEvents.h"
#include "ui/common/UIManager.h"
#include "ui/role/CurrencyDB.h"
#include "ui/tool/ToolDB.h"

namespace {

using testing::ElementsAre;

class Popup : public UIer {};

class GameClassTest : public GameTest {
protected:
    void count(std::string_view event, int& counter) {
        eventDispatcher().addListener(event, {this, [&counter] { ++counter; }});
    }
    void release(Key key, bool keypad = false) {
        // Only the release is sent, without a press before it, because the shortcuts act on the
        // release.
        inputDispatcher().key({.key = key, .pressed = false, .keypad = keypad});
    }
};

TEST_F(GameClassTest, OnlyACrossingFromHour23ToHour0ChangesTheDay) {
    int dawns = 0;
    count(GlobalEvent::ON_BEFORE_DAWN, dawns);
    // Sets the clock and runs a frame of no length, so that the game sees the new hour while no
    // further time passes.
    const auto jumpTo = [&](const char* time) {
        TimeUtil.setCurTimeStamp(double(*TimeUtil.dateToTimestamp(time)));
        step(0);
        return dawns;
    };
    EXPECT_EQ(jumpTo("2025/3/12 23:59:59"), 0);
    // The event does not come with the crossing itself. The count is still 0 here and reaches 1
    // within the next ten seconds.
    EXPECT_EQ(jumpTo("2025/3/13 0:00:01"), 0);
    wait(10);
    EXPECT_EQ(dawns, 1);
    EXPECT_EQ(jumpTo("2025/3/13 22:00:00"), 1);
    // Midnight lies between these two times, but the hours seen are 22 and 1, not 23 and 0, so the
    // count stays at 1.
    EXPECT_EQ(jumpTo("2025/3/14 1:00:00"), 1);
}

TEST_F(GameClassTest, SceneCallbacksRunAtOnceInTheirSceneAndAtItsNextEntry) {
    std::string ran;
    eventDispatcher().addListener(GlobalEvent::CHANGE_SCENE_EVENT, {this, [&] { ran += "changed "; }});
    // PLATEFORM is the current scene, so this runs while it is being added. The callback for LOGO
    // waits until that scene is entered.
    Game.addSceneCallBackFunc(SCENCE_ID::PLATEFORM, {this, [&] { ran += "main "; }});
    Game.addSceneCallBackFunc(SCENCE_ID::LOGO, {this, [&] { ran += "logo "; }});
    Game.openGameWithIdx(SCENCE_ID::LOGO, {this, [] { Game.addLayer(make<Popup>()); }});
    step();
    EXPECT_TRUE(Game.uiManager->isOpen<Popup>());
    Game.setScenceIdx(SCENCE_ID::PLATEFORM);
    // Setting the scene that is already current adds no second "main ". Neither of these calls
    // adds a "changed ", which came from openGameWithIdx().
    Game.setScenceIdx(SCENCE_ID::PLATEFORM);
    EXPECT_EQ(ran, "main logo changed main ");
}

TEST_F(GameClassTest, LayersGoIntoTheSceneObjectButTheConnectionDialogStandsAboveIt) {
    director().setFrameSize({640, 1136});  // its figures are the phone's
    Node& sceneObject = stage().emplace<Node>();
    // From here on ordinary layers become children of this node instead of the stage.
    Game.setNowScenceObj(sceneObject);
    std::vector<Node*> announced;
    eventDispatcher().addListener(
        GlobalEvent::VIEW_OPEN_EVENT,
        {this, [&](const Event& event) { announced.push_back(event.data.as<ViewOpenEvent>().addr); }});
    const auto dialog = make<Node>();
    // This order value places the dialog on the stage itself, at the middle of the 640 by 1136
    // screen: 320, 568.
    Game.addLayer(dialog, UIZorder::NetCloseTips, true);
    // Masks are not counted: two requests give one child and one announcement, and a single
    // removeMask() takes it away.
    for (int i = 0; i < 2; ++i) Game.addMask();

    EXPECT_EQ(dialog->getParent(), &stage());
    EXPECT_EQ(dialog->getPosition(), Vec2(320, 568));
    ASSERT_EQ(sceneObject.getChildren().size(), 1u);
    EXPECT_THAT(announced, ElementsAre(dialog.get(), sceneObject.getChildren()[0].get()));
    Game.removeMask();
    EXPECT_TRUE(sceneObject.getChildren().empty());
}

TEST_F(GameClassTest, BackClosesTheTopViewAndExitsOnlyOnAndroid) {
    Game.addLayer(make<Popup>());
    // While the area editor is in use, Back must leave the open view alone.
    settings().DebugCfg.USE_DUP_AREA_EDITOR = true;
    release(Key::Back);
    EXPECT_TRUE(Game.uiManager->isOpen<Popup>());
    settings().DebugCfg.USE_DUP_AREA_EDITOR = false;
    release(Key::Back);
    EXPECT_FALSE(Game.uiManager->isOpen<Popup>());
    // Closing a view uses up the key, so the same release does not end the game too.
    EXPECT_FALSE(director().hasEnded());

    int farewells = 0;
    count(GlobalEvent::CMD_DESTROY_EVENT, farewells);
    platform().setTarget(Platform::Target::Android);
    // No view is open now and the target is Android, so Back ends the game, after one farewell
    // event.
    release(Key::Back);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_EQ(farewells, 1);
}

TEST_F(GameClassTest, DeveloperKeysOpenOneConsoleAndReloadOnlyInDebugBuilds) {
    // The main Enter key does nothing here. The console belongs to the one on the keypad.
    release(Key::Enter);
    EXPECT_FALSE(Game.uiManager->isOpen("GmInputUI"));
    release(Key::Enter, true);
    const UIer* console = Game.uiManager->getLayer("GmInputUI");
    ASSERT_TRUE(console);
    Game.openGMView();
    // Comparing addresses shows that the second opening kept the same console and did not replace
    // it.
    EXPECT_EQ(Game.uiManager->getLayer("GmInputUI"), console);

    // Released before the debug level is raised, F2 does nothing, so the two releases give one
    // toast.
    release(Key::F2);
    setDebugLevel(1);
    release(Key::F2);
    EXPECT_THAT(toasts(), ElementsAre("重读语言包成功！！！"));
}

TEST_F(GameClassTest, AResultCodeIsShownAsItsRowSays) {
    // The event column chooses the way of showing: 1 a toast, 0 a line in the log, -1 nothing, 2 a
    // dialog.
    MsgConfig.substitute(R"({"id": 1, "event": 1, "text": "提示"}
{"id": 2, "event": 0, "text": "只记录"}
{"id": 3, "event": -1, "text": "沉默"}
{"id": 4, "event": 2, "text": "弹窗"}
{"id": 101, "event": 1, "text": "元宝不足"})");
    // Code 99 has no row in the table, and it must pass without a toast.
    for (const int code : {1, 2, 3, 99}) Game.tipError(code);
    EXPECT_THAT(toasts(), ElementsAre("提示"));
    EXPECT_TRUE(logged("errCode =2 Tips = 只记录"));
    EXPECT_FALSE(logged("沉默"));
    EXPECT_FALSE(Game.uiManager->isOpen("ModalDialog"));

    Game.tipError(4);
    EXPECT_TRUE(Game.uiManager->isOpen("ModalDialog"));
    Game.tipError(101);
    EXPECT_FALSE(logged("元宝不足"));
}

TEST_F(GameClassTest, ConditionsStopAtTheFirstThatIsUnmet) {
    // A need of 0 is met even by an empty bag, while the total level of 5 is not reached.
    const AttrTriple met = AttrTriple::item(10001, 0), unmet{E_ROLE_ATTR_TYPE::ATTENDANT_ALL_LVL, 0, 5};
    EXPECT_TRUE(Game.checkConditionList({}));
    // The third condition stands behind the unmet one, and the result has to name the second.
    EXPECT_EQ(Game.checkConditionList({met, unmet, met.withNum(1)}).unmet, unmet);
    EXPECT_FALSE(Game.checkEnough(E_ROLE_ATTR_TYPE::EQUIP, 1, 0));

    int runs = 0;
    const Task run{this, [&] { ++runs; }};
    EXPECT_FALSE(Game.checkEnoughAndTips({unmet}, run));
    EXPECT_FALSE(Game.checkEnoughAndTips({met, unmet, met.withNum(1)}, run, "侍从等级不足"));
    EXPECT_THAT(toasts(), ElementsAre("侍从等级不足"));
    EXPECT_TRUE(Game.checkEnoughAndTips({met}, run));
    EXPECT_TRUE(Game.checkSatisfyOne({unmet, met}, run));
    // The task ran for the two calls that succeeded and for neither of the two refused ones.
    EXPECT_EQ(runs, 2);
}

TEST_F(GameClassTest, WhatANeedLacksOfWhatTheServerSaysIsHeldStaysInRange) {
    constexpr int kItem = 10001;
    const struct {
        int64_t held, lack;
    } cases[] = {{0, 5}, {3, 2}, {5, 0}, {INT64_MAX, 0}, {INT64_MIN, INT64_MAX}, {-1, 6}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.held);
        EXPECT_EQ(lackOf(5, each.held), each.lack);
        // The same amounts go in as an item and as a currency, so that both ways through getLack()
        // are held to the figures of lackOf().
        Game.toolDB->onProtocol(s2c_item_list{.item_list = {{.id = 1, .tid = kItem, .num = each.held}}});
        EXPECT_EQ(Game.getLack(AttrTriple::item(kItem, 5)), each.lack);
        Game.currencyDB->updateCurrency(E_CURRENCY_ATTR::SILVER, each.held);
        EXPECT_EQ(Game.getLack({E_CURRENCY_ATTR::SILVER, 5}), each.lack);
    }
    EXPECT_EQ(lackOf(INT64_MAX, -1), INT64_MAX);
    EXPECT_EQ(lackOf(INT64_MIN, 0), 0);
}

TEST_F(GameClassTest, ACallbackThatThrowsShowsTheErrorViewOnTheDesktopAndPlayGoesOn) {
    for (const bool shown : {false, true}) {
        settings().SHOW_ERROR_IN_SCRN = shown;
        // The call returns although its body throws. The error is noted in both rounds, and the
        // setting decides only whether the view opens.
        Task(this, [] { fail("broken"); })();
        wait(0.1);
        EXPECT_THAT(takeErrors(), ElementsAre("broken"));
        EXPECT_EQ(Game.uiManager->isOpen("ErrorView"), shown);
    }
}

}  // namespace
