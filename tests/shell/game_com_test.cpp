/*
 * Checks the shared interface helpers of Game.tinyCom (the loading wait, the stacked tips, the
 * purchase allowance and the darkening) and then the changes of place made by Game.transSceneCom.
 * Much of it depends on time, so expectations come in pairs just before and just after a limit.
 * The last test collects ready events and finished tasks in one list, which shows both their order
 * and which requests were dropped.
 */
#include "data/GameCom.h"

#include "config/StringTable.h"
#include "data/TransSceneCom.h"
#include "support/GameTest.h"
#include "ui/common/LoadingWait.h"
#include "ui/common/MsgTip.h"
#include "ui/common/UIManager.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

// An empty view, used only to see that a change of place closes what was open.
class Shop : public UIer {};

class GameComTest : public GameTest {
protected:
    // Lets the time pass first and then looks, so 0 asks about the present moment.
    bool isWaitingAfter(double seconds) {
        wait(seconds);
        return Game.tinyCom->isOpen<LoadingWait>();
    }
};

TEST_F(GameComTest, TheWaitLastsUntilEveryOpeningIsClosedOrFiveSecondsAfterTheLast) {
    GameCom& com = *Game.tinyCom;
    com.openLoadingView();
    com.openLoadingView();
    // Openings are counted: two openings and one closing leave one, and the wait stays until the
    // second closing.
    com.closeLoadingView();
    EXPECT_TRUE(isWaitingAfter(3));
    com.closeLoadingView();
    EXPECT_FALSE(isWaitingAfter(0.1));

    com.openLoadingView();
    wait(3);
    // This opening starts the five seconds anew. The wait is still there 4.9 seconds later, 7.9
    // after the first opening, and gone at 5.1.
    com.openLoadingView();
    EXPECT_TRUE(isWaitingAfter(4.9));
    EXPECT_FALSE(isWaitingAfter(0.2));

    com.openLoadingView();
    // Forbidding the wait also takes away the one already showing, and the opening that follows
    // does nothing.
    com.setCanShowLoading(false);
    com.openLoadingView();
    EXPECT_FALSE(isWaitingAfter(0.1));
    com.setCanShowLoading(true);
    // In the battle scene no wait appears, even though showing it is allowed again.
    Game.setScenceIdx(SCENCE_ID::BATTLE);
    com.openLoadingView();
    EXPECT_FALSE(isWaitingAfter(0));
}

TEST_F(GameComTest, AFourthTipWaitsForOneOfThreeToLeave) {
    director().setFrameSize({640, 1136});  // its figures are the phone's
    // Only the first tip has a short stay, so it is the one whose leaving lets the fourth in.
    for (const double stay : {0.6, -1.0, -1.0, -1.0}) Game.tinyCom->push({.content = "提示", .dur = stay});
    wait(0.5);
    EXPECT_EQ(Game.tinyCom->getTipsCount(), 3u);
    const Weak<UIer> first = Game.uiManager->getViews().front();
    wait(1);

    EXPECT_FALSE(first);
    const UIManager::Views& tips = Game.uiManager->getViews();
    ASSERT_EQ(tips.size(), 3u);
    const double height = tips[2]->at("panContent").getContentHeight();
    // The middle of the 1136 high screen is 568. The newest tip stands half a height above it, and
    // the oldest two heights higher, at 2.5.
    EXPECT_EQ(tips[2]->getPositionY(), 568 + height / 2);
    EXPECT_EQ(tips[0]->getPositionY(), 568 + 2.5 * height);
}

TEST_F(GameComTest, ASpentAllowanceSaysWhenNoLevelGivesMore) {
    std::pair<int, int> heard;
    EXPECT_TRUE(Game.tinyCom->openBuyTimesByVipPrvge(4, 2, 3, {this, [&](int all, int left) { heard = {all, left}; }}));
    EXPECT_EQ(heard, std::pair(5, 2));
    // A count of purchases that the server gives at the bottom of its type leaves as many as the type holds.
    EXPECT_TRUE(Game.tinyCom->openBuyTimesByVipPrvge(4, 2, std::numeric_limits<int>::min(),
                                                     {this, [&](int all, int left) { heard = {all, left}; }}));
    // 5 minus the lowest int is 2147483653, more than an int holds, so the number left is capped
    // at 2147483647.
    EXPECT_EQ(heard, std::pair(5, std::numeric_limits<int>::max()));

    // Both calls are refused, but only the second may show its text.
    EXPECT_FALSE(Game.tinyCom->openBuyTimesByVipPrvge(4, 2, 5, {}, {.tips = "还有更高的"}));
    EXPECT_FALSE(Game.tinyCom->openBuyTimesByVipPrvge(99, 1, 0, {}, {.tips = "到头了"}));
    EXPECT_THAT(toasts(), testing::AllOf(Contains("到头了"), testing::Not(Contains("还有更高的"))));
    Game.tinyCom->showVipBuyTimesTips({{0, 3}, {5, 3}});
    EXPECT_EQ(toasts().back(), stringCfgCom.content("buy_tips2"));
}

TEST_F(GameComTest, TheDarkeningRunsItsTaskHalfwayAndLeavesNothing) {
    bool ran = false;
    // The count of children shows afterwards whether the darkening has taken its own node away.
    const size_t before = stage().getChildren().size();
    Game.tinyCom->transition({this, [&] { ran = true; }});
    wait(0.4);
    EXPECT_FALSE(ran);
    wait(0.8);
    EXPECT_TRUE(ran);
    EXPECT_EQ(stage().getChildren().size(), before);
}

TEST_F(GameComTest, PlacesChangeAtOnceOrBehindCloudsThatDropOtherRequests) {
    TransSceneCom& places = *Game.transSceneCom;
    std::vector<std::string> heard;
    const auto hear = [&](const Event& event) { heard.push_back(event.data.value().text()); };
    eventDispatcher().addListener(GlobalEvent::ON_SCENE_VIEW_READY, {this, hear});
    const Task done{this, [&] { heard.push_back("done"); }};

    Game.addLayer(make<Shop>());
    // Of these three requests only the first runs the task: Home is already the current place the
    // second time, and the last name is unknown.
    for (const std::string_view place : {Place::Home, Place::Home, {"Nowhere"}}) places.transToScene(place, {}, done);
    EXPECT_THAT(heard, ElementsAre("done", "HomeView"));
    EXPECT_FALSE(Game.uiManager->isOpen<Shop>());

    // Mystery is not the current place, so leaving it changes nothing and Home stays open.
    places.leaveFromScene(Place::Mystery);
    places.transToScene(Place::WorldMap);
    // Made while the clouds for the world map are up, this request is dropped, and its task never
    // adds another "done".
    places.transToScene(Place::Mystery, {}, done);
    EXPECT_TRUE(Game.uiManager->isOpen(Place::Home));
    wait(8);
    EXPECT_FALSE(Game.uiManager->isOpen(Place::Home));

    places.transToScene(Place::Mystery);
    // The old place remains the current one until the clouds have done their work.
    EXPECT_EQ(places.getCurScemeName(), Place::WorldMap);
    wait(8);
    EXPECT_THAT(heard, ElementsAre("done", "HomeView", "CCslgMapUI", "CCMysteryScene"));
    places.leaveFromScene(Place::Mystery);
    EXPECT_EQ(places.getCurScemeName(), "");
}

}  // namespace
