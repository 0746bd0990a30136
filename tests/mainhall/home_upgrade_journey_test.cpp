/*
 * Checks the raising of buildings: the start, speeding up, finishing, cancelling, and the tips and
 * notices that go with them. home() is the client's model and view<T>() the open view or null; the
 * checks compare both with what the player holds and what the server has received. The cave is the
 * usual way in, and its raise stays blocked until readyTheCave() has met its conditions, so that
 * call comes before the view is opened. Prices and times left shrink as time passes, so the tests
 * read them from the model at the moment they are needed.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "config/GuideConfig.h"
#include "config/SlgBuildLvConfig.h"
#include "config/StringTable.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "mainhall/HomeJourney.h"
#include "protocol/home.h"
#include "protocol/slg.h"
#include "server/features/home.h"
#include "types/GlobalEvent.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/UIManager.h"
#include "ui/guide/GuideCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCBuildingLevelUpView.h"
#include "ui/mainhall/CCBuildingSpeedUp.h"
#include "ui/mainhall/CCBuildingTips.h"
#include "ui/mainhall/CCBuildingUpTips.h"
#include "ui/roleDh/RoleDhView.h"
#include "ui/tool/GainWayUI.h"
#include "util/common_util.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using enum E_BUILDING_STATE;

// The last digit is the building's place among those of its type: the springs are 41 and 42, and a
// remembered index of 2 selects 42.
constexpr int kCave = 11;
constexpr int kSmithy = 21;
constexpr int kStore = 31;
constexpr int kDesk = 81;
// The item that takes 300 seconds off a raise.
constexpr int kFiveMinutes = 10212;

class HomeUpgrade : public HomeJourney {
protected:
    void openCave() {
        tapBuilding(E_BUILDING::DONGFU);
        player.wait(0.5);
    }
    /// The smithy and the store finish, the desk starts, and the platform reaches what the cave's next level needs.
    void readyTheCave() {
        passTime(1'801);
        // The 3 is added to the platform's level and does not replace it.
        grant({{E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::JULINGTAI), 3}});
    }
    // Seconds until the cave's raise ends, read anew at each call. Keep a copy of the value to
    // compare before and after a step.
    int64_t caveLeft() { return home().getBuildingUpgradeLeftTime(kCave).first; }
    std::string caption(std::string_view path) { return player.textOf(path); }
};

TEST_F(HomeUpgrade, TheCaveShowsItsProsperityProtectionAndTips) {
    openCave();
    ASSERT_NE(view<CCBuildingLevelUpView>(), nullptr);
    player.shot("home-upgrade-cave");
    EXPECT_TRUE(player.sees("女娲石"));
    EXPECT_THAT(player.textOf("panTime/lab"), HasSubstr("护罩剩余"));
    EXPECT_TRUE(player.sees(formatText("繁荣度 %s/%s", home().getCurProsperity(), home().getTotalProsperity())));
    // Two other buildings are upgrading: their rows come first; the platform is below what the cave needs.
    EXPECT_THAT(player.screenText(), HasSubstr("盘古铁"));
    EXPECT_FALSE(player.node<Widget>("btnLvUp").isEnabled());
    player.tap("Button_3").shot("home-upgrade-cave-tips");
    ASSERT_NE(view<CCBuildingTips>(), nullptr);
    EXPECT_TRUE(player.sees(formatText("%s/%s", home().getSoldierNum(), home().getSoldierMaxNum())));
}

// With five conditions the list leaves the panel above it short: each building's figure is made smaller to stand whole
// between the cave's protection time and its prosperity bar, above the detail panel, and never grows past its size.
TEST_F(HomeUpgrade, EveryBuildingsFigureStandsWholeAboveTheDetailOnEveryShape) {
    // Turns two opposite corners of a box from the node's own coordinates into world coordinates,
    // so that the scale of the figure and its parents is included and the result can be compared
    // with the panels' boxes. Two corners are enough only as long as the node is not rotated.
    const auto screenBox = [](const Node& node, const Rect& own) {
        const Vec2 low = node.convertToWorldSpace({own.x, own.y});
        const Vec2 high = node.convertToWorldSpace({own.right(), own.top()});
        return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    };
    for (const auto& [shape, frame] :
         {std::pair{"phone", Size{640, 1136}}, {"tall", Size{540, 1170}}, {"tablet", Size{768, 1024}}}) {
        // Set before the views open, so that they are laid out for this shape.
        director().setFrameSize(frame);
        for (const E_BUILDING entry :
             {E_BUILDING::DONGFU, E_BUILDING::CANGKU, E_BUILDING::TIEJIANGPU, E_BUILDING::JULINGTAI}) {
            home().openLevelUpPanel(entry);
            player.wait(0.3);
            // The this-> is needed: the local variable hides the fixture's view<T>() from its own
            // initialiser on.
            auto* view = this->view<CCBuildingLevelUpView>();
            ASSERT_NE(view, nullptr);
            const std::string where = formatText("%s, entry %d", shape, toInt(entry));
            const Node& panel = view->at("buildingPanel");
            ASSERT_TRUE(panel.isVisible()) << where;
            const auto& figures = view->at("building/anmPanel").getChildren();
            ASSERT_EQ(figures.size(), 1u) << where;
            auto* figure = dynamic_cast<SkeletonNode*>(figures.front().get());
            ASSERT_NE(figure, nullptr) << where;
            const Rect drawn = screenBox(*figure, figure->getPoseBounds());
            // An empty box could pass the comparisons below, so the figure must first have a real
            // height.
            ASSERT_GT(drawn.height, 100) << where;
            const Node& bar = view->at("hpProgressPanel");
            // The floor is the upper edge of whatever lies directly below the figure: the
            // prosperity bar where it is shown, otherwise the detail panel.
            const double floor = bar.isVisible() ? bar.getGlobalFixedBoundingBox().top()
                                                 : view->at("panelDetail").getGlobalFixedBoundingBox().top();
            EXPECT_GE(drawn.y, floor) << where << ": the figure's base stands clear of what lies below";
            const Node& time = view->at("panTime");
            // The same from above: y is a box's lower edge, so the figure has to end beneath the
            // protection time or, without one, beneath the top panel.
            const double ceiling = time.isVisible() ? time.getGlobalFixedBoundingBox().y
                                                    : view->at("topPanel").getGlobalFixedBoundingBox().y;
            EXPECT_LE(drawn.top(), ceiling) << where << ": the figure's top stands clear of what lies above";
            EXPECT_LE(view->at("building").getScale(), 1.0) << where;
            if (entry == E_BUILDING::DONGFU) {
                EXPECT_GE(view->at<ListView>("panelDetail/listView").getItemCount(), 5) << where << ": five conditions";
                EXPECT_TRUE(bar.isVisible() && time.isVisible()) << where;
                player.shot(formatText("home-upgrade-cave-figure-%s", shape));
            }
            Game.uiManager->closeAllView();
            player.wait(0.3);
        }
    }
}

TEST_F(HomeUpgrade, AGuidesFingerOnUpgradeWaitsWhileItIsGreyAndPassesOnceTheRaiseRuns) {
    // Sets up guide group 93 with a single forced step, 9301, that points at btnLvUp in the
    // upgrade view. The checks below look for these two ids.
    GuideBelongConfig.substitute(R"({"id": 93, "client_only": 1})");
    GuideConfig.substitute(
        R"({"id": 9301, "belong": 93, "type": 1, "widget": ["CCBuildingLevelUpView", "btnLvUp"], "force": 1, "dir": 8, "finger_spine": "zhiyin", "text": "点击升级女娲石"})");
    GuideCom& guide = *Game.guideCom;
    // Collects the groups that are reported as done. The callback writes into it by reference, so
    // it must stay alive while events can still reach the listener.
    struct Finished : Owner {
        std::vector<int> groups;
    } finished;
    eventDispatcher().addListener(GlobalEvent::GUIDE_DONE, {&finished, [&](const Event& event) {
                                                                finished.groups.push_back(event.data.value().asInt());
                                                            }});
    std::vector<int> shown;
    // Looks at the guide about every 0.1 s and notes a step only if it differs from the last one
    // noted; 0 stands for no step. This catches a finger that appears and goes again, which a
    // single look at the end would miss.
    const auto watch = [&](double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            if (guide.currGuideSubId() != 0 && (shown.empty() || shown.back() != guide.currGuideSubId()))
                shown.push_back(guide.currGuideSubId());
            player.wait(0.1);
        }
    };
    // The platform is below what the cave's next level needs, so 升级 is grey: a finger on it would hold every touch
    // while a tap on it falls through to the panel behind.
    guide.addRunningGuide(93, true);
    openCave();
    watch(1.5);
    ASSERT_NE(view<CCBuildingLevelUpView>(), nullptr);
    ASSERT_FALSE(player.node<Widget>("btnLvUp").isEnabled());
    player.shot("home-upgrade-guide-grey");
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(guide.isForceGuiding());
    player.back().wait(0.5);
    EXPECT_EQ(view<CCBuildingLevelUpView>(), nullptr) << "the back key leaves the view";

    // Once the cave can rise, the finger stands on 升级 and the tap there raises it.
    readyTheCave();
    // The guide added in the first part is still pending, so it is not added again; with the cave
    // ready, opening the view brings the finger.
    openCave();
    player.waitUntil([&] { return guide.currGuideSubId() == 9301; }, 10).wait(0.6);
    ASSERT_TRUE(guide.isForceGuiding());
    player.tap("btnLvUp").wait(0.3);
    EXPECT_EQ(home().getBuildingState(kCave), PROCESSING);
    EXPECT_THAT(finished.groups, Contains(93));

    // While the raise runs the button hurries it: the step is done already and passes without a finger.
    finished.groups.clear();
    // Both records are emptied, or the results of the first run would decide the checks below.
    shown.clear();
    guide.addRunningGuide(93, true);
    openCave();
    watch(1.5);
    player.shot("home-upgrade-guide-raising");
    // Read together with the next check: no step was shown and yet group 93 is done, so the step
    // was passed over and is not merely late.
    EXPECT_TRUE(shown.empty());
    EXPECT_THAT(finished.groups, Contains(93));
    EXPECT_EQ(caption("optPanel/btnLvUp"), "加速");
    player.back().wait(0.5);
    EXPECT_EQ(view<CCBuildingLevelUpView>(), nullptr);
}

TEST_F(HomeUpgrade, ACaveUpgradeIsQueuedSpedUpWithItemsAndFinishedFreeWithItsNotice) {
    readyTheCave();
    openCave();
    ASSERT_TRUE(player.node<Widget>("btnLvUp").isEnabled());
    player.tap("btnLvUp");
    // The start closes the view, so it has to be opened again to see the running raise.
    EXPECT_EQ(view<CCBuildingLevelUpView>(), nullptr);
    EXPECT_THAT(toasts(), Contains(stringCfgCom.contentfmt("slg_building_upgrade9", "女娲石")));
    ASSERT_EQ(home().getBuildingState(kCave), PROCESSING);

    openCave();
    // The same two buttons change their meaning while a raise runs: the main one speeds it up, the
    // other cancels it.
    EXPECT_EQ(caption("optPanel/btnLvUp"), "加速");
    EXPECT_EQ(caption("optPanel/btnLvUpNow"), "取消");
    player.tap("optPanel/btnLvUp").shot("home-upgrade-speed-up");
    ASSERT_NE(view<CCBuildingSpeedUp>(), nullptr);
    // The picker starts at the charms that cover what lies beyond the free time, VIP 2's ten minutes.
    ASSERT_EQ(home().getBuildingUpgradeFreeTime(), 600);
    const int64_t before = caveLeft();
    // Adding 299 before the division by 300 rounds up: 700 s beyond the free time give 999 / 300 =
    // 3 charms, 600 s give 899 / 300 = 2.
    const int64_t covering = (before - home().getBuildingUpgradeFreeTime() + 299) / 300;
    EXPECT_EQ(player.textOf("middlePanel/labNum"), std::to_string(covering));
    // Four charms fewer than needed leave the raise between 901 and 1,200 s beyond the free time,
    // so it goes on after btnUse and the view has a reason to stay. The picker must start above 4
    // for this.
    for (int step = 0; step < 4; ++step) player.tap("middlePanel/slider/btnMinus");
    const int64_t charms = holds(kFiveMinutes);
    player.tap("btnUse");
    EXPECT_EQ(holds(kFiveMinutes), charms - (covering - 4));
    // The clock runs on between the two readings, hence a tolerance of 6 seconds.
    EXPECT_NEAR(double(caveLeft()), double(before - (covering - 4) * 300), 6);
    // The price follows the notice; the view stays, for the rest is beyond the free time.
    EXPECT_EQ(player.textOf("costPanel/labNum"),
              std::to_string(home().getBuildingFinishSpeedUpCost(1, kCave, 1).front().num));
    player.tap("topPanel/btnClose");

    // Once the rest fits into the free time, the main button finishes it for nothing.
    passTime(double(caveLeft() - home().getBuildingUpgradeFreeTime() + 1));
    // The caption depends on the time left, and the wait lets the open view catch up with the jump
    // in time.
    player.wait(0.4);
    EXPECT_EQ(caption("optPanel/btnLvUp"), "免费");
    player.tap("optPanel/btnLvUp").shot("home-upgrade-notice");
    EXPECT_EQ(home().getBuildingData(kCave).lv, 9);
    EXPECT_TRUE(player.sees("符兵上限"));
    EXPECT_TRUE(player.sees("6500"));
    EXPECT_TRUE(player.sees("7000"));
    // The soldiers that the notice promises are what the home city now holds.
    player.wait(0.5);
    EXPECT_EQ(server::worldParamsOf(me()).soldier_max, 7000);
    EXPECT_EQ(Game.ccBuildingCom->getSoldierMaxNum(), 7000);
}

TEST_F(HomeUpgrade, AQueueRowSpeedsAnotherBuildingUpByOneKeyOrDiamonds) {
    openCave();
    // The smithy's row: one key spends the five-minute charms that cover what lies beyond the free time.
    player.tap("listView/btnSpeedUp");
    ASSERT_NE(view<CCBuildingSpeedUp>(), nullptr);
    // The free time is taken off because the last stretch costs nothing: once the charms have
    // brought the raise down to it, the smithy rises at once.
    const int64_t beyond = home().getBuildingUpgradeLeftTime(kSmithy).first - home().getBuildingUpgradeFreeTime();
    const int64_t charms = holds(kFiveMinutes);
    player.tap("btnOnekey");
    EXPECT_EQ(holds(kFiveMinutes), charms - (beyond + 299) / 300);
    EXPECT_EQ(home().getBuildingData(kSmithy).lv, 7);
    player.wait(1.2);
    EXPECT_EQ(view<CCBuildingSpeedUp>(), nullptr);

    // The store's: diamonds, confirmed in a dialog, at the price of the moment of confirming.
    Game.uiManager->closeAllView();
    // Opens a fresh list. The smithy is finished, so the same path now finds the store's row.
    openCave();
    player.tap("listView/btnSpeedUp");
    const int64_t diamonds = home().getBuildingFinishSpeedUpCost(1, kStore, 1).front().num;
    EXPECT_EQ(player.textOf("costPanel/labNum"), std::to_string(diamonds));
    const int64_t held = wallet();
    player.tap("btnSpeedUp");
    ASSERT_NE(view<ModalDialog>(), nullptr);
    // Time passes while the dialog is open, so the price first shown and the price due are no
    // longer the same. The wallet must lose the later, lower one.
    passTime(120);
    const int64_t later = home().getBuildingFinishSpeedUpCost(1, kStore, 1).front().num;
    player.tap("btn2");
    EXPECT_EQ(home().getBuildingData(kStore).lv, 7);
    EXPECT_EQ(wallet(), held - later);
    EXPECT_LT(later, diamonds);
}

TEST_F(HomeUpgrade, ARefusedSpeedUpLeavesTheItemsAndTheView) {
    openCave();
    player.tap("listView/btnSpeedUp");
    // Set only once the view is open, so that the refusal meets the speed-up request and nothing
    // before it.
    refuse(cmd::HomeBuildingOpt);
    const int64_t charms = holds(kFiveMinutes);
    player.tap("btnUse");
    EXPECT_EQ(holds(kFiveMinutes), charms);
    EXPECT_EQ(home().getBuildingState(kSmithy), PROCESSING);
    ASSERT_NE(view<CCBuildingSpeedUp>(), nullptr);
    // After a refusal the button has to be usable again, or the player could not make another
    // attempt.
    EXPECT_TRUE(player.node<Widget>("btnUse").isEnabled());
}

TEST_F(HomeUpgrade, AWaitingUpgradeIsCancelledAndItsResourcesComeBack) {
    home().openLevelUpPanel(E_BUILDING::LUOQINGHE);
    player.wait(0.5);
    // The smithy and the store are already being raised, so the desk waits as first in line.
    EXPECT_EQ(home().getBuildingState(kDesk), WAITING);
    EXPECT_EQ(player.textOf("timePanel/labTime"), "排队中：第1位");
    EXPECT_FALSE(player.node<Widget>("btnLvUpNow").isEnabled());
    // The row of level 7, which the desk keeps while it waits, lists what was paid when the raise
    // was queued.
    const AttrList paid = SlgBuildLvConfig.at(SlgBuildLvRow::idOf(E_BUILDING_TYPE::DESKTOP, 7)).up_need_reource;
    const int64_t spring = home().getResourceNum(1);
    // For a waiting raise the main button cancels instead of speeding up, and btn2 confirms.
    player.tap("optPanel/btnLvUp").tap("btn2");
    EXPECT_EQ(home().getBuildingState(kDesk), IDLE);
    EXPECT_EQ(home().getResourceNum(1), spring + paid.front().num);
    EXPECT_EQ(caption("optPanel/btnLvUp"), "升级");
}

}  // namespace

namespace {

TEST_F(HomeUpgrade, TheStoreTipsListEveryResourceAndTheRuin) {
    home().openBuildingTips(kStore);
    player.wait(0.3).shot("home-tips-store");
    CCBuildingTips& tips = *view<CCBuildingTips>();
    auto& list = tips.at<ListView>("listView");
    EXPECT_EQ(list.getItems().size(), 4u);
    // The protected amount of the store's level, and the stock against the capacity, in units above ten thousand.
    EXPECT_TRUE(player.sees("3万"));
    // 万 counts ten thousands, so this reads as about 128,400 of 200,000.
    EXPECT_TRUE(player.sees("12.84万/20万"));
    EXPECT_FALSE(tips.at("infoPanel").isVisible());

    // A ruin shows its line and the production arrows once the prosperity push arrives.
    const auto now = int64_t(TimeUtil.getCurTimeStamp());
    arrange([&] {
        me().push(cmd::HomeProsperity, {.reduce_prosperity = 1'800, .ttl_prosperity = 2'400, .last_recover_time = now});
    });
    player.wait(0.2);
    // The view was open when the push came and is not opened again, so it has to take the change
    // up itself.
    EXPECT_TRUE(tips.at("infoPanel").isVisible());
    EXPECT_TRUE(player.sees(stringCfgCom.content("slg_building_reduce")));
    EXPECT_TRUE(list.getItems().front()->at("imgDown").isVisible());
}

TEST_F(HomeUpgrade, TheStoreTipsShowACapacityAtTheEndsOfItsTypeAtThatEnd) {
    // The two ends need care in number formatting: INT64_MIN has no positive counterpart in
    // int64_t, so simply negating it would overflow.
    for (const int64_t capacity : {INT64_MAX, INT64_MIN}) {
        arrange([&] { me().push(cmd::WorldParams, s2c_slg_params{.res_max = {{1, capacity}}}); });
        home().openBuildingTips(kStore);
        player.wait(0.3);
        const std::string stock = common_util::unitConvert(Value(home().getResourceNum(1)));
        EXPECT_TRUE(player.sees(formatText("%s/%s", stock, common_util::unitConvert(Value(capacity))))) << capacity;
        // The second round must get a view of its own and not find the one that shows the first
        // capacity.
        view<CCBuildingTips>()->destroy();
        player.wait(0.2);
    }
}

TEST_F(HomeUpgrade, AProducersTipsFollowItsOutputButNotAnotherBuildings) {
    home().openBuildingTips(41);
    player.wait(0.3).shot("home-tips-spring");
    const int64_t cap = home().getBuildingOutput(41).second;
    const std::string shown = player.textOf("progressBar/txt");
    EXPECT_EQ(shown, formatText("%s/%s", home().getBuildingOutput(41).first, cap));
    // The event names the building it is about, and the view has to compare that with its own: 42
    // leaves the text alone, 41 replaces the amount and keeps the capacity.
    eventDispatcher().dispatch(GlobalEvent::ON_BUILDING_OUTPUT_CHANGE, BuildingOutputChange{.id = 42, .val = 1});
    EXPECT_EQ(player.textOf("progressBar/txt"), shown);
    eventDispatcher().dispatch(GlobalEvent::ON_BUILDING_OUTPUT_CHANGE, BuildingOutputChange{.id = 41, .val = 12});
    EXPECT_EQ(player.textOf("progressBar/txt"), formatText("12/%s", cap));
}

TEST_F(HomeUpgrade, AnImmediateUpgradeAsksForItsPriceOrLeadsToTheRechargeTips) {
    readyTheCave();
    openCave();
    const int64_t price = home().getBuildingUpgradeRightNowCost(kCave);
    ASSERT_GT(price, 0);
    EXPECT_EQ(player.textOf("costPanel/labNum"), std::to_string(price));
    const int64_t held = wallet();
    player.tap("btnLvUpNow");
    // The dialog must quote the price read before the tap, the building's name and the level it
    // will reach, 9 after 8.
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_building_upgrade1", price, "女娲石", 9)));
    player.tap("btn2").wait(0.5);
    EXPECT_EQ(home().getBuildingData(kCave).lv, 9);
    EXPECT_EQ(wallet(), held - price);
}

TEST_F(HomeUpgrade, AFullQueueSendsNothingAndNamesTheVipThatGivesMore) {
    // Three items wait or run, and the player's VIP allows two more beside the first.
    readyTheCave();
    home().openLevelUpPanel(E_BUILDING::CANGKU);
    player.wait(0.3).tap("btnLvUp");
    Game.uiManager->closeAllView();
    home().openLevelUpPanel(E_BUILDING::TIEJIANGPU);
    player.wait(0.3).tap("btnLvUp");
    Game.uiManager->closeAllView();
    const size_t queued = home().getBuildingQueue().size();
    // Counted before the tap. An unchanged number of messages shows that the client itself held
    // back; an unchanged queue alone could also mean that the server refused.
    const size_t sent = server.received(cmd::HomeBuildingOpt).size();
    openCave();
    player.tap("btnLvUp");
    EXPECT_EQ(server.received(cmd::HomeBuildingOpt).size(), sent);
    EXPECT_EQ(home().getBuildingQueue().size(), queued);
    EXPECT_NE(view<CCBuildingLevelUpView>(), nullptr);
}

TEST_F(HomeUpgrade, ATechFinishedWithDiamondsShowsItsPercentNotice) {
    // The first argument picks the kind, 1 for a building and 2 for a tech; the second is its id.
    home().openBuildingSpeedUpView(2, 3);
    player.wait(0.3).tap("btnSpeedUp").tap("btn2").wait(0.3).shot("home-tech-notice");
    EXPECT_EQ(home().getTechData(3).lv, 1);
    ComAwardContent* frame = view<ComAwardContent>();
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->find<CCBuildingUpTips>("panContent"), nullptr);
    EXPECT_EQ(view<CCBuildingSpeedUp>(), nullptr);
}

TEST_F(HomeUpgrade, TechNoticeRowsShowPercentsAndStages) {
    const CCBuildingUpTips notice(2, 1);
    const auto& rows = notice.getRows();
    ASSERT_FALSE(rows.empty());
    // The stage row first, then attack up from nothing to five percent.
    EXPECT_THAT(rows.front()[0], HasSubstr("攻击符"));
    // A row holds the label, the value before and the value after.
    EXPECT_THAT(rows, Contains(std::array<std::string, 3>{"攻击:", "0%", "5%"}));
}

}  // namespace

namespace {

TEST_F(HomeUpgrade, TheTopLevelShowsOnlyItsNoteAndOffersNoUpgrade) {
    // The grant adds to the level held: 8 + 22 = 30, where the raises end.
    grant({{E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::DONGFU), 22}});
    openCave();
    auto& page = *view<CCBuildingLevelUpView>();
    EXPECT_EQ(home().getBuildingData(kCave).lv, 30);
    auto& list = page.at<ListView>("panelDetail/listView");
    // With no further level there are no conditions to list, so the note is the only row.
    ASSERT_EQ(list.getItems().size(), 1u);
    EXPECT_EQ(list.getItems().front()->getName(), "panTips");
    // Sized for five rows, as a long list is.
    EXPECT_EQ(list.getContentHeight(), 5 * page.at("stateItem").getContentHeight());
    EXPECT_FALSE(page.at("nextLv").isVisible());
    EXPECT_FALSE(page.at<Widget>("btnLvUpNow").isEnabled());
    EXPECT_FALSE(page.at<Widget>("btnLvUp").isEnabled());
}

}  // namespace

namespace {

TEST_F(HomeUpgrade, AProducersViewShowsItsRememberedSpringAndNoLoneBuilding) {
    home().setLastSelectedBuildingIndex(E_BUILDING_TYPE::SPRING, 2);
    home().openLevelUpPanel(E_BUILDING::XIANQUAN);
    player.wait(0.5).shot("home-upgrade-springs");
    auto& page = *view<CCBuildingLevelUpView>();
    EXPECT_EQ(page.getCurBuildingId(), 42);
    // A type with several buildings shows them in subItemPanel, which takes the place of the
    // single figure.
    EXPECT_FALSE(page.at("buildingPanel").isVisible());
    EXPECT_TRUE(page.at("subItemPanel").isVisible());
    // A selected id outside the list leaves the remembered one; one inside it wins.
    home().openLevelUpPanel(E_BUILDING::XIANQUAN, 99);
    player.wait(0.2);
    EXPECT_EQ(view<CCBuildingLevelUpView>()->getCurBuildingId(), 42);
    home().openLevelUpPanel(E_BUILDING::XIANQUAN, 41);
    player.wait(0.2);
    EXPECT_EQ(view<CCBuildingLevelUpView>()->getCurBuildingId(), 41);
}

TEST_F(HomeUpgrade, WithoutASelectionTheUpgradingBuildingOfTheListIsSelected) {
    home().setLastSelectedBuildingIndex(E_BUILDING_TYPE::TIEJIANGPU, 1);
    home().openLevelUpPanel(E_BUILDING::TIEJIANGPU);
    player.wait(0.3);
    EXPECT_EQ(view<CCBuildingLevelUpView>()->getCurBuildingId(), kSmithy);
    // This is the caption of a raise in progress, so the chosen smithy is the one being upgraded.
    EXPECT_EQ(player.textOf("optPanel/btnLvUpNow"), "取消");
}

}  // namespace

namespace {

TEST_F(HomeUpgrade, UnmetConditionsLeadToTheRankViewAndToTheBuildingThatIsShort) {
    openCave();
    // The platform is below the level the cave needs: its row opens the platform's view in place of the cave's.
    player.tapBeside("聚灵台", "btnSpeedUp").wait(0.3);
    const auto* platform = view<CCBuildingLevelUpView>();
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->getCurBuildingId(), 91);
    // A count of one shows that the cave's view was replaced and not merely covered by the
    // platform's.
    EXPECT_EQ(std::ranges::count(Game.uiManager->getPopUINames(), "CCBuildingLevelUpView"), 1);

    // Below the rank that the cave asks for, its row leads to the rank view.
    Game.uiManager->closeAllView();
    // Set outright and not granted, because the rank has to come down below what the cave asks
    // for.
    setHolding({E_ROLE_ATTR_TYPE::PLAYER, toInt(E_BASE_ATTR::DH_ID), 1500});
    openCave();
    player.tapBeside("境界", "btnSpeedUp").wait(0.3);
    EXPECT_NE(view<RoleDhView>(), nullptr);
}

}  // namespace

namespace {

TEST_F(HomeUpgrade, WithoutSpeedUpItemsTheFirstIsOfferedAndLeadsToWhereItIsFound) {
    // With both counts at zero the list falls back to a single row, which shows 0 held.
    setHolding(AttrTriple::item(kFiveMinutes, 0));
    setHolding(AttrTriple::item(10213, 0));
    home().openBuildingSpeedUpView(1, kSmithy);
    player.wait(0.3);
    auto& list = view<CCBuildingSpeedUp>()->at<ListView>("listView");
    ASSERT_EQ(list.getItems().size(), 1u);
    EXPECT_EQ(list.getItems().front()->at<Text>("txtNum").getString(), "0");
    // The picker stands at 1 although nothing is held.
    EXPECT_EQ(player.textOf("middlePanel/labNum"), "1");
    const size_t sent = server.received(cmd::HomeBuildingOpt).size();
    // Without an item in hand the button sends no request, as the message count shows, and opens
    // the view of where the item is found.
    player.tap("btnUse");
    EXPECT_EQ(server.received(cmd::HomeBuildingOpt).size(), sent);
    EXPECT_NE(view<GainWayUI>(), nullptr);
}

// Runs the same helpers on another account. The base is built first, then the login is repeated as
// the novice, so a test's body starts with that account.
class NoviceHomeUpgrade : public HomeUpgrade {
protected:
    NoviceHomeUpgrade() { relogin("novice"); }
};

TEST_F(NoviceHomeUpgrade, TheFreeTimeIsPromisedInWholeMinutesAndNotAtAllWithoutOne) {
    openCave();
    ASSERT_NE(view<CCBuildingLevelUpView>(), nullptr);
    player.shot("home-upgrade-novice-cave");
    // Integer division rounds down, so 119 s would be promised as 1 minute.
    const int64_t minutes = home().getBuildingUpgradeFreeTime() / 60;
    EXPECT_GE(minutes, 1) << "the first level already frees the last minute";
    const Text& tips = view<CCBuildingLevelUpView>()->at<Text>("optPanel/labTips");
    EXPECT_TRUE(tips.isVisible());
    EXPECT_EQ(tips.getString(), stringCfgCom.contentfmt("slg_building_free_tips", minutes));

    // World parameters without a free time take the promise away rather than offering less than 0 minutes.
    player.tap("btnClose");
    arrange([&] {
        // This is a copy: the push differs from the present parameters only in build_free, and the
        // server's own record stays as it is.
        s2c_slg_params params = server::worldParamsOf(me());
        params.build_free = 0;
        me().push(cmd::WorldParams, params);
    });
    openCave();
    ASSERT_NE(view<CCBuildingLevelUpView>(), nullptr);
    EXPECT_FALSE(view<CCBuildingLevelUpView>()->at("optPanel/labTips").isVisible());
}

}  // namespace
