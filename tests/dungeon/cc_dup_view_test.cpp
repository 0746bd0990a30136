/*
 * Drives the dungeon's chapter screen with simulated taps and waits, then compares its nodes with
 * the client's data and the server's state. Most tests share a fixture whose helpers look nodes up
 * by path on every call, so they work again after the view was closed and reopened. A test that
 * needs a special state sets it on the server first, logs in again where the account's progress
 * was changed, and then opens the chapter. Loops over screen shapes set the frame size before
 * opening and close the view at the end of the round. Many checks read positions in mid-animation,
 * so changing a wait changes what is measured.
 */
#include "config/DungeonConfig.h"
#include "config/GuideConfig.h"
#include "config/RoleResConfig.h"
#include "engine/scene/Director.h"
#include "engine/widget/ImageView.h"
#include "protocol/battle.h"
#include "server/features/dungeon.h"
#include "server/features/recharge.h"
#include "support/Journey.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/battle/BattleCom.h"
#include "ui/common/Actor.h"
#include "ui/common/Spine.h"
#include "ui/common/display.h"
#include "ui/dungeon/CCDupMap.h"
#include "ui/dungeon/CCDupView.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/role/PlayerDB.h"

namespace {

using DungeonRule::kSummerLook;
using DungeonRule::kSummerLookItem;

// Expected room between two visible neighbours of the entry row, in the row's own units.
constexpr double kEntryGap = 20;

// Fixture on the default journey account, which stands at section 15, the ninth and last of
// chapter 2, with a full idle pile. Tests that need an earlier section or an emptier pile change
// progress() and log in again.
class ChapterScenery : public Journey {
protected:
    // The server's own record, not the client's copy. After editing it, call relogin() before
    // opening the chapter, as the tests here do, so that the client starts from the new values.
    server::DungeonProgress& progress() { return me().state<server::DungeonProgress>(); }
    CCDupView& chapterView() { return player.node<CCDupView>("CCDupView"); }
    // The number names the node and is not its place in the row: slot 4 stands between slots 2 and
    // 3.
    Node& slot(int number) { return chapterView().at(formatText("panTopBtn/panBtn%s", number)); }
    // Measured inside panTopBtn, so it compares directly with the other slots and with that
    // panel's content width.
    double left(int number) { return slot(number).getPositionX(); }
    // Takes getPositionX() as the left edge and ignores scale; a slot anchored elsewhere or scaled
    // would need another formula.
    double right(int number) { return left(number) + slot(number).getContentWidth(); }
    // Without a section it goes through the hub's button, so the hub must be showing, and the view
    // picks the section itself. With one it asks the component directly. Both ways wait a second
    // for the view to settle.
    void openDungeon(std::optional<int> section = {}) {
        if (!section) return void(player.tap("btnDungeon").wait(1));
        Game.dungeonCom->openDungeonView(section);
        player.wait(1);
    }
    /// Challenges the shown section, fights it on the battle screen and leaves by the result screen; gives the stars
    /// that the result screen lit.
    int winShownSection(const char* shot) {
        player.tap("panDetail/btn/panel").wait(4).shot(std::string(shot) + "-ready").tap("btnBattle").tapText("确定");
        // Polls for the result screen's close button every 2 seconds, for at most 90 rounds or 180
        // seconds of game time, because the length of a fight isn't fixed.
        for (int i = 0; i < 90 && !player.finds("btn_close2"); ++i) player.wait(2);
        // Once the stars have come in, one after the other.
        player.wait(2);
        // Must be counted before btn_close2 is tapped, since the stars belong to the result
        // screen. Gives 0 to 3.
        int lit = 0;
        for (int i = 1; i <= 3; ++i) lit += player.finds(formatText("Panel_Star/star%d/img%d", i, i)) ? 1 : 0;
        player.shot(shot).tap("btn_close2");
        return lit;
    }
    // Takes the first child of the holder, so the pile's actor must already be there: front() on
    // an empty list is undefined.
    Actor& pile() { return chapterView().at("panAwardSpine").getChildren().front()->as<Actor>(); }
};

// Levels are whole steps of 720 seconds, held between 0 and 5. So 719 gives 0, 720 gives 1, 3599
// is still 4 and 3600 reaches 5, where a whole day stays too. A negative time, as from clocks that
// disagree, counts as 0.
TEST(IdlePile, GrowsEveryTwelveMinutesAndIsFullAfterAnHour) {
    const struct {
        int64_t elapsed;
        int level;
    } cases[] = {{-30, 0}, {0, 0}, {719, 0}, {720, 1}, {1439, 1}, {1440, 2}, {3599, 4}, {3600, 5}, {86400, 5}};
    for (const auto& [elapsed, level] : cases) EXPECT_EQ(CCDupView::idlePileLevel(elapsed), level) << elapsed;
}

TEST_F(ChapterScenery, TheEntryRowLeavesNoGapForAHiddenSlotAndPutsTheGiftBeforeThePowerManual) {
    // With the first recharge finished no offer runs, which is what keeps slot 4 hidden in the
    // checks below.
    arrange([&] { server::finishFirstRecharge(me()); });
    openDungeon();
    player.shot("dungeon-entry-row");
    EXPECT_FALSE(slot(4).isVisible()) << "no first-recharge offer runs";
    EXPECT_EQ(left(1), 0);
    EXPECT_EQ(left(2), right(1) + kEntryGap);
    EXPECT_EQ(left(3), right(2) + kEntryGap) << "the hidden gift takes no room";
    EXPECT_EQ(left(8), right(7) + kEntryGap);
    EXPECT_LE(right(8), player.node<Node>("panTopBtn").getContentWidth()) << "all of the row fits the screen";

    // Slot 4 is hidden already, so with these four gone slot 8 has to close up to slot 1.
    for (const int hidden : {2, 3, 6, 7}) slot(hidden).setVisible(false);
    // The notice makes the view lay the row out again. It must respect the visibility set by hand
    // above, and no wait follows, so the new positions have to be in place when the dispatch
    // returns.
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Task));
    EXPECT_EQ(left(8), right(1) + kEntryGap);

    // Slots 6 and 7 stay hidden, which gives the order 1, 2, 4, 3, 8. This is the part that shows
    // the gift, slot 4, going before slot 3 despite its higher number.
    for (const int shown : {2, 3, 4}) slot(shown).setVisible(true);
    Game.dispatchCustomEvent(GlobalEvent::NOTIFY_HUD, Value(HudTopic::Task));
    EXPECT_EQ(left(4), right(2) + kEntryGap);
    EXPECT_EQ(left(3), right(4) + kEntryGap);
    EXPECT_EQ(left(8), right(3) + kEntryGap);
}

TEST_F(ChapterScenery, EachEntryOpensItsView) {
    openDungeon();
    for (const auto& [button, view] : {std::pair{"btnYongchuang", "CCDupAwardView"},
                                       {"btnSkin", "QingheSkin"},
                                       {"btnPower", "CCPowerManual"},
                                       {"btnQuickBat", "FightTips"},
                                       {"btnLiuDao", "Liudao"},
                                       {"btnSanJie", "Liudao"}}) {
        player.tap(button).wait(1);
        EXPECT_TRUE(player.finds(view)) << button;
        player.back().wait(0.5);
        // Stops the test here because the next round's button can be tapped only if going back led
        // to the chapter view.
        ASSERT_TRUE(player.finds("CCDupView")) << button;
    }
}

TEST_F(ChapterScenery, OnATabletAndATallPhoneTheRowFitsAndTheFiguresStandOnTheSheet) {
    for (const auto& [size, shot] :
         {std::pair{Size{1536, 2048}, "dungeon-tablet"}, {Size{1080, 2340}, "dungeon-tall"}}) {
        director().setFrameSize(size);
        openDungeon();
        player.shot(shot);
        EXPECT_LE(right(8), chapterView().at("panTopBtn").getContentWidth()) << shot;
        const double sheetTop = chapterView().at("panDetail").getBoundingBox().top();
        // The lower edge of the figures' group has to meet the upper edge of the detail sheet,
        // with 4 units of play for rounding and scaling.
        EXPECT_NEAR(chapterView().at("panRoleGrp").getBoundingBox().y, sheetTop, 4) << shot;
        player.tap("btnClose");
    }
}

TEST_F(ChapterScenery, EveryRoadRunsFromTheBaseOfItsStageToTheNextOnEveryShape) {
    for (const Size size : {Size{640, 1136}, Size{1080, 2340}, Size{1536, 2048}}) {
        director().setFrameSize(size);
        openDungeon();
        CCDupMap& map = *chapterView().getMap();
        // Gives the centre of a stage's base in world space. Stages and roads hang under different
        // parents, so their own coordinates can't be compared.
        const auto baseMiddle = [&](int index) {
            const Node& base = map.getStage(index)->at("ImgBot");
            return base.convertToWorldSpace({base.getContentWidth() / 2, base.getContentHeight() / 2});
        };
        int roads = 0;
        // Road n joins stages n and n + 1, so the loop ends when there is no next stage: nine
        // stages make eight roads.
        for (int index = 1; map.getStage(index + 1); ++index, ++roads) {
            const Node& road = map.getMapNode()->at(formatText("panRoad/ImgLine%s", index));
            const double middle = road.getContentHeight() / 2;
            // The ends are the middles of the picture's left and right edges, converted to world
            // space so that the road's rotation and scale are included.
            const Vec2 start = road.convertToWorldSpace({0, middle});
            const Vec2 end = road.convertToWorldSpace({road.getContentWidth(), middle});
            for (const auto& [tip, stage] : {std::pair{start, index}, {end, index + 1}}) {
                const double off = (tip - baseMiddle(stage)).length();
                // A tip has to stop in the ring between 20 and 45 units from the base's centre:
                // nearer it would lie over the base, farther it would leave a visible gap.
                EXPECT_GT(off, 20) << size.width << ": road " << index << " covers the base of stage " << stage;
                EXPECT_LT(off, 45) << size.width << ": road " << index << " falls short of stage " << stage;
            }
        }
        // Keeps the test from passing on an empty map, where the loop above would check nothing.
        EXPECT_GE(roads, 5);
        player.tap("btnClose");
    }
}

TEST_F(ChapterScenery, TheQuickFightEntryCountsTheFightsLeftToday) {
    openDungeon();
    // The label reads fights left, then the daily total. Nothing has been used yet, so both
    // numbers are the same; after one quick fight only the first drops by one.
    EXPECT_EQ(player.textOf("btnQuickBat/txtTimes"),
              formatText("%s/%s", Game.dungeonCom->getQuickTimes(), Game.dungeonCom->getQuickTimes()));
    EXPECT_TRUE(player.node<Node>("btnQuickBat/panRed").isVisible());
    player.tap("btnQuickBat").tap("btnQuick").wait(2).tapOutside().wait(1);
    EXPECT_EQ(player.textOf("btnQuickBat/txtTimes"),
              formatText("%s/%s", Game.dungeonCom->getQuickTimes() - 1, Game.dungeonCom->getQuickTimes()));
}

TEST_F(ChapterScenery, TheIdlePileFollowsTheTimeSinceItWasLastCollected) {
    // 700 seconds is 20 short of the first step of 720. The seconds spent opening the view must
    // stay within that margin for the pile to be still empty.
    arrange([&] { progress().off_time = me().world.now() - 700; });
    relogin();
    openDungeon();
    player.wait(1.5);
    EXPECT_EQ(chapterView().getAwardSpineIdx(), 0);
    EXPECT_FALSE(pile().isVisible()) << "nothing has piled up yet";

    // Brings the time to at least 730 seconds, past 720 but far from 1440, so the level is exactly
    // 1.
    passTime(30);
    player.wait(1.5);
    EXPECT_EQ(chapterView().getAwardSpineIdx(), 1);
    EXPECT_TRUE(pile().isVisible());
    EXPECT_EQ(pile().getState(), "01");

    passTime(3600);
    player.wait(1.5).shot("dungeon-idle-pile-full");
    // The state's name is the level in two digits. Over 4300 seconds have passed, which would be a
    // sixth step by division alone, but the level stops at 5.
    EXPECT_EQ(pile().getState(), "05");

    // Claiming shakes the box first and asks a moment later.
    const size_t asked = server.received(cmd::DungeonHandup).size();
    player.tap("panGetAward", 0).wait(0.5);
    EXPECT_EQ(server.received(cmd::DungeonHandup).size(), asked);
    player.wait(1);
    // The request has to go out between 0.5 and 1.5 seconds after the tap.
    EXPECT_GT(server.received(cmd::DungeonHandup).size(), asked);
    player.wait(2);
    EXPECT_EQ(chapterView().getAwardSpineIdx(), 0);
    EXPECT_FALSE(pile().isVisible()) << "a collected pile starts again";
}

TEST_F(ChapterScenery, ARefusedClaimKeepsThePileAndTheBoxCanBeTappedAgain) {
    openDungeon();
    player.wait(1.5);
    ASSERT_EQ(chapterView().getAwardSpineIdx(), 5);
    // The refusal has to cover just the first claim, because the second tap below is expected to
    // succeed.
    refuse(cmd::DungeonHandup);
    player.tap("panGetAward").wait(2);
    EXPECT_EQ(chapterView().getAwardSpineIdx(), 5);
    EXPECT_TRUE(pile().isVisible());
    EXPECT_GT(Game.dungeonCom->getDB().getOfflineRewardCount(), 0u);
    // The box must be back in this state after the refusal; the second tap then proves that it
    // accepts touches again.
    EXPECT_EQ(chapterView().at("panBoxSpine").getChildren().front()->as<Spine>().getState(), "animation");
    player.tap("panGetAward").wait(2.5);
    EXPECT_THAT(toasts(), testing::Contains("领取成功"));
    EXPECT_FALSE(pile().isVisible());
}

TEST_F(ChapterScenery, BubblesRiseOnlyOverTheSectionsByTheWater) {
    // Tests both sides of each border: 3 and 7 lie just outside the range that shows bubbles, 4
    // and 6 are its ends.
    for (const auto& [section, shown] : {std::pair{3, false}, {4, true}, {6, true}, {7, false}}) {
        openDungeon(section);
        ASSERT_EQ(chapterView().getShownSection(), section);
        if (section == 4) player.shot("dungeon-bubbles");
        EXPECT_EQ(chapterView().at("panRoleGrp/panpaopao").isVisible(), shown) << section;
        EXPECT_EQ(chapterView().at("panZoneGrp/panpaopao").isVisible(), shown) << section;
        player.tap("btnClose");
    }
}

TEST_F(ChapterScenery, TheBackgroundScrollsWithoutEndAndDecorationsDriftAcross) {
    // The decorations' crossing times below are those of the phone's width.
    director().setFrameSize({640, 1136});
    openDungeon();
    const DungeonChapRow& chapter = DungeonChapConfig.get(2);
    auto& first = player.node<ImageView>("panBgGrp/bg1");
    const double width = first.getContentWidth();
    ASSERT_GT(width, 0);
    EXPECT_EQ(first.getTexturePath(), chapter.bg1Path());
    // The pictures stand in a row, one width apart, so the third starts at two widths. That leaves
    // the screen covered while the group shifts by up to one picture.
    EXPECT_EQ(player.node<Node>("panBgGrp/bg3").getPositionX(), 2 * width);

    // Over one period the group moves left at 260 a second, never beyond one picture, and jumps back once.
    Node& group = player.node<Node>("panBgGrp");
    double previous = group.getPositionX();
    int jumps = 0;
    // A picture 1040 wide, for example, has a period of 4 seconds. The extra half second makes
    // sure that the jump back falls within the loop, without reaching a second one.
    for (double t = 0; t < width / 260 + 0.5; t += 0.1) {
        player.wait(0.1);
        const double x = group.getPositionX();
        EXPECT_GE(x, -width - 1);
        EXPECT_LE(x, 0);
        // The group moves left, so a larger x can only be the jump back. Other steps must cover
        // 260 × 0.1 = 26 units, give or take 3.
        if (x > previous)
            ++jumps;
        else
            EXPECT_NEAR(previous - x, 26, 3);
        previous = x;
    }
    EXPECT_EQ(jumps, 1);

    // This chapter's lower decoration is a pair of one picture; it has none above.
    Node& lower = player.node<Node>("panDesContent1/panDes1/grpImg");
    auto& copy = lower.at<ImageView>("imgDes2");
    EXPECT_TRUE(lower.isVisible());
    EXPECT_TRUE(copy.isVisible());
    EXPECT_EQ(copy.getTexturePath(), formatText("battle/map/%s.png", chapter.dec_1.front().front()));
    // Two picture widths from the first, which leaves a gap of one width between the pair.
    EXPECT_EQ(copy.getPositionX(), 2 * lower.at<Node>("imgDes1").getContentWidth());
    EXPECT_GE(lower.getPositionX(), 100);
    EXPECT_LE(lower.getPositionX(), 500);
    EXPECT_FALSE(chapterView().at("panDesContent1/panDes2/grpImg").isVisible());

    Node& second = player.node<Node>("panDesContent2");
    const double start = second.getPositionX();
    // Allows 650 units either way, the distance drifted in 2.5 seconds, since the panel has been
    // moving before it is read.
    EXPECT_NEAR(start, display::width(), 260 * 2.5);
    player.wait(1);
    const double moved = second.getPositionX();
    EXPECT_LT(moved, start);
    // Once across the screen it starts again from the right, with a fresh pick.
    player.wait(1.5 * display::width() / 260);
    EXPECT_GT(second.getPositionX(), moved);
    EXPECT_TRUE(second.at("panDes1").at("grpImg").isVisible());
}

TEST_F(ChapterScenery, TheWornLookStandsBesideThePlayerAndChangesWithIt) {
    // While the first-recharge offer runs, the look is offered through it.
    arrange([&] { server::finishFirstRecharge(me()); });
    // Granted before the view opens, so that the red dot on the skin button is already there at
    // the first look.
    grant({AttrTriple::item(kSummerLookItem, 1)});
    openDungeon();
    Node& zone = player.node<Node>("panZoneGrp/panZone");
    ASSERT_EQ(zone.getChildren().size(), 1u);
    EXPECT_EQ(zone.getChildren().front()->as<Spine>().getFile(), "battle/model/qinghe/skeleton");
    EXPECT_TRUE(player.node<Node>("btnSkin/panRed").isVisible()) << "the summer look can be unlocked";
    ASSERT_EQ(player.node<Node>("panRole").getChildren().size(), 1u);

    player.tap("btnSkin").tap("entry2").tap("btnConfirm").wait(1).tapOutside().wait(1);
    ASSERT_EQ(Game.playerDB->getActQingheSkinId(), kSummerLook);
    // Still one child: the new model has to replace the old one, not be added over it. The zone is
    // the node found before the change, so the open view must update itself.
    ASSERT_EQ(zone.getChildren().size(), 1u);
    EXPECT_EQ(zone.getChildren().front()->as<Spine>().getFile(), "battle/model/qinghe_summer/skeleton");
    // The table holds the scale in ten-thousandths, so 10000 would mean full size.
    EXPECT_DOUBLE_EQ(zone.getScaleX(), RoleResConfig.get(kSummerLook).scale / 10000.0);
    player.shot("dungeon-summer-look");
}

TEST_F(ChapterScenery, TheStarsOfAFirstEliteWinFlyToTheProgressAwards) {
    openDungeon();
    // The flight is for newly won stars, so the section must start without any.
    ASSERT_EQ(Game.dungeonCom->getDB().getHardDupStar(15), 0);
    // Doubles as an index later: copies are appended to the root, so children from this position
    // on are the flying stars.
    const size_t before = chapterView().getRoot().getChildren().size();
    const int shown = winShownSection("dungeon-elite-won");
    player.wait(0.5).shot("dungeon-star-flight");
    const int stars = Game.dungeonCom->getDB().getHardDupStar(15);
    ASSERT_GT(stars, 0);
    EXPECT_EQ(stars, shown) << "the chapter keeps the stars that the result screen showed";
    EXPECT_EQ(progress().elite.at(15).star, shown) << "and so does the server";
    ASSERT_EQ(chapterView().getRoot().getChildren().size(), before + size_t(stars)) << "one copy for each star won";
    // Each reaches the button before it fades away.
    Node& root = chapterView().getRoot();
    // The copies are children of the root, so the button's position is brought into the root's
    // space before distances are taken.
    const Vec2 button = root.convertToNodeSpace(chapterView().at("btnYongchuang").getWorldPosition());
    // Weak references, because the copies are removed while they are being watched. The distance
    // starts at 1e9, so a copy that is gone before its first sample fails the check below.
    std::vector<std::pair<Weak<Node>, double>> copies;
    for (size_t i = before; i < root.getChildren().size(); ++i) {
        copies.push_back({*root.getChildren()[i], 1e9});
        EXPECT_FALSE(root.getChildren()[i]->isGray()) << "a won star flies lit";
    }
    // Samples every 0.05 seconds and keeps the smallest distance, as a copy is at the button for a
    // short moment only.
    for (double t = 0; t < 3; t += 0.05) {
        player.wait(0.05);
        for (auto& [copy, nearest] : copies)
            if (copy) nearest = std::min(nearest, (copy->getPosition() - button).length());
    }
    for (const auto& [copy, nearest] : copies) EXPECT_LT(nearest, 1);
    EXPECT_EQ(root.getChildren().size(), before) << "the copies are gone once they have arrived";
}

TEST_F(ChapterScenery, AWinLightsTheRoadAndMovesTheSelectionOn) {
    // The chapter shows the section after the last one beaten, so 12 leads to 13.
    arrange([&] { progress().beat_id = 12; });
    relogin();
    openDungeon();
    ASSERT_EQ(chapterView().getShownSection(), 13);
    // Section 13 is the seventh of its chapter; the road from it leads on to the next.
    Node& road = chapterView().getMap()->getMapNode()->at("panRoad/ImgLine7");
    EXPECT_TRUE(road.isGray());
    player.shot("dungeon-before-win");
    winShownSection("dungeon-won");
    player.wait(2).shot("dungeon-after-win");
    EXPECT_EQ(progress().beat_id, 13);
    // Looked up again instead of using the node from before the battle, which may not have
    // outlived the change of screens.
    EXPECT_FALSE(chapterView().getMap()->getMapNode()->at("panRoad/ImgLine7").isGray());
    EXPECT_EQ(chapterView().getShownSection(), 14);
    EXPECT_EQ(player.textOf("panGrpDupId/txt"), DungeonConfig.get(14).name);
    EXPECT_TRUE(player.node<Widget>("panDetail/btn/panel").isEnabled());
}

}  // namespace

namespace {

// Runs on the "novice" account, where some functions are still closed. It derives straight from
// Journey, so the helpers of ChapterScenery aren't available here.
struct NoviceChapterScenery : Journey {
    NoviceChapterScenery() : Journey("novice") {}
};

TEST_F(NoviceChapterScenery, ClosedFunctionsHaveNoEntryAndLeaveNoGap) {
    Game.dungeonCom->openDungeonView();
    player.wait(1).shot("dungeon-novice");
    auto& view = player.node<CCDupView>("CCDupView");
    for (const int closed : {3, 6, 7})
        EXPECT_FALSE(view.at(formatText("panTopBtn/panBtn%s", closed)).isVisible()) << closed;
    Node& first = view.at("panTopBtn/panBtn1");
    // Holds only if slot 1 starts at 0 and takes its full width; the 20 is the same gap as
    // kEntryGap.
    EXPECT_EQ(view.at("panTopBtn/panBtn2").getPositionX(), first.getContentWidth() + 20);
}

TEST_F(ChapterScenery, TheGuideFindsTheCurrentSectionsStageAndChallengeAndPassesAWonSection) {
    openDungeon();
    CCDupView& view = chapterView();
    const int current = Game.dungeonCom->getDB().getSectionId();
    // The test also asks for the section before the current one, which has to exist.
    ASSERT_GT(current, 1);
    ASSERT_EQ(view.getShownSection(), current);
    // Guide keys use the section's overall id, while the map counts inside the chapter: section 15
    // is stage 9, as chapter 2 starts at 7.
    EXPECT_EQ(view.seekGuideWidget(formatText("section/%d", current)),
              view.getMap()->getStage(findDupIdxInChap(current)));
    EXPECT_EQ(view.seekGuideWidget(formatText("challenge/%d", current)), view.find("panDetail/btn/panel"));
    EXPECT_EQ(view.seekGuideWidget(formatText("section/%d", current + 1)), nullptr) << "not reached yet";
    // A section won already stands for the detail panel, which passes a step of either key and no other.
    Node* won = view.seekGuideWidget(formatText("challenge/%d", current - 1));
    ASSERT_EQ(won, view.find("panDetail"));
    GuideConfig.substitute(R"({"id": 9101, "belong": 91, "type": 1, "widget": ["CCDupMain", "section/1"]}
{"id": 9102, "belong": 91, "type": 1, "widget": ["CCDupMain", "panDetail"]})");
    // Both calls pass the same widget, so the answer has to come from the step's key: "section/1"
    // names a section already won, "panDetail" names the panel itself.
    EXPECT_TRUE(view.checkViewGuideCanSkip(*won, 9101));
    EXPECT_FALSE(view.checkViewGuideCanSkip(*won, 9102));
}

}  // namespace

// The map stops at its right end with the last section under the idle reward box: the box, its pile and the touch that
// claims them keep clear of that section's stage and stars on every shape, and stay on the screen.
TEST_F(ChapterScenery, TheIdleBoxKeepsClearOfTheLastSectionOnEveryShape) {
    for (const Size size : {Size{640, 1136}, Size{1080, 2340}, Size{1536, 2048}}) {
        director().setFrameSize(size);
        openDungeon();
        CCDupMap& map = *chapterView().getMap();
        ASSERT_EQ(player.textOf("panGrpDupId/txt"), "2-9");
        ASSERT_EQ(map.getStage(10), nullptr) << "the shown section is the chapter's last";
        // These boxes are taken in one global space, since the touch area, the stages and the
        // scroll view have different parents.
        const Rect touch = chapterView().at("panGetAward").getGlobalFixedBoundingBox();
        const Rect screen = chapterView().at("panBg/scv").getGlobalFixedBoundingBox();
        for (const auto& [what, box] : {std::pair{"stage", map.getStage(9)->getGlobalFixedBoundingBox()},
                                        {"stars", map.getHeadPanel(9)->at("Panel_37").getGlobalFixedBoundingBox()}})
            EXPECT_FALSE(touch.intersects(box)) << size.width << ": the idle box's touch meets the last " << what;
        EXPECT_GT(pile().getWorldPosition().x, map.getStage(9)->getGlobalFixedBoundingBox().right()) << size.width;
        EXPECT_LE(touch.right(), screen.right()) << size.width;
        // The full pile as it is drawn: its node reaches past the screen's edge, its pictures do not.
        player.wait(1.5);
        // The drawn size depends on the state, so the bounds below mean something only with the
        // full pile showing.
        ASSERT_EQ(pile().getState(), "05");
        SkeletonNode& skeleton = pile().getSkeleton();
        // The pose's bounds are in the skeleton's own space; the transform carries them, with
        // scale and offset, into the world.
        const Rect drawn = skeleton.getNodeToWorldTransform().bounds(skeleton.getPoseBounds());
        // An empty pose would pass both edge checks without drawing anything.
        EXPECT_GT(drawn.width, 0) << size.width;
        EXPECT_GE(drawn.x, screen.x) << size.width;
        EXPECT_LE(drawn.right(), screen.right()) << size.width << ": the pile ends at " << drawn.right();
        player.tap("btnClose");
    }
}
