// The layout of every exploration dungeon that a player reaches by play, held at every stop from the tables on screens
// of every shape from the tall phone's to the tablet's: the camera centres the figure, within the map, and the HUD
// stands where it lays itself out for the screen.
#include "engine/core/FunctionRef.h"
#include "mystery/AreaStandIn.h"
#include "mystery/DungeonJourney.h"
#include "mystery/StopCheck.h"
#include "support/GameTest.h"
#include "types/MysteryType.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

namespace {

/// The HUD of dungeon 7, which counts soldiers and steps as the later dungeons' do; the opening's, which counts no
/// soldiers, is its own.
constexpr int kLater = 7, kOpening = 6;
const std::vector<int> kLaterDungeons{7, 8, 9, 10, 11};
constexpr Size kPhone{640, 1136}, kTallPhone{540, 1170}, kTablet{768, 1024};
/// The dungeons whose figures keep clear of the HUD wherever they come into sight: every one.
const std::set<int> kClearFartherOff{6, 7, 8, 9, 10, 11};
/// The screens between the tall phone's and the tablet's, the two included.
constexpr int kSteps = 8;

std::vector<Size> screensFromTheTallPhoneToTheTablet() {
    std::vector<Size> screens{kPhone};
    for (int step = 0; step <= kSteps; ++step) {
        const double share = double(step) / kSteps;
        screens.push_back({std::round(kTallPhone.width + (kTablet.width - kTallPhone.width) * share),
                           std::round(kTallPhone.height + (kTablet.height - kTallPhone.height) * share)});
    }
    return screens;
}

/// The mid-game player in a dungeon, by default dungeon 7, on a screen that the test turns from one shape to the next.
class DungeonLayout : public DungeonJourney {
protected:
    DungeonLayout() : DungeonJourney(kLater, "layout", kPhone) { login(); }
    /// Nobody logged in yet.
    explicit DungeonLayout(int dungeon) : DungeonJourney(dungeon, "layout", kPhone) {}

    /// Enters the dungeon and waits until the script gives the screen back and the pass conditions have folded away.
    void enter() {
        enterByTaps();
        if (HasFatalFailure()) return;
        watchTheScript();
        player.waitUntil([&] { return !passConditionsShown(); }, 10);
        ASSERT_FALSE(passConditionsShown()) << "the pass conditions stay";
    }

    /// Turns the screen to the frame's shape, so that the views lay themselves out for it; the map's viewport is the
    /// screen's.
    StopCamera turnTheScreen(Size frame) {
        director().setFrameSize(frame);
        player.wait(0.1);
        const StopCamera camera = stopCamera();
        const Size screen = director().getVisibleSize();
        EXPECT_EQ(camera.view, (Size{std::floor(screen.width), std::floor(screen.height)}));
        return camera;
    }
    /// Runs the check with the screen turned to each shape from the tall phone to the tablet.
    void onEveryScreen(FunctionRef<void(const StopCamera&)> check) {
        for (const Size frame : screensFromTheTallPhoneToTheTablet()) {
            SCOPED_TRACE(formatText("a screen of %s x %s", frame.width, frame.height));
            check(turnTheScreen(frame));
        }
    }
};

/// From every stop of every dungeon that a player reaches by play past the opening, each node linked to it, ahead or
/// back, shows its marker, and the monster that bars it, on the screen and clear of the HUD, on every shape.
TEST_F(DungeonLayout, EveryPlayedDungeonShowsTheWayAheadAtEachStopOnEveryScreen) {
    enter();
    if (HasFatalFailure()) return;
    const Size marker = player.node("node80001").getGlobalFixedBoundingBox().size();
    onEveryScreen([&](const StopCamera& camera) { expectTheWayAheadAtEveryStop(camera, marker, kLaterDungeons); });
}

/// At each stop of every dungeon that a player reaches by play past the opening, each figure, gear, award and name
/// label that the script stands by the stop or by a node linked to it, drawn as the map draws it and where the script
/// leaves it, lies whole on the screen and clear of the HUD, and none of them overlaps another or the player's figure
/// and name; the name of what stands two links away does so once it comes into sight, and whatever else comes into
/// sight keeps clear of the HUD; on every shape.
TEST_F(DungeonLayout, EveryPlayedDungeonKeepsWhatItPlacesByTheWayWholeAndApartAtEachStopOnEveryScreen) {
    enter();
    if (HasFatalFailure()) return;
    onEveryScreen([&](const StopCamera& camera) {
        expectWhatStandsByTheWayApartAtEveryStop(camera, kLaterDungeons, kClearFartherOff);
    });
}

/// The opening under its own HUD, as a new account meets it: the prologue read, the characters' talk tapped through and
/// the role made, the figure stands at the entry with the greeters beside it.
class OpeningLayout : public DungeonLayout {
protected:
    OpeningLayout() : DungeonLayout(kOpening) { login("layout-newcomer"); }

    void begin() {
        player.waitUntil([] { return Game.storyCom->getCurStoryId() == NEW_PLAYER_PROLOGUE_STORY; }, 10).wait(0.6);
        player.tap("panel/pan1").tap("panel/pan1");
        player.waitUntil([] { return Game.storyCom->getCurStoryId() != NEW_PLAYER_PROLOGUE_STORY; }, 15);
        for (int beat = 0; beat < 40 && !player.finds("tfName"); ++beat) {
            if (Game.storyCom->getCurStoryId() != 0 && (player.finds("panDialog") || player.finds("panel")))
                player.tap(player.finds("panDialog") ? "panDialog" : "panel", 0.6);
            else
                player.wait(0.5);
        }
        ASSERT_TRUE(player.finds("tfName")) << "no role is asked for: " << player.screenText();
        player.tap("btnConfirm", 3);
        ASSERT_FALSE(player.finds("tfName")) << player.screenText();
        arrived();
        if (HasFatalFailure()) return;
        // The first attendants, which came with the role, are shown.
        for (int card = 0; card < 4 && player.wait(0.5).sees("点击任意处继续"); ++card) player.tapOutside().wait(1);
        watchTheScript();
        player.waitUntil([&] { return !passConditionsShown(); }, 10);
        ASSERT_FALSE(passConditionsShown()) << "the pass conditions stay";
        shot("opening-under-its-hud");
    }
};

/// At each stop of the opening what its script stands by the way, the greeters at the entry as well as its monsters
/// and awards, lies whole and apart and clear of the opening's HUD wherever it comes into sight, body and name, on
/// every shape: the way climbs a screen's worth from stop to stop, so the greeters stay behind once the figure moves on
/// and an award bars the node on until it is taken.
TEST_F(OpeningLayout, KeepsWhatStandsByTheWayClearOfItsHudAtEachStopOnEveryScreen) {
    begin();
    if (HasFatalFailure()) return;
    onEveryScreen([&](const StopCamera& camera) {
        expectWhatStandsByTheWayApartAtEveryStop(camera, {kOpening}, kClearFartherOff);
    });
}

/// From every stop of the opening, under its own HUD, each node ahead shows its marker, and the monster that bars it,
/// on the screen and clear of the HUD, on every shape; the way back, which climbs down a screen's worth, lies under the
/// HUD's bottom bar.
TEST_F(OpeningLayout, ShowsTheWayAheadAtEachStopOnEveryScreen) {
    begin();
    if (HasFatalFailure()) return;
    const Size marker = player.node("node70001").getGlobalFixedBoundingBox().size();
    onEveryScreen([&](const StopCamera& camera) {
        expectTheWayAheadAtEveryStop(camera, marker, {kOpening}, WayShown::AheadOnly);
    });
}

/// The stop check weighs a follower where the figure puts it: behind the figure at each stop that it follows to, and
/// where an instruction sends it back, by the figure's own rule. No shipped dungeon has one, so dungeon 8's guide
/// follows in a stand-in.
class StopCheckOfAFollower : public GameTest {};

TEST_F(StopCheckOfAFollower, WeighsItWhereTheFigurePutsIt) {
    standInForAFollowingGuide();
    const std::shared_ptr<const MysteryConfigHelper> dungeon = MysteryConfigHelper::load(8);
    ASSERT_TRUE(dungeon);
    const std::multimap<int, PlacedBox> placed = placedByTheWay(*dungeon);
    const auto boxOf = [&](int node, const std::string& what) -> std::optional<Rect> {
        for (auto [item, end] = placed.equal_range(node); item != end; ++item) {
            if (item->second.entity == kGuide && !item->second.name && item->second.what.ends_with(what))
                return item->second.box;
        }
        return std::nullopt;
    };
    const auto pointOf = [&](int node) {
        const MysteryPoint at = dungeon->getNodePos(node).value();
        return Vec2{double(at.x), double(at.y)};
    };
    const MysteryInstruct& call = *dungeon->getInstructByConfig(kGuide);
    const MysteryPoint called = dungeon->tranAreaPosToDup(kGuideArea, call.intParam(1), call.intParam(2));
    const std::optional<Rect> standing = boxOf(kGuideNode, "");
    ASSERT_TRUE(standing) << "she is not weighed where she is called";
    // Each box is her figure's, moved from where she was called to where the figure puts her.
    const auto expectAt = [&](const std::optional<Rect>& box, Vec2 place, const std::string& what) {
        ASSERT_TRUE(box) << what;
        EXPECT_NEAR(box->x - standing->x, place.x - called.x, 1e-6) << what;
        EXPECT_NEAR(box->y - standing->y, place.y - called.y, 1e-6) << what;
    };
    // The pass, the stop after hers, reached from her node: where her walk behind the figure's ends.
    expectAt(boxOf(90008, " following from node90007"),
             mysteryPlayer::calFollowPos(1, {pointOf(kGuideNode), pointOf(90008)}).back(), "following to the pass");
    // Sent back at her node: behind the figure come from the node before.
    expectAt(boxOf(kGuideNode, " back behind the figure"),
             mysteryPlayer::calcTargetLenPt(pointOf(90006), pointOf(kGuideNode), mysteryPlayer::getFollowLen(1)),
             "sent back");
}

}  // namespace
