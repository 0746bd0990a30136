/*
 * Drives the chapter map and its detail, box, result, jade, item and choice views through a
 * simulated player, then checks both the screen and the requests the test server received. Tests
 * that go through the map call openMap, which waits for the home city, taps the building and hands
 * back the live view; others start a run or open a view straight from the shared Game components.
 * Views are looked up by type in Game.uiManager, so a null lookup is how a test proves that one
 * has closed. Many waits belong to the checks, since several views ignore taps or close by
 * themselves after a set time.
 */
#include "Game.h"
#include "config/MysteryConfig.h"
#include "data/TransSceneCom.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "protocol/mystery.h"
#include "server/features/mystery.h"
#include "support/Journey.h"
#include "types/GlobalEvent.h"
#include "types/HallBuildingType.h"
#include "types/HudType.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/display.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/HomeView.h"
#include "ui/mystery/CCMysteryAwardView.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/CCMysteryCapterNode.h"
#include "ui/mystery/CCMysteryCapterView.h"
#include "ui/mystery/CCMysteryDetailView.h"
#include "ui/mystery/CCMysteryDupResultUI.h"
#include "ui/mystery/CCMysteryGetJade.h"
#include "ui/mystery/CCMysteryHudGetJadeShow.h"
#include "ui/mystery/CCMysterySelectTrigger.h"
#include "ui/mystery/CCMysteryToolDescUI.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/role/PlayerDB.h"

namespace {

/// The mid-game player (cave at level 8, dungeons 6 and 7 passed) opens the chapter map from the home city.
struct MysteryCapterView : Journey {
    // Waits before dereferencing, so a test may call it right after a login or a scene change.
    // Some tests call it only for that wait and drop the result.
    HomeView& home() {
        player.waitUntil([] { return Game.uiManager->getLayer<HomeView>() != nullptr; });
        return *Game.uiManager->getLayer<HomeView>();
    }
    // The returned reference is good only while the map stays open: entering a dungeon closes the
    // map, and the view must not be touched after that. The shot name is a parameter so that each
    // test keeps its own picture of the entry.
    CCMysteryCapterView& openMap(std::string_view shot = "home-mystery-entry") {
        HomeView& view = home();
        view.moveToBuilding(int(E_BUILDING::MYSTERY));
        // The wait comes before the building is measured, because the tap point is worked out from
        // where the building stands after the move.
        player.wait(1).shot(shot);
        // The building's right side, clear of the HUD's troop panel.
        const Rect building = view.getBuilding(E_BUILDING::MYSTERY)->getContener().getGlobalFixedBoundingBox();
        // The point lies 14 units inside the right edge at half height: a building spanning x 100
        // to 300 is tapped at x 286.
        player.tapAt({building.right() - 14, building.center().y});
        player.waitUntil([] { return Game.uiManager->getLayer<CCMysteryCapterView>() != nullptr; });
        return *Game.uiManager->getLayer<CCMysteryCapterView>();
    }
    // The id must belong to an item on the map, since the lookup's result is dereferenced
    // unchecked.
    Node& item(CCMysteryCapterView& view, int dungeonId) { return *view.getMapObj()->getMysteryItem(dungeonId); }
    // Looks only at the direct children of panSpine and matches part of the skeleton's file name,
    // so the folder and extension don't matter. Children that are not a Spine are skipped, and an
    // empty panel gives false.
    static bool hasMarker(Node& item, std::string_view name) {
        for (const Ref<Node>& child : item.at("panSpine").getChildren()) {
            if (auto* skeleton = dynamic_cast<Spine*>(child.get());
                skeleton && skeleton->getFile().find(name) != std::string::npos)
                return true;
        }
        return false;
    }
};

TEST_F(MysteryCapterView, TheMapShowsEachDungeonsStateAndTheDetailEntersIt) {
    CCMysteryCapterView& view = openMap();
    player.wait(0.5).shot("mystery-chapter-map");
    // The count is exact, so a map that asked twice while opening would fail here as well.
    EXPECT_EQ(server.received(cmd::MysteryMoonBox).size(), 1u) << "the map asks which boxes are claimed";

    // Passed dungeons carry the mark and their moons; the last unlocked one (8) the attack marker.
    EXPECT_TRUE(item(view, 6).at("imgPass").isVisible());
    EXPECT_TRUE(item(view, 7).at("imgPass").isVisible());
    EXPECT_FALSE(item(view, 8).at("imgPass").isVisible());
    EXPECT_FALSE(hasMarker(item(view, 6), "slgattack"));
    EXPECT_TRUE(hasMarker(item(view, 8), "slgattack"));
    EXPECT_FALSE(item(view, 8).at("panName/imgLocked").isVisible());
    // Dungeon 9 waits for 8: locked, without its moons.
    EXPECT_TRUE(item(view, 9).at("panName/imgLocked").isVisible());
    EXPECT_FALSE(item(view, 9).at("panShow").isVisible());

    // The cursor stands on the first dungeon not passed.
    Node* cursor = view.getRole();
    ASSERT_TRUE(cursor);
    const Vec2 cursorAt = cursor->getWorldPosition();
    const Rect of8 = item(view, 8).getGlobalFixedBoundingBox();
    // Only the horizontal position is compared, within 60 units: for an item centred at x 300 the
    // cursor may stand anywhere from 240 to 360.
    EXPECT_NEAR(cursorAt.x, of8.center().x, 60);

    // The moon box entry counts the player's jade total against the first unclaimed box.
    const std::string progress = view.at<Text>("panBox/panProgress/labProgress").getString();
    // Row 1 stands for the first unclaimed box, which holds as long as the seeded player has not
    // claimed it.
    EXPECT_EQ(progress, formatText("%d/%d", Game.playerDB->getJadeTotal(), MysteryMoonAwardConfig.at(1).moon));

    // A locked dungeon tells why; the next one opens its detail.
    player.tap(item(view, 9));
    EXPECT_TRUE(player.sees("请先通关上一个秘境"));
    // The message alone would not prove the lock, so the test also makes sure that no detail
    // opened behind it.
    EXPECT_EQ(Game.uiManager->getLayer<CCMysteryDetailView>(), nullptr);
    player.wait(2).tap(item(view, 8));
    ASSERT_TRUE(Game.uiManager->getLayer<CCMysteryDetailView>());
    player.shot("mystery-detail");
    EXPECT_TRUE(player.sees(MysteryConfig.at(8).name));
    EXPECT_TRUE(player.sees(MysteryConfig.at(8).cdn_des[0]));
    {
        // The name stands on the title plate, in its middle, as every dialog's title does.
        auto& detail = *Game.uiManager->getLayer<CCMysteryDetailView>();
        const Rect plate = detail.at("panMain/panTitle").getGlobalFixedBoundingBox();
        auto& name = detail.at<Text>("labName");
        EXPECT_EQ(name.getString(), MysteryConfig.at(8).name);
        // Takes the bounds of the text itself rather than of its node, and carries them through
        // the node's transform into world space, where they can be compared with the plate's box.
        const Rect drawn = name.getNodeToWorldTransform().bounds(name.getTextBounds());
        EXPECT_NEAR(drawn.center().y, plate.center().y, 6) << "plate " << plate.y << ".." << plate.top();
        EXPECT_NEAR(drawn.center().x, plate.center().x, 6);
        // Centring alone would accept a name that sticks out equally on both sides, so both edges
        // are checked too.
        EXPECT_GE(drawn.x, plate.x);
        EXPECT_LE(drawn.right(), plate.right());
    }
    player.tap("btnEnter");
    // The tap only starts the entry; the instance appears later, and the checks on the request and
    // the closed map make sense only after that.
    player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() != nullptr; });
    player.wait(0.5);
    EXPECT_EQ(server.received(cmd::MysteryEnter).size(), 1u);
    EXPECT_EQ(Game.uiManager->getLayer<CCMysteryCapterView>(), nullptr) << "the run closes the map";
}

/// The tip of each unmet moon on the detail view tells that moon's own hint, which names what the dungeon holds, and
/// closes on a tap; a met moon offers none.
TEST_F(MysteryCapterView, TheDetailsTipTellsEachUnmetMoonsHint) {
    CCMysteryCapterView& view = openMap();
    player.tap(item(view, 8));
    CCMysteryDetailView* detail = Game.uiManager->getLayer<CCMysteryDetailView>();
    ASSERT_TRUE(detail);
    const MysteryRow& dungeon = MysteryConfig.at(8);
    const MysteryInfo* info = Game.mysteryCom->getMysteryInfo(8);
    // Counts the tips really opened. Rows of met moons are skipped, so without this count the loop
    // could finish without testing a single tip.
    int tipsShown = 0;
    const auto rows = detail->at<ListView>("panMain/conditionList").getItems();
    // Has to stop the test on a mismatch, because the loop uses the row's index to read
    // cdn_detail.
    ASSERT_EQ(rows.size(), dungeon.cdn_detail.size());
    for (size_t index = 0; index < rows.size(); ++index) {
        Node& tips = rows[index]->at("panContent/btnTips");
        // Moons are numbered from 1 and rows from 0, so row 0 asks for moon 1 and row 2 for moon
        // 3. A dungeon with no info yet counts as having no moon met.
        const bool met = info && info->score_detail.contains(int(index + 1));
        EXPECT_EQ(tips.isVisible(), !met) << "moon " << index + 1;
        if (!tips.isVisible()) continue;
        player.tap(tips).wait(0.3);
        ASSERT_TRUE(player.finds("ComContentUI")) << "moon " << index + 1;
        EXPECT_TRUE(player.sees(dungeon.cdn_detail[index])) << player.screenText();
        player.shot(formatText("mystery-detail-tip%d", int(index + 1)));
        // The tip must be gone before the next round, which taps another row's button and looks
        // for ComContentUI again.
        EXPECT_FALSE(player.tapAt(display::center()).finds("ComContentUI"));
        ++tipsShown;
    }
    EXPECT_GT(tipsShown, 0) << "the player has met every moon of dungeon 8";
    // Each tip was closed by a tap in the middle of the screen, and none of those taps may have
    // reached through and closed the detail.
    EXPECT_TRUE(Game.uiManager->getLayer<CCMysteryDetailView>()) << "the detail stays";
}

TEST_F(MysteryCapterView, TheMapCoversATallPhoneFromTopToBottom) {
    // The frame is set before the map opens, so that the view is laid out for the tall screen from
    // the start.
    director().setFrameSize({540, 1170});
    CCMysteryCapterView& view = openMap("home-mystery-entry-tall");
    const Rect picture = view.getMapObj()->getMapNode()->getGlobalFixedBoundingBox();
    // The picture may overhang the screen but not fall short of it: one running from -20 to 20
    // above the top passes. The 1e-6 absorbs rounding when the edges meet exactly.
    EXPECT_LE(picture.y, 1e-6);
    EXPECT_GE(picture.top(), display::height() - 1e-6);
}

TEST_F(MysteryCapterView, ANoviceFindsTheSecondDungeonBehindTheFirstAndTheCave) {
    relogin("novice");
    // As it stands before the opening dungeon is passed.
    arrange([&] { me().push(cmd::MysteryShortInfo, {.list = {{.id = 6}}}); });
    CCMysteryCapterView& view = openMap("home-mystery-entry-novice");
    player.wait(0.5).shot("mystery-chapter-novice");
    EXPECT_TRUE(hasMarker(item(view, 6), "slgattack"));
    EXPECT_TRUE(item(view, 6).at("panShow").isVisible());
    // Neither dungeon 6 passed nor the cave at level 2: the name row hides, and a tap does nothing.
    EXPECT_FALSE(item(view, 7).at("panName").isVisible());
    player.tap(item(view, 7));
    EXPECT_EQ(Game.uiManager->getLayer<CCMysteryDetailView>(), nullptr);

    // The first dungeon has no predecessor: its detail opens, with every condition grey and one must mark.
    player.tap(item(view, 6));
    CCMysteryDetailView* detail = Game.uiManager->getLayer<CCMysteryDetailView>();
    ASSERT_TRUE(detail);
    // Counts the marked rows instead of naming one, so the test does not depend on which condition
    // is the compulsory one.
    int musts = 0;
    for (const Ref<Node>& row : detail->at("panMain/conditionList").getChildren()) {
        EXPECT_TRUE(row->at("imgIcon").isGray());
        if (row->at("panContent/imgMust").isVisible()) ++musts;
    }
    EXPECT_EQ(musts, 1);
    player.tapOutside();
    EXPECT_EQ(Game.uiManager->getLayer<CCMysteryDetailView>(), nullptr);
}

}  // namespace

namespace {

// Needs no fixture: sorted works on the list and the moon count it is given, without a player or
// an open view.
TEST(MysteryMoonBoxOrder, UnclaimedWithinReachFirstThenByNeed) {
    const std::vector<MoonAwardEntry> boxes{{.id = 1, .isGot = true, .needMoon = 3},
                                            {.id = 2, .needMoon = 6},
                                            {.id = 3, .needMoon = 9},
                                            {.id = 4, .isGot = true, .needMoon = 12},
                                            {.id = 5, .needMoon = 15}};
    auto ids = [](const std::vector<MoonAwardEntry>& list) {
        std::vector<int> out;
        for (const MoonAwardEntry& box : list) out.push_back(box.id);
        return out;
    };
    // With 9 moons, boxes 2 (needs 6) and 3 (needs 9) are unclaimed and within reach, so they
    // lead. Box 5 (needs 15) is unclaimed but out of reach and follows. The claimed boxes 1 and 4
    // come last, again by need, 3 before 12.
    EXPECT_EQ(ids(CCMysteryAwardView::sorted(boxes, 9)), (std::vector<int>{2, 3, 5, 1, 4}))
        << "a need equal to the moons is within reach";
    // With no moons nothing is within reach, so need alone decides. The input runs 15, 9, 6, which
    // shows that the result is sorted and not merely left in its given order.
    EXPECT_EQ(ids(CCMysteryAwardView::sorted({boxes[4], boxes[2], boxes[1]}, 0)), (std::vector<int>{2, 3, 5}));
}

// Adds nothing to its base; it gives the tests below a suite name of their own while they keep
// openMap and the other helpers.
struct MysteryViews : MysteryCapterView {};

TEST_F(MysteryViews, TheMoonBoxesClaimOnceAndGoBackToTheMap) {
    CCMysteryCapterView& view = openMap("home-mystery-entry-boxes");
    player.tap(view.at("panBox/panSpine"));
    ASSERT_TRUE(Game.uiManager->getLayer<CCMysteryAwardView>());
    player.wait(0.3).shot("mystery-moon-boxes");
    // Five moons: the first box (3) is claimable, the next (6) shows the go button.
    EXPECT_EQ(Game.playerDB->getJadeTotal(), Game.mysteryCom->getAllGainedMoonNum()) << "the seed keeps them equal";
    // Opening the map has already sent this command once, so the claim is measured against the
    // count at this moment.
    const size_t asked = server.received(cmd::MysteryMoonBox).size();
    Node* first = nullptr;
    for (Node* button : player.matches("CCMysteryAwardView//btnGet")) {
        // A row can hide the button itself or the panel around it, so both must be visible for the
        // box to be claimable. At five moons only the box needing 3 qualifies; if several did, the
        // last match would be kept.
        if (button->isVisible() && button->getParent()->isVisible()) first = button;
    }
    ASSERT_TRUE(first);
    player.tap(*first, 0);
    // The second tap follows with no wait between, before the row is refilled, and must not send
    // another claim.
    player.tap(*first, 0);
    player.wait(0.5);
    EXPECT_EQ(server.received(cmd::MysteryMoonBox).size(), asked + 1) << "one claim per row until it is refilled";
    EXPECT_TRUE(Game.mysteryCom->isBoxGot(1));
    EXPECT_TRUE(Game.uiManager->getLayer<ComAwardContent>()) << "the rewards are shown";
    player.wait(2).shot("mystery-moon-boxes-claimed");
    // With five moons the next box, which needs 6, is still out of reach, so nothing is left to
    // claim.
    EXPECT_FALSE(view.at("panBox/imgRed").isVisible());
    while (Game.uiManager->getLayer<ComAwardContent>() != nullptr) player.tapOutside();
    player.tapText("前往");
    EXPECT_EQ(Game.uiManager->getLayer<CCMysteryAwardView>(), nullptr);
    EXPECT_TRUE(Game.uiManager->getLayer<CCMysteryCapterView>());
}

/// The novice's three moons of the opening reach the first box, which its jade lets it claim, and the dot goes.
TEST_F(MysteryViews, ANoviceClaimsTheBoxThatItsOpeningReachesAndTheDotClears) {
    relogin("novice");
    CCMysteryCapterView& view = openMap("home-mystery-entry-novice-boxes");
    // Seen lit before the claim, so that the dark dot at the end is shown to be the claim's doing.
    EXPECT_TRUE(view.at("panBox/imgRed").isVisible());
    EXPECT_EQ(view.at<Text>("panBox/panProgress/labProgress").getString(), "3/3");
    player.tap(view.at("panBox/panSpine"));
    ASSERT_TRUE(Game.uiManager->getLayer<CCMysteryAwardView>());
    player.wait(0.3).shot("mystery-moon-boxes-novice");
    // Collects all claimable buttons rather than keeping one, so that their number can be checked
    // before the first is tapped.
    std::vector<Node*> claimable;
    for (Node* button : player.matches("CCMysteryAwardView//btnGet")) {
        if (button->isVisible() && button->getParent()->isVisible()) claimable.push_back(button);
    }
    ASSERT_EQ(claimable.size(), 1u) << "the first box alone";
    player.tap(*claimable.front()).wait(0.5);
    EXPECT_TRUE(Game.mysteryCom->isBoxGot(1));
    // Looks at the server's own record as well as the client's, so a claim that changed only the
    // client's state would not pass.
    EXPECT_TRUE(me().state<server::MysteryProgress>().got_boxes.contains(1));
    while (Game.uiManager->getLayer<ComAwardContent>() != nullptr) player.tapOutside();
    player.shot("mystery-moon-boxes-novice-claimed");
    player.tap(Game.uiManager->getLayer<CCMysteryAwardView>()->at("panMain/btnClose"))
        .shot("mystery-chapter-novice-claimed");
    EXPECT_FALSE(view.at("panBox/imgRed").isVisible());
}

TEST_F(MysteryViews, TheResultWaitsItsAnimationAndLeavesTheDungeon) {
    Game.mysteryLogicCom->reqEnterMysteryDup(8);
    player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() != nullptr; });
    player.wait(1);
    // Opens the result directly with the out-of-steps flag, so the test does not have to spend the
    // dungeon's steps first. The run itself is still under way, which is why closing the result
    // has to quit it.
    Game.mysteryLogicCom->openMysteryDupResult({.mysteryId = 8, .bOutOfLeftCount = true});
    CCMysteryDupResultUI* result = Game.uiManager->getLayer<CCMysteryDupResultUI>();
    ASSERT_TRUE(result);
    EXPECT_TRUE(player.sees("行动步数已经用完，探索失败"));
    player.tapAt({display::cx(), display::cy()});
    EXPECT_TRUE(Game.uiManager->getLayer<CCMysteryDupResultUI>()) << "a tap in the first two seconds does nothing";
    // These two seconds carry the test past the time in which the result ignores taps.
    player.wait(2).shot("mystery-result-steps");
    EXPECT_TRUE(player.sees(MysteryConfig.at(8).cdn_des[0]));
    // Counted just before the closing tap, so that the one extra request can be put down to that
    // tap.
    const size_t quits = server.received(cmd::MysteryQuit).size();
    player.tapAt({display::cx(), display::cy()});
    player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() == nullptr; });
    EXPECT_EQ(server.received(cmd::MysteryQuit).size(), quits + 1) << "a failure in a running dungeon quits it first";
}

// A gear's bar under way, or a locking instruction whose release never came, leaves with the run: the HUD's lock
// would otherwise take every touch at home.
TEST_F(MysteryViews, ALockThatTheRunLeftIsGivenBackWithIt) {
    Game.mysteryLogicCom->reqEnterMysteryDup(8);
    player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() != nullptr; });
    player.wait(1);
    // Locks the HUD with no matching release, so only the end of the run can lift the lock.
    Game.dispatchCustomEvent(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE, HudLockChange{.bLock = true});
    // Without this check the last line would pass even if the lock had never appeared.
    ASSERT_TRUE(player.finds("panLock"));
    Game.mysteryLogicCom->openMysteryDupResult({.mysteryId = 8, .bOutOfLeftCount = true});
    // The result has to outlast its two seconds before the tap below can close it.
    player.wait(2);
    player.tapAt({display::cx(), display::cy()});
    player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() == nullptr; });
    player.wait(1);
    EXPECT_FALSE(player.finds("panLock"));
}

}  // namespace

namespace {

// The opening story's end sets off the first dungeon's opening scene, which locks the HUD for its few seconds. Left
// meanwhile (the console goes anywhere), the run pauses with the scene's release still to come: the lock waits with
// it, and the place left for takes touches.
TEST_F(MysteryViews, ALockTheRunHoldsWaitsWithItWhileItIsPaused) {
    Game.mysteryLogicCom->reqEnterMysteryDup(6);
    player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() != nullptr; });
    player.wait(2);
    Game.storyCom->start(1000, {}, true);
    // Skipping counts as the story's end, and it is that end which sets off the scene that takes
    // the lock.
    player.wait(1).tap("btnSkip");
    player.wait(1);
    ASSERT_TRUE(player.finds("panLock")) << "the scene set off by the story's end has begun";
    Game.transSceneCom->transToScene(Place::Home);
    HomeView& city = home();
    player.wait(1).shot("mystery-paused-under-way-home");
    // The run must still exist here, merely paused; a run that had been dropped would also leave
    // the city unlocked, but would have nothing to return to.
    EXPECT_TRUE(Game.mysteryLogicCom->getCurInstance()->isPausing());
    EXPECT_FALSE(player.finds("panLock")) << "the paused run's lock stays with it";

    // The building takes the tap and goes back to the run under way, whose scene goes on locked and lets go.
    city.moveToBuilding(int(E_BUILDING::MYSTERY));
    player.wait(1);
    const Rect building = city.getBuilding(E_BUILDING::MYSTERY)->getContener().getGlobalFixedBoundingBox();
    player.tapAt({building.right() - 14, building.center().y});
    player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance()->isRuning(); });
    player.wait(0.5);
    // Has to be checked before the long wait below, which gives the scene time to finish and
    // release the lock.
    EXPECT_TRUE(player.finds("panLock")) << "back in the dungeon, its scene goes on locked";
    player.wait(5);
    EXPECT_FALSE(player.finds("panLock")) << "its scene let go";
    EXPECT_EQ(Game.storyCom->getCurStoryId(), 1001) << "and it plays its story after";
}

// Another suite name on the same base, with no state or helpers added.
struct MysteryJadeViews : MysteryCapterView {};

TEST_F(MysteryJadeViews, TheJadeGainHoldsTheFigureUntilItIsDismissed) {
    int heard = 0;
    // The listener is tied to this node through a raw pointer, so the Ref keeps the node alive for
    // the whole test.
    const Ref<Node> owner = make<Node>();
    ListenerId listening = Game.addEventListenerWithFixedPriority(GlobalEvent::MYSTETY_GETED_JADE,
                                                                  {owner.get(), [&heard](const Event&) { ++heard; }});
    Game.mysteryLogicCom->openGetJadeUI(7, "一块温润的通灵玉");
    auto* view = Game.uiManager->getLayer<CCMysteryGetJade>();
    ASSERT_TRUE(view);
    player.tapAt({display::cx(), display::cy()});
    // Closing in code is tried as well as tapping: both must be refused during the hold, and
    // neither may send the event.
    view->destroy();
    EXPECT_TRUE(Game.uiManager->getLayer<CCMysteryGetJade>()) << "held for 1.5 seconds";
    EXPECT_EQ(heard, 0);
    player.wait(1.6).shot("mystery-jade-gain");
    EXPECT_TRUE(player.sees("一块温润的通灵玉"));
    player.tapAt({display::cx(), display::cy()}).wait(0.8);
    EXPECT_EQ(Game.uiManager->getLayer<CCMysteryGetJade>(), nullptr);
    EXPECT_EQ(heard, 1) << "the figure walks on";
    // The callback writes to a local variable by reference, so it is removed before that variable
    // goes out of scope.
    Game.removeEventListener(listening);
}

TEST_F(MysteryJadeViews, TheHomeOverlayShowsTheJadeAndTellsTheBuilding) {
    home();
    int told = 0;
    // Opened like a view so that it receives the topics sent to views. It holds a reference to the
    // test's counter, which must outlive it.
    struct Listener : UIer {
        int& told;
        explicit Listener(int& count) : told(count) {}
        void notify(Topic topic, const EventData& data) override {
            // The topic is compared first, so the data is read as a JadeGainShow only for the
            // event expected to carry one. The result of find is dereferenced unchecked.
            if (topic == Topic(GlobalEvent::MYSTER_GET_JADE_SHOW) && data.find<JadeGainShow>()->num == 4) ++told;
        }
    };
    openView<Listener>(told);
    Game.mysteryCom->openGetJadeShowView(4);
    player.wait(0.5).shot("mystery-jade-overlay");
    EXPECT_TRUE(player.sees("+4"));
    // By about 1.7 seconds after opening the building has been told, and by about 2.9 the overlay
    // has gone.
    player.wait(1.2);
    EXPECT_EQ(told, 1);
    player.wait(1.2);
    EXPECT_EQ(Game.uiManager->getLayer<CCMysteryHudGetJadeShow>(), nullptr) << "it closes by itself";

    Game.mysteryCom->openGetJadeShowView(0);
    EXPECT_TRUE(player.sees("+0"));
    player.tapAt({display::cx(), display::cy()});
    player.wait(2);
    EXPECT_EQ(told, 1) << "an early tap closes it untold";
}

TEST_F(MysteryJadeViews, TheHomeOverlaysCountStandsWholeInItsPanelWhateverTheGain) {
    home();
    // The cases cover the plain, 万 and 亿 forms and both ends of the range. 123456 is 12.3456万 and
    // rounds to 12.35; the largest value divided by a hundred million is 92233720368.5477 and
    // rounds to .55. A loss brings its own minus sign and gets no plus.
    for (const auto& [gain, shown] : {std::pair{int64_t(4), "+4"}, std::pair{int64_t(123456), "+12.35万"},
                                      std::pair{INT64_MAX, "+92233720368.55亿"},
                                      std::pair{INT64_MIN, "-92233720368.55亿"}}) {
        SCOPED_TRACE(shown);
        Game.mysteryCom->openGetJadeShowView(gain);
        player.wait(0.3);
        if (gain == INT64_MIN) player.shot("mystery-jade-overlay-lowest");
        auto* view = Game.uiManager->getLayer<CCMysteryHudGetJadeShow>();
        ASSERT_TRUE(view);
        const Rect panel = view->at("panMain/panBg").getGlobalFixedBoundingBox();
        const Rect count = view->at("panMain/panBg/panContent/fntNum").getGlobalFixedBoundingBox();
        const Rect icon = view->at("panMain/panBg/panContent/imgIcon").getGlobalFixedBoundingBox();
        EXPECT_EQ(view->at<TextBMFont>("panMain/panBg/panContent/fntNum").getString(), shown);
        EXPECT_GE(count.x, panel.x);
        EXPECT_LE(count.right(), panel.right());
        EXPECT_GE(count.x, icon.right()) << "beside the icon, not over it";
        // Removed before the next gain, so that the next round's lookup by type finds the new
        // overlay and not this one.
        view->destroy();
        player.wait(0.2);
    }
}

TEST_F(MysteryJadeViews, TheBuildingFliesACopyForEachJadeOfAnOrdinaryGainAndNoMoreForAHugeOne) {
    home();
    // A gain of 4 sends out 4 copies, while the largest possible gain stops at 10, so the number
    // of nodes does not grow with the amount.
    for (const auto& [gain, shown, copies] :
         {std::tuple{int64_t(4), "+4", size_t(4)}, std::tuple{INT64_MAX, "+92233720368.55亿", size_t(10)}}) {
        SCOPED_TRACE(shown);
        Game.mysteryCom->openGetJadeShowView(gain);
        player.wait(0.5);
        if (gain != 4) player.shot("mystery-jade-overlay-huge");
        EXPECT_TRUE(player.sees(shown));
        // The copies are added straight to the running scene, so their number is the growth of its
        // child list. It is counted after the overlay is up but before the copies set off.
        const size_t before = display::getRunningScene()->getChildren().size();
        player.wait(1.1).shot(gain == 4 ? "mystery-jade-flying" : "mystery-jade-flying-huge");
        EXPECT_EQ(display::getRunningScene()->getChildren().size() - before, copies);
        // Lets the copies and the overlay go, so that the next round starts counting from a
        // settled scene.
        player.wait(2);
        EXPECT_EQ(Game.uiManager->getLayer<CCMysteryHudGetJadeShow>(), nullptr) << "it closes by itself";
    }
    // The city still answers a tap on the entry.
    openMap("home-mystery-entry-after-jade");
}

}  // namespace

namespace {

TEST_F(MysteryJadeViews, AnItemsDescriptionClosesAtATap) {
    EXPECT_EQ(mysteryItemIcon(5), "uires/mystery/mystery_item/mochi1.png");
    EXPECT_EQ(mysteryItemIcon2(11), "uires/mystery/mystery_item/icon_ghostfire.png");
    EXPECT_EQ(mysteryItemIcon(404), "");
    Game.mysteryLogicCom->openMysteryToolDescUI(5);
    ASSERT_TRUE(Game.uiManager->getLayer<MysteryToolDescUI>());
    player.wait(0.3).shot("mystery-item-desc");
    EXPECT_TRUE(player.sees("墨汁"));
    // Opened by id alone, the description shows no amount line.
    EXPECT_FALSE(player.sees("数量:"));
    player.tapAt({display::cx(), display::cy()});
    EXPECT_EQ(Game.uiManager->getLayer<MysteryToolDescUI>(), nullptr);
}

}  // namespace

namespace {

TEST_F(MysteryJadeViews, AChoiceMarksOneAnswerAndSendsItsPositionOnce) {
    Game.mysteryLogicCom->reqEnterMysteryDup(8);
    player.waitUntil([] { return Game.mysteryLogicCom->getCurInstance() != nullptr; });
    player.wait(1);
    // Stays at -1 unless the callback reports an answer, which is how the last line tells that a
    // refusal was not passed on as a result.
    int heard = -1;
    const Ref<Node> owner = make<Node>();
    Game.mysteryLogicCom->openSelectTrigger(424242, 901, {owner.get(), [&heard](int result) { heard = result; }});
    auto* view = Game.uiManager->getLayer<CCMysterySelectTrigger>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(player.sees(mysterySelectQuestionConfig.at(901).question));
    player.tapText(mysterySelectQuestionConfig.at(901).answer_list[0]);
    player.tapText(mysterySelectQuestionConfig.at(901).answer_list[1]);
    // The choice counts from 1, so answer_list[1] gives 2. It also shows that the second tap
    // replaced the first answer instead of adding to it.
    EXPECT_EQ(view->getChoice(), 2);
    player.shot("mystery-choice");
    Node& send = view->at("panMain/btnSend");
    // While the dungeon is paused nothing goes, and the answer can still be sent once it runs again.
    const size_t sent = server.received(cmd::MysteryGearOpen).size();
    Game.mysteryLogicCom->getCurInstance()->pause();
    player.tap(send, 0);
    player.wait(0.3);
    // The tap during the pause must send nothing and must not use up the one send either, since
    // the same button has to work after resume.
    EXPECT_EQ(server.received(cmd::MysteryGearOpen).size(), sent);
    Game.mysteryLogicCom->getCurInstance()->resume();
    player.wait(0.3);
    player.tap(send, 0);
    player.tap(send, 0);
    // Two taps without a wait between them give one request, as the reply to the first has not yet
    // come.
    EXPECT_EQ(server.received(cmd::MysteryGearOpen).size(), sent + 1) << "one send per reply";
    // No gear stands under that id: the server refuses, and the answer is not taken.
    player.wait(0.5);
    EXPECT_EQ(heard, -1);
}

}  // namespace
