/*
 * Plays the springs' plots through a scripted player, from collecting what they made to opening
 * locked ones with jade, and then the desk's menu, the soldier panel and the activation tips. An
 * activation runs in steps: a tap takes the jade off the shown counter, the jade flies, the
 * request goes to the server, and its answer unlocks the plot in the model and brings up the tips.
 * Tests therefore set the jade before the tap and stop at different points of that path: in
 * mid-flight, on closing the view, on a refusal or on a new login. One fixture uses the mid-game
 * account and its plot list, the other a beginner whose springs are still locked in the home
 * scene.
 */
#include <climits>

#include <gmock/gmock.h>

#include "Game.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "mainhall/HomeJourney.h"
#include "protocol/game_system.h"
#include "protocol/home.h"
#include "server/features/home.h"
#include "server/features/story.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/mainhall/CCBuildingActive.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCBuildingFishOpt.h"
#include "ui/mainhall/CCBuildingLevelUpView.h"
#include "ui/mainhall/CCBuildingPingZhang.h"
#include "ui/mainhall/CCFuBing.h"

namespace {

using testing::EndsWith;
using testing::HasSubstr;

constexpr int kJade = toInt(E_CURRENCY_ATTR::MYSTERY_JADE);
constexpr int kRankStory = 10073;

class HomeJade : public HomeJourney {
protected:
    void setJade(int64_t count) { setHolding({E_ROLE_ATTR_TYPE::ASSETS, kJade, count}); }
    int64_t jade() { return holds({E_ROLE_ATTR_TYPE::ASSETS, kJade}); }
    // Goes in through the home scene, as a player would. The reference holds only while the view
    // is open, so a test that closes the view has to call this again.
    CCBuildingLevelUpView& openSprings() {
        tapBuilding(E_BUILDING::XIANQUAN);
        player.wait(0.5);
        auto* upgrade = view<CCBuildingLevelUpView>();
        EXPECT_NE(upgrade, nullptr);
        return *upgrade;
    }
    // Positions run from 1 to 6, and a plot's building id is 40 plus its position: 43 is the third
    // plot.
    Node& entry(CCBuildingLevelUpView& upgrade, int position) { return *upgrade.getSubBuildingItem(position); }
    std::string title(CCBuildingLevelUpView& upgrade, int position) {
        return entry(upgrade, position).at<Text>("namePanel/title").getString();
    }
    // The tips are the content of the common award view, so they are looked for inside it; null
    // when no award view is open.
    CCBuildingActiveTips* activationTips() {
        ComAwardContent* frame = view<ComAwardContent>();
        return frame ? frame->find<CCBuildingActiveTips>("panContent") : nullptr;
    }
};

TEST_F(HomeJade, TheSpringsListSixNumberedPlotsAndOneIsCollected) {
    CCBuildingLevelUpView& upgrade = openSprings();
    player.shot("home-springs-plots");
    for (int position = 1; position <= 6; ++position) ASSERT_NE(upgrade.getSubBuildingItem(position), nullptr);
    EXPECT_THAT(title(upgrade, 1), EndsWith("Ⅰ"));
    // The spaces after the numeral are part of the title and count in the match: two here, three
    // after the third plot's numeral.
    EXPECT_THAT(title(upgrade, 2), EndsWith("Ⅱ  "));
    EXPECT_EQ(entry(upgrade, 2).at<Text>("namePanel/levelBg/labNum").getString(), "4");
    // The locked plots show a lock in place of their picture, and no level.
    EXPECT_TRUE(entry(upgrade, 3).at("panLocked").isVisible());
    EXPECT_FALSE(entry(upgrade, 3).at("namePanel/levelBg").isVisible());
    // A plot whose condition is unmet names it in place of its name.
    EXPECT_FALSE(entry(upgrade, 5).at("panJade").isVisible());

    Node& collect = entry(upgrade, 1).at("btnOpt");
    ASSERT_TRUE(collect.isVisible());
    const int64_t before = home().getResourceNum(toInt(E_BUILDING_SOURCE::SPRING));
    player.tap(collect);
    player.wait(0.5);
    EXPECT_GT(home().getResourceNum(toInt(E_BUILDING_SOURCE::SPRING)), before);
    // Not compared with zero, because the spring goes on making while the player waits.
    EXPECT_LT(home().getBuildingOutput(41).first, 5);
    // Another plot's entry is selected by a tap.
    player.tap(entry(upgrade, 2));
    EXPECT_EQ(upgrade.getBuildingIndex(), 2);
    EXPECT_TRUE(entry(upgrade, 2).at("imgSelect").isVisible());
    EXPECT_FALSE(entry(upgrade, 1).at("imgSelect").isVisible());

    // A plot's button shows the amount stored as it is, however large, and keeps it within the bubble.
    const int level = home().getBuildingData(41).lv;
    // The pair is what the plot has made so far and the most that it can hold.
    const int64_t cap = home().getBuildingOutput(41).second;
    for (const int64_t stored : {int64_t{12345}, cap}) {
        arrange([&] {
            // The store is dated at the server's present time, so that no earlier stretch of
            // production is added to the amount.
            me().push(
                cmd::HomeBuildings,
                {.building = {
                     {.id = 41, .lv = level, .resource_had = stored, .resource_time = int64_t(server.world().now())}}});
        });
        player.wait(0.5);
        const Text& amount = entry(upgrade, 1).at<Text>("btnOpt/labResNum");
        EXPECT_EQ(amount.getString(), std::to_string(std::min(stored, cap)));
        // The width is taken as drawn, with the text's scale: a text 120 wide at a scale of 0.5
        // needs 60.
        EXPECT_LE(amount.getContentWidth() * amount.getScaleX(), collect.getContentWidth());
    }
    player.shot("home-springs-plot-amount");
}

// The condition list of a spring is long, and the detail panel grows with it only as far as the prayer label under
// the plots allows, so that on every shape of screen each plot, its name or jade slots, and the panel's buttons can be
// seen and tapped.
TEST_F(HomeJade, EveryPlotStandsClearOfTheDetailPanelOnEveryShape) {
    setJade(5);
    // A newcomer's prayer, so that its label shows (its drops cover the springs in the scene, so the view is opened
    // from the model).
    arrange([&] { me().push(cmd::HomeNewerPray, {{{toInt(E_BUILDING_SOURCE::SPRING), 30}}}); });
    // The frames differ in proportion as well as in size: height over width is about 1.78, 2.17
    // and 1.33.
    for (const auto& [shape, frame] :
         {std::pair{"phone", Size{640, 1136}}, {"tall", Size{540, 1170}}, {"tablet", Size{768, 1024}}}) {
        // The frame is set before the panel opens, so that the view is laid out for the new shape.
        director().setFrameSize(frame);
        home().openLevelUpPanel(E_BUILDING::XIANQUAN);
        player.wait(0.5);
        ASSERT_NE(view<CCBuildingLevelUpView>(), nullptr) << shape;
        CCBuildingLevelUpView& upgrade = *view<CCBuildingLevelUpView>();
        player.shot(std::string("home-springs-rows-") + shape);
        ASSERT_TRUE(upgrade.at("labPray").isVisible()) << shape;
        // With fewer conditions the detail panel would be short, and the checks below would prove
        // little.
        ASSERT_GE(upgrade.at<ListView>("panelDetail/listView").getItems().size(), 3u) << shape;
        const Rect screen{0, 0, display::width(), display::height()};
        const auto onScreen = [&](const Rect& box) {
            return box.x >= screen.x && box.y >= screen.y && box.right() <= screen.right() && box.top() <= screen.top();
        };
        const Rect detail = upgrade.at("panelDetail").getGlobalFixedBoundingBox();
        // Asks the dispatcher what a touch at the node's centre would hit. The owner or something
        // inside it must answer, so a node that is in sight but covered by another touch target
        // fails.
        const auto reaches = [](const Node& node, const Node& owner) {
            const Node* target = inputDispatcher().findTouchTarget(node.getGlobalFixedBoundingBox().center());
            return target && (target == &owner || target->isDescendantOf(owner));
        };
        // The whole box has to be on the screen and share no area with the detail panel.
        const auto clear = [&](const Node& node) {
            const Rect box = node.getGlobalFixedBoundingBox();
            return onScreen(box) && detail.intersection(box).isEmpty();
        };
        EXPECT_TRUE(clear(upgrade.at("labPray"))) << shape;
        for (int position = 1; position <= 6; ++position) {
            Node& plot = entry(upgrade, position);
            EXPECT_TRUE(clear(plot.at("board"))) << shape << ": plot " << position;
            EXPECT_TRUE(reaches(plot.at("board"), plot)) << shape << ": plot " << position;
            for (const char* part : {"namePanel", "panJade"}) {
                // A hidden part still has a box, which says nothing about what the player sees, so
                // it is passed over.
                if (plot.at(part).isVisible()) EXPECT_TRUE(clear(plot.at(part))) << shape << ": " << position << part;
            }
        }
        EXPECT_TRUE(entry(upgrade, 3).at("panJade").isVisible()) << shape;
        for (const char* button : {"btnLvUpNow", "btnLvUp", "btnClose"}) {
            EXPECT_TRUE(reaches(upgrade.at(button), upgrade.at(button))) << shape << ": " << button;
        }
        EXPECT_TRUE(onScreen(detail)) << shape;
        // Closed before the next shape, so that each round measures a view opened under its own
        // frame.
        player.tap("btnClose").wait(0.3);
    }
}

TEST_F(HomeJade, ALockedPlotTakesJadeAndOpensWithItsActivationTips) {
    setJade(5);
    CCBuildingLevelUpView& upgrade = openSprings();
    EXPECT_EQ(upgrade.at<Text>("subItemPanel/panJade/labNum").getString(), "5");
    ASSERT_TRUE(entry(upgrade, 3).at("panJade").isVisible());
    // The short wait hands control back while the jade is still in the air, which the checks up to
    // the tips rely on.
    player.tap(entry(upgrade, 3), 0.15);
    player.shot("home-springs-jade-flying");
    // While the jade flies, the view takes no taps.
    EXPECT_TRUE(upgrade.isActivating());
    player.waitUntil([this] { return activationTips() != nullptr; }, 6);
    EXPECT_TRUE(home().isUnlocked(43));
    // The third plot costs one jade, so 5 become 4.
    EXPECT_EQ(jade(), 4);
    EXPECT_THAT(activationTips()->getName(), EndsWith("Ⅲ   "));
    EXPECT_THAT(activationTips()->getLevelText(), HasSubstr("1"));
    player.wait(0.6).shot("home-springs-activated");
    player.tapOutside();
    EXPECT_EQ(view<ComAwardContent>(), nullptr);
    EXPECT_EQ(upgrade.getBuildingIndex(), 3);
    EXPECT_FALSE(entry(upgrade, 3).at("panLocked").isVisible());
    EXPECT_FALSE(upgrade.isActivating());
}

// The newcomer's prayer is a share of what the springs make together: a spring opened in it makes the share of each
// smaller from then on, and leaves what the first two have made as it stood.
TEST_F(HomeJade, ASpringOpenedDuringThePrayerLeavesWhatTheOthersHaveMade) {
    setJade(5);
    CCBuildingLevelUpView& upgrade = openSprings();
    // Empties the first plot, so that what it holds later was made under the prayer.
    player.tap(entry(upgrade, 1).at("btnOpt")).wait(0.5);
    // The prayer lasts a day, 86,400 seconds, so it is still running after the two hours passed
    // next and when the third spring opens.
    arrange([&] { server::grantNewcomerPrayer(me(), int64_t(server.world().now()) + 86'400); });
    passTime(2 * 3'600);
    const auto shown = [&](int position) { return entry(upgrade, position).at<Text>("btnOpt/labResNum").getString(); };
    const int64_t made = home().getBuildingOutput(41).first;
    ASSERT_EQ(shown(1), std::to_string(made));
    player.shot("home-springs-prayer-before-a-third");

    const double openedAt = server.world().now();
    player.tap(entry(upgrade, 3), 0.15);
    player.waitUntil([this] { return activationTips() != nullptr; }, 6);
    player.wait(0.6).tapOutside().wait(0.5);
    ASSERT_TRUE(home().isUnlocked(43));
    // The spring makes about a unit a second meanwhile, where the prayer's smaller share would have taken some sixty.
    const double meanwhile = 2 * (server.world().now() - openedAt) + 1;
    const auto stillShown = int64_t(std::stoll(shown(1)));
    EXPECT_NEAR(double(stillShown), double(made), meanwhile);
    player.shot("home-springs-prayer-after-a-third");

    // The collect hands over what the plot showed.
    const int64_t springs = home().getResourceNum(toInt(E_BUILDING_SOURCE::SPRING));
    player.tap(entry(upgrade, 1).at("btnOpt")).wait(0.5);
    // The spring makes a little more between reading the label and collecting, hence the margin of
    // 2.
    EXPECT_NEAR(double(home().getResourceNum(toInt(E_BUILDING_SOURCE::SPRING)) - springs), double(stillShown), 2);
}

TEST_F(HomeJade, JadePaidBelowNoneCountsAsNoneAndNoMoreFliesThanThePlotLacks) {
    setJade(1000);
    // The lowest 64-bit value is among the cases because negating it overflows, as does
    // subtracting it from a positive price; it must come out as 0 like the others.
    for (const int64_t paid : {INT64_MIN, int64_t(-1), int64_t(-1'000'000'000)}) {
        arrange([&] { me().push(cmd::HomeBuildings, {.building = {{.id = 43, .resource_had = paid}}}); });
        EXPECT_EQ(home().getJadeProgress(43), 0) << paid;
    }
    CCBuildingLevelUpView& upgrade = openSprings();
    player.tap(entry(upgrade, 3), 0.15);
    // The third plot lacks one jade.
    EXPECT_EQ(upgrade.at<Text>("subItemPanel/panJade/labNum").getString(), "999");
    player.waitUntil([this] { return activationTips() != nullptr; }, 6);
    EXPECT_EQ(jade(), 999);
}

TEST_F(HomeJade, JadeShortOfThePriceIsPutInAndThePlotStaysLocked) {
    // The fourth plot costs two jades and needs a cave of level 8.
    setJade(1);
    // Opens the third plot by a request from the model, with no view and no flight. The fourth
    // takes jade only once the third is open.
    home().reqBuildingUpgrade(43, E_BUILDING_OPT::ACTIVE);
    player.wait(0.8);
    ASSERT_TRUE(home().isUnlocked(43));
    // The third plot has used up the one jade, so another is given: half of what the fourth costs.
    setJade(1);
    CCBuildingLevelUpView& upgrade = openSprings();
    ASSERT_TRUE(entry(upgrade, 4).at("panJade").isVisible());
    player.tap(entry(upgrade, 4));
    player.wait(2);
    EXPECT_FALSE(home().isUnlocked(44));
    // A part payment is kept: 1 of 2 is recorded, and the plot stays locked until the rest is
    // paid.
    EXPECT_EQ(home().getJadeProgress(44), 1);
    EXPECT_EQ(activationTips(), nullptr);
    EXPECT_TRUE(entry(upgrade, 4).at("panLocked").isVisible());
    // One slot lit, one grey and empty.
    EXPECT_NE(entry(upgrade, 4).find("panJade/imgIcon1"), nullptr);
    EXPECT_NE(entry(upgrade, 4).find("panJade/imgEmpty2"), nullptr);
    // With no jade left, a tap only says where it is found.
    player.tap(entry(upgrade, 4));
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("slg_building_active_tips")));
}

TEST_F(HomeJade, ARefusedActivationRedrawsThePlotLockedFromTheModel) {
    setJade(5);
    CCBuildingLevelUpView& upgrade = openSprings();
    // Refused only after the view has opened, so that the flight starts as usual and the answer is
    // what fails.
    refuse(cmd::HomeBuildingOpt);
    player.tap(entry(upgrade, 3));
    // Long enough for the flight to end and the refusal to arrive; a shorter wait could find the
    // plot locked merely because nothing had been asked yet.
    player.wait(4);
    EXPECT_FALSE(home().isUnlocked(43));
    EXPECT_EQ(activationTips(), nullptr);
    EXPECT_TRUE(entry(upgrade, 3).at("panLocked").isVisible());
    EXPECT_FALSE(entry(upgrade, 3).at("imgIcon").isVisible());
    // The flag must fall after a refusal too, or the view would go on ignoring taps.
    EXPECT_FALSE(upgrade.isActivating());
}

TEST_F(HomeJade, APlotWhoseJadeIsFlyingIsAskedForWhenTheViewClosesAndOnlyTheServerChangesIt) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "granted");
        const int plot = refused ? 44 : 43;
        // The fourth plot opens once the third has: the first round activates that one.
        if (refused) refuse(cmd::HomeBuildingOpt);
        // Both rounds start from 5 jade; the granted one leaves 4, which would upset the second
        // round's numbers.
        setJade(5);
        CCBuildingLevelUpView& upgrade = openSprings();
        ASSERT_TRUE(entry(upgrade, plot % 10).at("panJade").isVisible());
        // The second round's count already includes the first round's request, so the checks
        // compare with this number and not with zero.
        const size_t sent = server.received(cmd::HomeBuildingOpt).size();
        player.tap(entry(upgrade, plot % 10), 0.15);
        ASSERT_TRUE(upgrade.isActivating());
        // Nothing is sent while the jade flies, so the request counted after the view closes is
        // the one that the closing brought about.
        EXPECT_EQ(server.received(cmd::HomeBuildingOpt).size(), sent);
        player.back();
        EXPECT_EQ(view<CCBuildingLevelUpView>(), nullptr);
        player.wait(1);
        EXPECT_EQ(server.received(cmd::HomeBuildingOpt).size(), sent + 1);
        EXPECT_EQ(home().isUnlocked(plot), !refused);
        // The server takes the jade only when it grants the request: a refusal leaves all 5, and
        // no part payment either.
        EXPECT_EQ(jade(), refused ? 5 : 4);
        EXPECT_EQ(home().getJadeProgress(plot), 0);
        // The city takes taps again, and the panel opens on the plot as the server left it.
        CCBuildingLevelUpView& again = openSprings();
        if (!refused) player.shot("home-springs-active-after-close");
        EXPECT_FALSE(again.isActivating());
        EXPECT_EQ(entry(again, plot % 10).at("panLocked").isVisible(), refused);
        EXPECT_EQ(again.at<Text>("subItemPanel/panJade/labNum").getString(), refused ? "5" : "4");
        Game.uiManager->closeAllView();
        player.wait(0.5);
    }
}

TEST_F(HomeJade, AnAccountThatLeavesWhileTheJadeFliesAsksForNothing) {
    setJade(5);
    CCBuildingLevelUpView& upgrade = openSprings();
    player.tap(entry(upgrade, 3), 0.15);
    ASSERT_TRUE(upgrade.isActivating());
    relogin();
    // As long as the wait in the test before, within which a closed view's request had reached the
    // server.
    player.wait(1);
    EXPECT_EQ(server.received(cmd::HomeBuildingOpt).size(), 0u);
    EXPECT_FALSE(home().isUnlocked(43));
    EXPECT_EQ(jade(), 5);
}

TEST_F(HomeJade, AJumpToAPlotPointsAtItsEntryAndOnlyAtAnEntryThatExists) {
    // Entries run from 1 to 6, so 0 and 7 lie just outside at either end, and no finger may appear
    // for them.
    for (const auto& [param, pointed] : {std::pair{2, true}, std::pair{0, false}, std::pair{7, false}}) {
        home().openLevelUpPanel(E_BUILDING::XIANQUAN, std::nullopt, param);
        player.wait(0.3);
        auto* upgrade = view<CCBuildingLevelUpView>();
        ASSERT_NE(upgrade, nullptr);
        Node* finger = upgrade->getRoot().getChildByName("building_figure");
        EXPECT_EQ(finger != nullptr, pointed) << param;
        if (finger) {
            const Vec2 icon = entry(*upgrade, 2).at("imgIcon").getGlobalFixedBoundingBox().center();
            // The finger has to stand within one unit of the icon's centre, not just somewhere on
            // the entry.
            EXPECT_LT((finger->getWorldPosition() - icon).length(), 1) << param;
        }
        Game.uiManager->closeAllView();
    }
}

TEST_F(HomeJade, TheDeskMenuFliesOutAndLeadsToItsViews) {
    tapBuilding(E_BUILDING::LUOQINGHE);
    player.wait(0.6);
    auto* menu = view<CCBuildingFishOpt>();
    ASSERT_NE(menu, nullptr);
    player.shot("home-desk-menu");
    EXPECT_EQ(menu->getBtnIndex(), 2);
    EXPECT_FALSE(menu->isShowFigure());
    // The desk waits in the queue, so its button offers the upgrade view.
    EXPECT_EQ(player.textOf("btnUpgrade/Text_1"), stringCfgCom.content("slg_building_upgrade2"));
    EXPECT_EQ(menu->getBtnPath(), "uires/common/icon_100.png");
    // The entries grow as they fly out; full scale shows that the movement was over within the
    // wait.
    EXPECT_DOUBLE_EQ(menu->at("btnEat").getScale(), 1);
    player.tap("btnLaw");
    EXPECT_EQ(view<CCBuildingFishOpt>(), nullptr);
    EXPECT_NE(view<CCBuildingPingZhang>(), nullptr);
    Game.uiManager->closeAllView();

    tapBuilding(E_BUILDING::LUOQINGHE);
    player.wait(0.6).tap("btnUpgrade");
    auto* upgrade = view<CCBuildingLevelUpView>();
    ASSERT_NE(upgrade, nullptr);
    // 81 is the desk's building id, so the menu led to the desk's own upgrade.
    EXPECT_EQ(upgrade->getCurBuildingId(), 81);
}

TEST_F(HomeJade, ARunningDeskWithinTheFreeTimeIsFinishedFromTheMenuWhichStays) {
    // The smithy and the store finish, and the desk starts.
    passTime(1'801);
    player.wait(0.5);
    const int64_t free = home().getBuildingUpgradeFreeTime();
    // Leaves one second less than the free time: with 1,000 seconds left and 300 free, 701 pass
    // and 299 remain.
    passTime(double(home().getBuildingUpgradeLeftTime(81).first - free + 1));
    player.wait(0.5);
    ASSERT_TRUE(home().isFreeToCompleteUpgrade(81));
    Game.ccBuildingCom->openFishOptPanel(1);
    // The pointing finger comes only after its delay, so the wait goes slightly beyond it.
    player.wait(CCBuildingFishOpt::kFingerDelay + 0.1);
    EXPECT_TRUE(player.finds("anmFigure/zhiyin") || !view<CCBuildingFishOpt>()->at("anmFigure").getChildren().empty());
    EXPECT_EQ(player.textOf("btnUpgrade/Text_1"), stringCfgCom.content("slg_building_upgrade_free"));
    EXPECT_EQ(view<CCBuildingFishOpt>()->getBtnPath(), "uires/common/icon_103.png");
    const int before = home().getBuildingData(81).lv;
    player.tap("btnUpgrade");
    player.wait(0.5);
    // The second value of the request is the kind of operation; it has to be the finish and not
    // another upgrade.
    EXPECT_EQ(server.received(cmd::HomeBuildingOpt).back()[1].asInt(), toInt(E_BUILDING_OPT::FINISH));
    EXPECT_NE(view<CCBuildingFishOpt>(), nullptr);
    EXPECT_EQ(home().getBuildingData(81).lv, before + 1);
    // The menu stayed open, so its button must have been redrawn from the new state: from the free
    // finish back to the upgrade.
    EXPECT_EQ(player.textOf("btnUpgrade/Text_1"), stringCfgCom.content("slg_building_upgrade2"));
}

TEST_F(HomeJade, TheSoldierPanelShowsTheGradesAttributesAndLoads) {
    Game.ccBuildingCom->openFuBingTips(1);
    player.wait(0.3);
    ASSERT_NE(view<CCFuBing>(), nullptr);
    player.shot("home-soldier-info");
    EXPECT_EQ(player.textOf("pan/labHP"), "0.72");
    for (const char* label : {"labCrit", "labAtk", "labDefense"}) EXPECT_EQ(player.textOf(label), "0.18") << label;
    // The first weight is the silver's.
    EXPECT_EQ(player.textOf("pan1/txt4"), Game.attrCom->getName({E_ROLE_ATTR_TYPE::ASSETS, 1, 0}));
    EXPECT_EQ(player.textOf("labDamLv"), "1");
    EXPECT_EQ(player.textOf("labResistLv"), "0");
    player.tap("mask");
    EXPECT_EQ(view<CCFuBing>(), nullptr);
}

TEST_F(HomeJade, TheActivationTipsOfABuildingWithoutLevelsShowNoLevel) {
    // Built directly, without an activation or an award view, so the name and level can be read on
    // their own.
    const CCBuildingActiveTips recruitment(E_BUILDING::JIJIE);
    EXPECT_EQ(recruitment.getLevelText(), "");
    EXPECT_THAT(recruitment.getName(), testing::Not(testing::HasSubstr("Ⅰ")));
    // A producer named without a plot shows its first plot's level.
    const CCBuildingActiveTips springs(E_BUILDING::XIANQUAN);
    EXPECT_THAT(springs.getLevelText(), EndsWith(":6"));
    EXPECT_THAT(springs.getName(), EndsWith("Ⅰ"));
}

}  // namespace

namespace {

/// A beginner, whose springs wait for their activation once the cave has reached level 2.
class HomeSceneJade : public HomeJourney {
public:
    // The mid-game account already has its springs open, so a locked building needs the
    // beginner's.
    HomeSceneJade() : HomeJourney(server::World::kNoviceAccount) {}

protected:
    // The login comes first, for the story and the cave's level are given to an account that is
    // already in. The wait lets the announcements appear before they are closed; one that came
    // later would cover the scene and take the test's taps.
    void SetUp() override {
        HomeJourney::SetUp();
        arrange([this] { pushCompletedStory(me(), kRankStory); });
        grant({{E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::DONGFU), 2}});
        player.wait(0.6);
        // The rise announces the functions that it opened.
        Game.uiManager->closeAllView();
    }
    void setJade(int64_t count) { setHolding({E_ROLE_ATTR_TYPE::ASSETS, kJade, count}); }
    int64_t jade() { return holds({E_ROLE_ATTR_TYPE::ASSETS, kJade}); }
    // Waits for the home scene, since the building is reached through it. The building belongs to
    // that scene.
    CCBuilding& springs() {
        player.waitUntil([] { return Game.uiManager->getLayer<HomeView>() != nullptr; });
        return *Game.uiManager->getLayer<HomeView>()->getBuilding(E_BUILDING::XIANQUAN);
    }
    CCBuildingActiveTips* activationTips() {
        ComAwardContent* frame = view<ComAwardContent>();
        return frame ? frame->find<CCBuildingActiveTips>("panContent") : nullptr;
    }
};

TEST_F(HomeSceneJade, ALockedBuildingTakesJadeFromTheExplorationEntry) {
    setJade(3);
    CCBuilding& building = springs();
    ASSERT_FALSE(building.isOpen());
    ASSERT_TRUE(building.isNeedActive() && building.isCanActive());
    player.wait(0.6);
    // One jade is needed and none is paid yet; the tap below therefore takes 3 down to 2.
    EXPECT_EQ(building.getActiveProgress(), (std::pair<int64_t, int64_t>{1, 0}));
    EXPECT_EQ(building.getLockClip(), "animation2");
    player.shot("home-springs-scene-locked");
    tapBuilding(E_BUILDING::XIANQUAN);
    // Further taps are held off while the jade flies, so that a second one cannot pay again.
    EXPECT_FALSE(building.isCanClickActive());
    // The exploration entry's counter already shows what is left.
    player.wait(0.7);
    CCBuilding& entry = *Game.uiManager->getLayer<HomeView>()->getBuilding(E_BUILDING::MYSTERY);
    EXPECT_EQ(entry.getContener().at<Text>("panJadeItem/labNum").getString(), "2");
    player.shot("home-springs-scene-jade-flying");
    player.waitUntil([this] { return activationTips() != nullptr; }, 6);
    EXPECT_TRUE(building.isOpen());
    EXPECT_EQ(jade(), 2);
    EXPECT_TRUE(home().isUnlocked(41));
    EXPECT_THAT(activationTips()->getName(), EndsWith("Ⅰ"));
    player.wait(0.6).shot("home-springs-scene-activated");
    // The hold on taps is lifted once the activation is through.
    EXPECT_TRUE(building.isCanClickActive());
}

TEST_F(HomeSceneJade, WithoutJadeATapSaysWhereItIsFoundAndTheBuildingCanBeTappedAgain) {
    setJade(0);
    CCBuilding& building = springs();
    player.wait(0.6);
    // The lock has a look of its own when the jade does not suffice.
    EXPECT_EQ(building.getLockClip(), "animation4");
    tapBuilding(E_BUILDING::XIANQUAN);
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("slg_building_active_tips")));
    player.wait(0.6);
    // A tap that came to nothing must not leave the building blocked, or jade found later could
    // not be used on it.
    EXPECT_TRUE(building.isCanClickActive());
    // The client turns the tap down by itself, from the jade it knows of, without asking the
    // server.
    EXPECT_EQ(server.received(cmd::HomeBuildingOpt).size(), 0u);
    // Enough jade turns the lock to its ready look.
    setJade(1);
    // The lock is not redrawn at once when the jade arrives, so its look is read after a wait.
    player.wait(0.8);
    EXPECT_EQ(building.getLockClip(), "animation2");
}

}  // namespace
