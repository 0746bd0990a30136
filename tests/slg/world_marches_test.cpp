#include <gmock/gmock.h>

#include <set>

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "engine/anim/FrameAnimation.h"
#include "engine/core/Format.h"
#include "engine/platform/Files.h"
#include "engine/platform/Io.h"
#include "engine/render/Sprite.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "slg/MapLayerTest.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "ui/common/UIer.h"
#include "ui/slg/SlgBulletLayout.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/SlgWorldLineLayout.h"
#include "ui/slg/slgActor/WorldBullet.h"
#include "ui/slg/slgActor/WorldLine.h"
#include "ui/slg/slgActor/WorldLineAnimate.h"
#include "ui/slg/slgActor/WorldLineAnimateCache.h"

namespace {

using testing::ElementsAre;

/// Stands in for the map screen: hands projectiles to a bullet layer and keeps what the marches announce.
class MapStandIn : public UIer {
public:
    // The shot is copied into the list before the layer sees it, so a test can still read what was
    // fired after the bullet has burst and gone. With no layer set, shots are only recorded and
    // nothing flies.
    void notify(Topic topic, const EventData& data) override {
        if (topic == Topic(GlobalEvent::SLG_START_BULLET)) {
            shots.push_back(data.as<SlgBulletInfo>());
            if (bullets) bullets->addWorldBullet(data);
        }
        if (topic == Topic(GlobalEvent::SLG_ATK_GRID_DIR)) turns.push_back(data.value());
    }
    // Not owned. openMap() points it at a layer that lives in the test's own body, so that layer
    // must still exist whenever a march announces a shot.
    SlgBulletLayout* bullets = nullptr;
    std::vector<SlgBulletInfo> shots;
    std::vector<Value> turns;
};

class Marches : public MapLayerTest {
protected:
    Ref<WorldLineAnimateCache> cache = make<WorldLineAnimateCache>();

    Marches() {
        // The times in the tests are read against this clock: a record of 900 to 1100 is halfway
        // along, 900 to 990 has arrived, and 1002 to 1100 starts in two seconds. Likewise marches
        // near tile 60,48 are in view and those near 300,300 are not.
        TimeUtil.setCurTimeStamp(1000);
        Game.slgMapCom->setCenterGridPos(60, 48);
        // The count sits on the shared map component, not on the fixture, so bullets counted by an
        // earlier test could otherwise carry over.
        Game.slgMapCom->resetMapBulletCount();
    }

    /// Both layers loaded, and a stand-in map that hands the marches' shots to the bullet layer.
    MapStandIn& openMap(SlgWorldLineLayout& marches, SlgBulletLayout& bullets) {
        marches.onProLoadComplete();
        bullets.onProLoadComplete();
        MapStandIn& map = openView<MapStandIn>();
        map.bullets = &bullets;
        return map;
    }

    /// A march of one troop, unless others are given.
    static WorldLineRecord march(int64_t id, SlgGrid from, SlgGrid to, double start, double end,
                                 const std::vector<std::vector<int>>& troops = {{2101, 2201}}) {
        // The base class name is needed: unqualified, the call would find this function itself and
        // recurse without end.
        return MapLayerTest::march(id, from, to, start, end, troops);
    }

    /// The atlases asked for are loaded, and a frame has passed.
    void loaded() {
        io().settle();
        player.wait(kFrame);
    }

    /// The soldiers of a troop that are shown, by row.
    static std::vector<size_t> shownByRow(const WorldLine& line, int troop, size_t columns) {
        // Counts rows within one troop, numbered from 1. The columns given must be the number of
        // soldiers abreast in that troop: with 3, soldiers 0 to 2 fall in row 0 and 3 to 5 in row
        // 1. Too small a value would index past the last row. Hidden soldiers still take up a
        // place, or the visible ones behind them would slide forward.
        std::vector<size_t> rows(WorldLine::kRows, 0);
        size_t i = 0;
        for (const Ref<WorldLineAnimate>& soldier : line.getSoldiers()) {
            if (soldier->index != troop) continue;
            if (soldier->isVisible()) ++rows[i / columns];
            ++i;
        }
        return rows;
    }
};

// ---- The soldiers' animations and their cache

TEST_F(Marches, SoldiersOfOneModelShareOneAtlasLoadAndOneAnimation) {
    // Directions 8 and 2 both resolve to image set 2, so the two soldiers end up on one key and
    // one sheet.
    const Ref<WorldLineAnimate> first = make<WorldLineAnimate>(SoldierModel(std::string("slgAttType2")), 8, *cache);
    const Ref<WorldLineAnimate> second = make<WorldLineAnimate>(SoldierModel(std::string("slgAttType2")), 2, *cache);
    layer->addChild(first);
    layer->addChild(second);
    first->changeAnimation("run");
    second->changeAnimation("run");
    // Down-left uses the frames of down-right.
    const std::string key = "slgAttType2-2-run";
    // Counts rise when an animation is asked for, not when it arrives, so both already stand at 2
    // while the sheet is still loading.
    EXPECT_EQ(cache->getAnimationCount(key), 2);
    EXPECT_EQ(cache->getAtlasCount("att_race_soldier"), 2);
    EXPECT_EQ(cache->getAtlasState("att_race_soldier"), AtlasLoadState::eLoading);
    EXPECT_EQ(first->getCurAction(), "") << "nothing shows before the atlas is there";

    loaded();
    EXPECT_EQ(cache->getAtlasState("att_race_soldier"), AtlasLoadState::eLoaded);
    EXPECT_EQ(first->getCurAction(), "run");
    EXPECT_EQ(second->getCurAction(), "run");
    const Ref<FrameAnimation> animation = animationCache().getAnimation(key);
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->getFrames().size(), 4u);
    // Four frames in 0.8 seconds give 0.2 seconds a frame, the step that the waits in later tests
    // are built on.
    EXPECT_NEAR(animation->getCycleSeconds(), 0.8, 1e-9);
    EXPECT_EQ(animation->getFrames()[0].picture, spriteFrameCache().getSpriteFrame(key + "-1.png"));
    EXPECT_NE(first->getFrameSprite().getPicture(), nullptr);

    // A removed soldier gives its animation back only 30 seconds later, on the cache's own timer.
    first->removeFromParent();
    EXPECT_EQ(cache->getAnimationCount(key), 2);
    player.wait(WorldLineAnimate::kReleaseDelay + 0.1);
    EXPECT_EQ(cache->getAnimationCount(key), 1);
    // The delay runs from each soldier's own removal, so a second full wait is needed. When the
    // last count of the animation goes, its hold on the atlas goes too, and the sheet is dropped
    // with it.
    second->removeFromParent();
    player.wait(WorldLineAnimate::kReleaseDelay + 0.1);
    EXPECT_EQ(cache->getAnimationCount(key), 0);
    EXPECT_FALSE(animationCache().getAnimation(key));
    EXPECT_EQ(cache->getAtlasCount("att_race_soldier"), 0);
    EXPECT_FALSE(cache->getAtlasState("att_race_soldier"));
    EXPECT_FALSE(spriteFrameCache().getSpriteFrame(key + "-1.png")) << "the last release lets the sheet go";
}

// A march moves the frames of soldiers that play one animation from one moment once, and those of a soldier that
// started later, or that it paused, apart: each shows what it would show playing on its own.
TEST_F(Marches, SoldiersInStepShareTheirFramesAndALaterOrPausedOneKeepsItsOwn) {
    const SoldierModel model = std::string("slgAttType2");
    const Ref<SoldierSteps> steps = make<SoldierSteps>();
    // Makes a soldier on the layer, either moved by the shared steps or left for the test to
    // advance itself. marchWith() comes before an animation starts, so the steps are in place when
    // the first frame shows.
    const auto soldier = [&](bool marching) {
        const Ref<WorldLineAnimate> made = make<WorldLineAnimate>(model, 3, *cache);
        layer->addChild(made);
        if (marching) made->marchWith(*steps);
        return made;
    };
    const Ref<WorldLineAnimate> first = soldier(true), second = soldier(true), reference = soldier(false);
    for (const auto& each : {first, second, reference}) each->changeAnimation("run");
    loaded();
    EXPECT_EQ(steps->groupCount(), 1u);
    const Ref<WorldLineAnimate> later = soldier(true), laterReference = soldier(false);
    // Moves the shared steps and the lone references by the same amount, so a difference in
    // picture comes from the grouping and not from the clock.
    const auto frame = [&] {
        steps->advance(kFrame);
        for (const auto& each : {reference, laterReference}) each->advanceFrames(kFrame);
    };
    std::set<const Picture*> shown;
    for (int i = 0; i < 50; ++i) {
        if (i == 7) {
            for (const auto& each : {later, laterReference}) each->changeAnimation("run");
            loaded();
            EXPECT_EQ(steps->groupCount(), 2u) << "one that starts later plays apart";
        }
        frame();
        shown.insert(first->getFrameSprite().getPicture().get());
        EXPECT_EQ(first->getFrameSprite().getPicture(), reference->getFrameSprite().getPicture()) << i;
        EXPECT_EQ(second->getFrameSprite().getPicture(), reference->getFrameSprite().getPicture()) << i;
        EXPECT_EQ(later->getFrameSprite().getPicture(), laterReference->getFrameSprite().getPicture()) << i;
    }
    EXPECT_EQ(shown.size(), 4u) << "every frame of the run came round";
    EXPECT_NE(later->getFrameSprite().getPicture(), first->getFrameSprite().getPicture());

    // Paused, it leaves its group and stands still while the others march on; resumed, it goes on from there.
    first->playAlone();
    first->pause();
    EXPECT_EQ(steps->aloneCount(), 1u);
    const Ref<Picture> stood = first->getFrameSprite().getPicture();
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(first->getFrameSprite().getPicture(), stood);
    EXPECT_NE(second->getFrameSprite().getPicture(), stood);
    first->resume();
    // The reference now misses 20 steps to match the 20 that first stood still. Each has then run
    // 20 and rested 20, in opposite order, so from here on they must show the same picture again.
    reference->pause();
    for (int i = 0; i < 20; ++i) frame();
    reference->resume();
    for (int i = 0; i < 20; ++i) {
        frame();
        EXPECT_EQ(first->getFrameSprite().getPicture(), reference->getFrameSprite().getPicture()) << i;
    }

    // Removed, a soldier leaves the march's lists.
    for (const auto& each : {first, second, later}) each->removeFromParent();
    EXPECT_EQ(steps->groupCount(), 0u);
    EXPECT_EQ(steps->aloneCount(), 0u);
}

// Covers the gap between asking and arriving: a request withdrawn while its sheet still loads must
// leave no count, sheet or frame behind. Each give-back has to match one request, or the counts no
// longer end at 0.
TEST_F(Marches, WhatLoadsAfterEveryRequestWasGivenBackAddsNothing) {
    const SoldierModel model = std::string("slgSwordSoldier");
    cache->getAnimationFromCacheAsync(model, "idle", 3, {});
    cache->getAnimationFromCacheAsync(model, "walk", 3, {});
    cache->getAnimationFromCacheAsync(SoldierModel(std::string("nobody")), "idle", 3, {});
    EXPECT_EQ(cache->getAtlasCount("att_race_soldier"), 1) << "an unknown action or model counts nothing";
    cache->removeAnimationFromCacheAsync(model, "idle", 3);
    loaded();
    EXPECT_FALSE(cache->getAtlasState("att_race_soldier"));
    EXPECT_FALSE(spriteFrameCache().getSpriteFrame("slgSwordSoldier-3-idle-1.png"));

    // Soldiers removed before their animation arrives ignore it, and the cache forgets their requests: one never put
    // on the map, one taken off it, one gone altogether. The soldier that stays keeps its own count.
    const Ref<WorldLineAnimate> keeper = make<WorldLineAnimate>(model, 1, *cache);
    const Ref<WorldLineAnimate> unplaced = make<WorldLineAnimate>(model, 1, *cache);
    const Ref<WorldLineAnimate> placed = make<WorldLineAnimate>(model, 1, *cache);
    Ref<WorldLineAnimate> gone = make<WorldLineAnimate>(model, 1, *cache);
    for (const auto& each : {keeper, placed, gone}) layer->addChild(each);
    for (const auto& each : {keeper, unplaced, placed, gone}) each->changeAnimation("attack");
    EXPECT_EQ(cache->getAnimationCount("slgSwordSoldier-1-attack"), 4);
    for (const auto& each : {unplaced, placed, gone}) each->removeFromParent();
    gone = nullptr;
    loaded();
    EXPECT_EQ(unplaced->getCurAction(), "");
    EXPECT_EQ(placed->getCurAction(), "");
    EXPECT_EQ(keeper->getCurAction(), "attack");
    // Four requests less three withdrawn leave 1. This is checked without the 30-second wait,
    // since that delay does not hold back requests whose animation had not arrived.
    EXPECT_EQ(cache->getAnimationCount("slgSwordSoldier-1-attack"), 1);
    EXPECT_EQ(cache->getAtlasCount("att_race_soldier"), 1);
    keeper->removeFromParent();
    player.wait(WorldLineAnimate::kReleaseDelay + 0.1);
    EXPECT_EQ(cache->getAnimationCount("slgSwordSoldier-1-attack"), 0);
    EXPECT_FALSE(cache->getAtlasState("att_race_soldier")) << "nothing was given back twice, nor kept";

    // The cache's end lets go of what is still counted, loading or not; later releases do nothing.
    const Ref<WorldLineAnimate> late = make<WorldLineAnimate>(model, 1, *cache);
    late->changeAnimation("attack");
    late->removeFromParent();
    cache->destroy();
    EXPECT_EQ(cache->getAnimationCount("slgSwordSoldier-1-attack"), 0);
    EXPECT_FALSE(animationCache().getAnimation("slgSwordSoldier-1-attack"));
    cache->removeAnimationFromCacheAsync(model, "attack", 1);
}

// Asking the cache directly skips the folding that soldiers do (direction 6 becomes set 4, 8
// becomes 2), so 7 goes into the frame names unchanged and none of the four is in the sheet.
TEST_F(Marches, AFrameTheSheetLacksIsNotedAndShowsNothing) {
    const ExpectedFindings probed("unresolved frame", {"slgAttType1-7-run-1.png", "slgAttType1-7-run-2.png",
                                                       "slgAttType1-7-run-3.png", "slgAttType1-7-run-4.png"});
    Ref<FrameAnimation> made;
    struct Listener : Owner {};
    const Listener owner;
    cache->getAnimationFromCacheAsync(SoldierModel(std::string("slgAttType1")), "run", 7,
                                      {&owner, [&](const Ref<FrameAnimation>& animation) { made = animation; }});
    loaded();
    EXPECT_TRUE(probed.allNoted());
    ASSERT_TRUE(made);
    // Missing frames are filled in rather than dropped, so the cycle keeps its four steps.
    EXPECT_EQ(made->getFrames().size(), 4u);
    EXPECT_EQ(made->getFrames()[0].picture->getSize(), (Size{2, 2})) << "a transparent stand-in";
}

TEST_F(Marches, EveryFrameThatTheTableNamesIsInItsSheetAndEachMissingOneIsPrinted) {
    EXPECT_THAT(WorldLineAnimateCache::findMissingFrames(), testing::IsEmpty());

    // A sheet that holds all of its soldier's frames but one, and a row whose sheet is not shipped at all.
    std::string boxes;
    for (int imageSet = 1; imageSet <= WorldLineAnimateCache::kImageSets; ++imageSet) {
        for (const std::string_view action : {"run", "attack", "idle"}) {
            for (int n = 1; n <= WorldLineAnimateCache::findAction(action)->count; ++n) {
                // This one gap, the second idle frame of image set 3, is what the check must
                // report, and nothing else.
                if (imageSet == 3 && action == "idle" && n == 2) continue;
                boxes += formatText(R"(%s"probeSoldier-%d-%s-%d.png": [0, 0, 40, 40])", boxes.empty() ? "" : ", ",
                                    imageSet, action, n);
            }
        }
    }
    files().addSearchPath(files().getWritablePath(), true);
    ASSERT_TRUE(files().write("atlas/slg/worldline/probe/probe.plist", "{" + boxes + "}"));
    // Row 2 names a folder with no sheet and adds nothing to the result: a missing sheet passes
    // over the whole row, while a missing frame in a sheet that is there gets listed.
    WorldLineAnimationConfig.substitute(R"({"id": 1, "folder": "probe", "att_list": ["probeSoldier"]}
{"id": 2, "folder": "unshipped", "att_list": [2101]})");
    EXPECT_THAT(WorldLineAnimateCache::findMissingFrames(), ElementsAre("probeSoldier-3-idle-2.png"));
    EXPECT_TRUE(logged("=========>>>misss worldline animation sprite <<<=========probeSoldier-3-idle-2.png"));
    files().removeFile("atlas/slg/worldline/probe/probe.plist");
}

TEST_F(Marches, AnAttendantWithoutItsOwnAtlasMarchesAsItsRacesSoldier) {
    ASSERT_EQ(BaseAttendantConfig.at(2101).race, E_ATTENDANT_RACE::DEMON);
    WorldLineAnimate own(SoldierModel(int64_t(2101)), 3, *cache);
    EXPECT_EQ(own.getSpriteAltasName(), SoldierModel(int64_t(2101))) << "its folder att1 holds its own sheet";
    // Moved to a folder whose sheet is not among the resources, 2101 marches as a demon soldier.
    WorldLineAnimationConfig.substitute(
        R"({"id": 1, "folder": "att_race_soldier", "att_list": ["slgAttType2", "slgAttType4"]}
{"id": 2, "folder": "unshipped", "att_list": [2101]})");
    // Made after the table was swapped. The model is the same as above; the folder of its row
    // decides between its own sheet and the race's soldier.
    WorldLineAnimate soldier(SoldierModel(int64_t(2101)), 3, *cache);
    EXPECT_EQ(soldier.getSpriteAltasName(), SoldierModel(std::string("slgAttType2")));
    WorldLineAnimate generic(SoldierModel(std::string("slgAttType4")), 3, *cache);
    EXPECT_EQ(generic.getSpriteAltasName(), SoldierModel(std::string("slgAttType4")));
    EXPECT_NE(SoldierModel(int64_t(2101)), SoldierModel(std::string("2101"))) << "ids and names never mix";
    // Directions 1 and 5 keep their own set, while 6 and 8 fold to ten minus the direction, 4 and
    // 2. That is why direction 8 shares the frames of 2 in the cache test above.
    EXPECT_THAT((std::vector{WorldLineAnimate::imageSetOf(1), WorldLineAnimate::imageSetOf(5),
                             WorldLineAnimate::imageSetOf(6), WorldLineAnimate::imageSetOf(8)}),
                ElementsAre(1, 5, 4, 2));
}

TEST_F(Marches, AnAttackPlayedOnceCallsBackAfterASecondStillLooping) {
    const Ref<WorldLineAnimate> soldier = make<WorldLineAnimate>(SoldierModel(std::string("slgAttType1")), 3, *cache);
    layer->addChild(soldier);
    soldier->changeAnimation("idle");
    loaded();
    int done = 0;
    // The callback is due after one second: 0.9 finds it not yet run, and 0.9 + 0.15 = 1.05 finds
    // it run once.
    soldier->playAnimationOnce("attack", {soldier.get(), [&] { ++done; }});
    player.wait(0.9);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(soldier->getCurAction(), "attack");
    player.wait(0.15);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(soldier->getCurAction(), "attack") << "the swing loops on";
    const Ref<Picture> swing = soldier->getFrameSprite().getPicture();
    soldier->advanceFrames(0.4);
    EXPECT_NE(soldier->getFrameSprite().getPicture(), swing) << "its frames move on as the march's clock ticks";
    // Changing animation gives the old one back within the second or so waited here, unlike
    // removal, which holds on for 30 seconds.
    EXPECT_EQ(cache->getAnimationCount("slgAttType1-3-idle"), 0) << "the idle it held was given back";
}

// ---- The march line's soldiers

TEST_F(Marches, AFreshMarchShowsItsRowsASecondApartAndLaterTroopsFourSecondsOn) {
    SlgWorldLineLayout layout = lines();
    layout.onProLoadComplete();
    // The start equals the clock, so rows come in from nothing. With four rows a troop, attendants
    // of 3, 1 and 1 make 12 + 4 + 4 = 20 soldiers.
    const WorldLineRecord record = march(1, {60, 48}, {64, 48}, 1000, 1100, {{2101, 2201, 2301}, {2102}, {2103}});
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {record}});
    WorldLine& line = *layout.findWorldLine(1);
    ASSERT_EQ(line.getTeamPans().size(), 3u);
    EXPECT_EQ(line.getSoldiers().size(), 4u * 3 + 4 + 4);
    EXPECT_THAT(shownByRow(line, 1, 3), ElementsAre(0, 0, 0, 0));
    player.wait(0.05);
    EXPECT_THAT(shownByRow(line, 1, 3), ElementsAre(3, 0, 0, 0));
    player.wait(1);
    EXPECT_THAT(shownByRow(line, 1, 3), ElementsAre(3, 3, 0, 0));
    player.wait(3);
    // By 4.05 seconds the first troop's rows, due at 0, 1, 2 and 3, are all in, and the second
    // troop has just begun at 4.
    EXPECT_THAT(shownByRow(line, 1, 3), ElementsAre(3, 3, 3, 3));
    EXPECT_THAT(shownByRow(line, 2, 1), ElementsAre(1, 0, 0, 0));
    player.wait(3);
    // At 7.05 seconds the third troop is complete, so its rows came at 4, 5, 6 and 7: both later
    // troops start together, and the third does not wait for the second.
    EXPECT_THAT(shownByRow(line, 3, 1), ElementsAre(1, 1, 1, 1));
    EXPECT_NEAR(line.getTeamPans()[0]->getPositionX() - line.getTeamPans()[1]->getPositionX(), WorldLine::kTroopSpacing,
                1e-9);

    // Row 1 shows the attendants, the rows behind foot soldiers; the flag carries the name's first character.
    const WorldLineAnimate& lead = *line.getSoldiers()[0];
    EXPECT_EQ(lead.getModel(), SoldierModel(int64_t(2101)));
    EXPECT_FALSE(lead.archSoldier);
    EXPECT_EQ(line.getSoldiers()[3]->getModel(), SoldierModel(std::string("slgSwordSoldier")));
    EXPECT_TRUE(line.getSoldiers()[3]->archSoldier);
    ASSERT_TRUE(line.getNamePans()[0]);
    EXPECT_EQ(line.getNamePans()[0]->find<Text>("txtName")->getString(), "青");
    EXPECT_TRUE(line.getNamePans()[0]->isVisible());
}

TEST_F(Marches, EverySoldiersFramesMoveOnWithItsMarchsOneClock) {
    SlgWorldLineLayout layout = lines();
    layout.onProLoadComplete();
    // Ten seconds under way, well beyond the three that the last row needs, so the soldiers are
    // all showing and running before their pictures are compared.
    const WorldLineRecord record = march(1, {60, 48}, {64, 48}, 990, 1100, {{2101, 2201, 2301}});
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {record}});
    loaded();
    WorldLine& line = *layout.findWorldLine(1);
    ASSERT_FALSE(line.getSoldiers().empty());
    std::vector<Ref<Picture>> shown;
    for (const Ref<WorldLineAnimate>& soldier : line.getSoldiers()) {
        EXPECT_EQ(soldier->getCurAction(), "run");
        EXPECT_NE(soldier->getFrameSprite().getPicture(), nullptr);
        EXPECT_EQ(soldier->getFrameSprite().getNumberOfRunningActions(), 0u) << "no action of its own";
        shown.push_back(soldier->getFrameSprite().getPicture());
    }
    // Four frames in 0.8 s: a fifth of a second later each soldier shows the next.
    player.wait(0.2);
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NE(line.getSoldiers()[i]->getFrameSprite().getPicture(), shown[i]) << "soldier " << i;
    }

    // Paused, a soldier's frames stand still on the march's clock, as they did when each had an animation of its own.
    line.pauseSoldierAnima();
    const Ref<Picture> still = line.getSoldiers()[0]->getFrameSprite().getPicture();
    // 0.45 seconds is two or three frames of a four-frame cycle, not a whole one, so a soldier
    // that kept running would be caught with a different picture.
    player.wait(0.45);
    EXPECT_EQ(line.getSoldiers()[0]->getFrameSprite().getPicture(), still);
    line.resumeSoldierAnima();
    player.wait(0.2);
    EXPECT_NE(line.getSoldiers()[0]->getFrameSprite().getPicture(), still);
}

TEST_F(Marches, AMarchNotYetStartedWaitsAtItsOriginAndShowsItsRowsLater) {
    SlgWorldLineLayout layout = lines();
    layout.onProLoadComplete();
    const WorldLineRecord record = march(2, {60, 48}, {64, 48}, 1002, 1100);
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {record}});
    WorldLine& line = *layout.findWorldLine(2);
    EXPECT_EQ(line.getWidget().getPosition(), SlgWorldLineLayout::converGridPosToViewPos(record.start_pos, 1));
    player.wait(1.9);
    EXPECT_THAT(shownByRow(line, 1, 2), ElementsAre(0, 0, 0, 0));
    player.wait(0.2);
    EXPECT_THAT(shownByRow(line, 1, 2), ElementsAre(2, 0, 0, 0)) << "two seconds to wait, then the first row";

    // Paused, the soldiers that show stand still; resumed, all move again.
    line.pauseSoldierAnima();
    // Just the first row is out at 2.1 seconds. With two abreast, soldier 0 stands in it and
    // soldier 2 opens the hidden second row.
    EXPECT_TRUE(line.getSoldiers()[0]->isPaused());
    EXPECT_FALSE(line.getSoldiers()[2]->isPaused()) << "a hidden soldier is left to appear";
    line.resumeSoldierAnima();
    EXPECT_FALSE(line.getSoldiers()[0]->isPaused());
}

TEST_F(Marches, APrivateMarchHoldsTheCamera) {
    SlgWorldLineLayout layout = lines();
    layout.onProLoadComplete();
    NotifiedView& heard = openView<NotifiedView>();
    WorldLineRecord scripted = march(9, {60, 48}, {64, 48}, 1000, 1100);
    scripted.bPrivate = true;
    layout.notify(cmd::SlgPrivateObjects, s2c_slg_private_objects{.line_info = {scripted}});
    // An ordinary march runs beside the private one; were it to ask for the camera too, the three
    // frames would give six notices instead of three.
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {march(10, {60, 48}, {62, 48}, 1000, 1100)}});
    for (int frame = 0; frame < 3; ++frame) player.wait(kFrame);
    EXPECT_EQ(heard.take(GlobalEvent::SLG_FOCUS_WORLD_LINE), 3u) << "every frame, for the private line alone";
}

TEST_F(Marches, RowsAndMirroringFollowTheDirection) {
    SlgWorldLineLayout layout = lines();
    layout.onProLoadComplete();
    struct Case {
        SlgGrid to;
        bool mirrored;
    };
    int64_t id = 10;
    // The targets lie six tiles off along both axes, each way. At clock 1000 a march of 900 to
    // 1100 is half done, three tiles from the map's centre, and so in view.
    for (const SlgGrid to : {SlgGrid{66, 48}, SlgGrid{54, 48}, SlgGrid{60, 54}, SlgGrid{60, 42}}) {
        const WorldLineRecord record = march(++id, {60, 48}, to, 900, 1100);
        layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {record}});
        const WorldLine& line = *layout.findWorldLine(id);
        const double angle = line.getCurLineAngle();
        const int dir = calcActor8Dir(angle);
        const std::array<double, 4> rows = line.rowOffsets();
        EXPECT_EQ(rows[1], dir == 2 || dir == 3 || dir == 4 ? -50 : -30) << angle;
        for (const Ref<WorldLineAnimate>& soldier : line.getSoldiers()) {
            // Mirroring follows the raw angle, with both 90 and 270 counted in, while the row
            // offset follows the eight-way direction; the two rules must be kept apart.
            EXPECT_EQ(soldier->isFlippedX(), angle >= 90 && angle <= 270) << angle;
            EXPECT_EQ(soldier->getDir(), dir);
        }
    }
}

TEST_F(Marches, AMonsterLineMarchesFiveColumnsOfDemonsAndKeepsThemWhenLaidOutAgain) {
    SlgWorldLineLayout layout = lines();
    layout.onProLoadComplete();
    // No troops at all, so the soldiers come from mon_id: five abreast in four rows, 20 in all.
    WorldLineRecord record = march(3, {60, 48}, {63, 48}, 900, 1100, {});
    record.mon_id = 1;
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {record}});
    WorldLine& line = *layout.findWorldLine(3);
    ASSERT_EQ(line.getSoldiers().size(), 20u);
    for (const Ref<WorldLineAnimate>& soldier : line.getSoldiers()) {
        EXPECT_EQ(soldier->getModel(), SoldierModel(std::string("slgAttType2")));
        EXPECT_EQ(soldier->atttype, 2);
    }
    EXPECT_EQ(line.rowOffsets()[3], -135);
    EXPECT_EQ(line.getSoldierLv(1), 1);
    // Compared by address: the same record sent twice must leave the soldiers in place instead of
    // building new ones.
    const WorldLineAnimate* first = line.getSoldiers()[0].get();
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {record}});
    EXPECT_EQ(line.getSoldiers()[0].get(), first);
}

TEST_F(Marches, AReturnWithTheCartShowsEverythingAtOnceAndOffScreenBuildsNothing) {
    SlgWorldLineLayout layout = lines();
    layout.onProLoadComplete();
    // Starts exactly at the clock, like a fresh march, which would show no row yet. The FightBack
    // state makes the difference.
    WorldLineRecord back = march(4, {64, 48}, {60, 48}, 1000, 1100);
    back.state = SLG_WORLD_LINE_STATE::FightBack;
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {back}});
    WorldLine& line = *layout.findWorldLine(4);
    ASSERT_TRUE(line.getCarSpine());
    EXPECT_TRUE(line.getCarSpine()->isVisible());
    EXPECT_EQ(line.getCarSpine()->getPosition(), (Vec2{line.rowOffsets()[3] - 50, 0})) << "behind the fourth row";
    for (const Ref<WorldLineAnimate>& soldier : line.getSoldiers()) EXPECT_TRUE(soldier->isVisible());

    // Out of view: soldiers and cart go (the cart to the pool); a troop without attendants brings none.
    Game.slgMapCom->setCenterGridPos(300, 300);
    player.wait(0.2);
    EXPECT_FALSE(line.getWidget().isVisible());
    EXPECT_TRUE(line.getSoldiers().empty());
    EXPECT_FALSE(line.getCarSpine());
    Game.slgMapCom->setCenterGridPos(60, 48);
    // One troop with nobody in it, not an empty list of troops. The centre is moved back first, so
    // the lack of soldiers comes from the troop and not from being out of view.
    const WorldLineRecord empty = march(5, {60, 48}, {64, 48}, 900, 1100, {{}});
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {empty}});
    EXPECT_TRUE(layout.findWorldLine(5)->getSoldiers().empty());
    EXPECT_FALSE(layout.findWorldLine(5)->getNamePans()[0]->isVisible());
}

// ---- The attack

TEST_F(Marches, AnArrivedMarchSwingsFiresAndWaitsForItsFallenTargetBeforeItGoes) {
    SlgWorldLineLayout layout = lines();
    SlgBulletLayout bullets = shots();
    MapStandIn& map = openMap(layout, bullets);
    // Ended at 990, ten seconds ago, so the delete notice finds a march that has arrived and leads
    // to an attack instead of an immediate removal.
    const WorldLineRecord record = march(6, {60, 48}, {63, 48}, 900, 990, {{2101, 2301}});
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {record}});
    WorldLine& line = *layout.findWorldLine(6);
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.bat_del_line = {6}});
    ASSERT_TRUE(line.isInAck());
    EXPECT_EQ(line.getWidget().getPosition(), line.getTargetPos());
    EXPECT_TRUE(layout.findWorldLine(6)) << "the line stays while it attacks";
    // The repeated notice must neither remove the attacking line nor start the attack over; the
    // single turn checked below depends on that.
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.bat_del_line = {6}});
    loaded();

    ASSERT_EQ(map.turns.size(), 1u) << "the target is told once to face the attacker";
    EXPECT_EQ(map.turns[0]["dir"].asInt(), 0);
    EXPECT_EQ(map.turns[0]["grid"].asInt(), record.end_pos);

    // Swings begin within half a second; sword soldiers and races 1, 2 and 4 fire, race 3 does not.
    int flying = 0;
    size_t swinging = 0;
    // 90 steps of a thirtieth cover the three seconds of attack. Peaks are kept because shots land
    // and swings end along the way, so a single look at the end could find none.
    for (int frame = 0; frame < 90; ++frame) {
        player.wait(1.0 / 30);
        flying = std::max<int>(flying, int(bullets.getAllBullet().size()));
        swinging = std::max<size_t>(swinging, std::ranges::count_if(line.getSoldiers(), [](const auto& soldier) {
                                        return soldier->getCurAction() == "attack";
                                    }));
    }
    EXPECT_GT(flying, 0);
    EXPECT_GT(swinging, 0u);
    ASSERT_FALSE(map.shots.empty());
    // The names that may appear: the foot soldiers' shot, then one for each attendant's race
    // except 3. A shot named for race 3 would fall outside the set and fail below.
    std::set<std::string> shooters{"slgbulletflyAch"};
    for (const int id : {2101, 2301}) {
        const int race = int(BaseAttendantConfig.at(id).race);
        if (race != 3) shooters.insert("slgbulletfly" + std::to_string(race));
    }
    for (const SlgBulletInfo& shot : map.shots) {
        EXPECT_EQ(shot.ackPos, record.end_pos);
        EXPECT_EQ(shot.speed, WorldLine::kBulletSpeed);
        EXPECT_TRUE(shooters.contains(shot.flyspine)) << shot.flyspine << ": ghosts do not shoot";
    }
    // No monster is cached on the target: after 3 seconds the soldiers stand while it dies, then the line goes.
    player.wait(0.1);
    // About 3.1 seconds in, the attack is over but the line is kept; after 1.2 seconds more it is
    // gone.
    EXPECT_TRUE(line.isWaitDie());
    EXPECT_TRUE(layout.findWorldLine(6));
    player.wait(1.2);
    EXPECT_FALSE(layout.findWorldLine(6));
    // Shots belong to the bullet layer, so they can outlive the march that fired them; the extra
    // wait lets the last ones land before the count is read.
    player.wait(3);
    EXPECT_EQ(Game.slgMapCom->getMapBulletCount(), 0) << "every shot has landed";
    bullets.doDestroy();
    layout.doDestroy();
}

TEST_F(Marches, NoShotStartsWhileMoreThanAHundredFly) {
    SlgWorldLineLayout layout = lines();
    SlgBulletLayout bullets = shots();
    MapStandIn& map = openMap(layout, bullets);
    // The loop runs kMostBullets + 1 times, because a count equal to the limit does not yet exceed
    // it. This raises the counter without creating a bullet, which is why the layer can be checked
    // for empty.
    for (int i = 0; i <= WorldLine::kMostBullets; ++i) Game.slgMapCom->addMapBulletCount();
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {march(7, {60, 48}, {63, 48}, 900, 990)}});
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.bat_del_line = {7}});
    loaded();
    size_t swinging = 0;
    // 60 steps are two seconds, inside the three-second attack. With a much longer run the line
    // would be gone, and the lookup below would have no soldiers to read.
    for (int frame = 0; frame < 60; ++frame) {
        player.wait(1.0 / 30);
        swinging = std::max<size_t>(
            swinging, std::ranges::count_if(layout.findWorldLine(7)->getSoldiers(),
                                            [](const auto& soldier) { return soldier->getCurAction() == "attack"; }));
    }
    EXPECT_TRUE(map.shots.empty());
    EXPECT_TRUE(bullets.getAllBullet().empty());
    EXPECT_GT(swinging, 0u) << "swings go on";
    layout.doDestroy();
    bullets.doDestroy();
}

TEST_F(Marches, AnAttackOffScreenEndsAfterHalfASecond) {
    SlgWorldLineLayout layout = lines();
    layout.onProLoadComplete();
    // Far from the centre, so there is nothing to show. The line goes between 0.4 and 0.6 seconds,
    // against more than three when the attack is in view.
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {march(8, {300, 300}, {303, 300}, 900, 990)}});
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.bat_del_line = {8}});
    player.wait(0.4);
    EXPECT_TRUE(layout.findWorldLine(8));
    player.wait(0.2);
    EXPECT_FALSE(layout.findWorldLine(8));
}

// ---- The bullet

TEST_F(Marches, ABulletFliesAtItsSpeedBurstsAndLeavesAFrameAfterTheBurst) {
    SlgBulletLayout bullets = shots();
    bullets.onProLoadComplete();
    NotifiedView& heard = openView<NotifiedView>();
    // No speed is given, so the default applies: 640 units are not yet covered after 1.9 seconds
    // but are after 2.05, which means about 320 a second.
    bullets.addWorldBullet(SlgBulletInfo{.beginPos = {0, 0}, .endPos = {640, 0}, .rotation = 30, .ackPos = 61049});
    const Ref<Node> widget = bullets.getAllBullet().begin()->second;
    const WorldBullet& bullet = *BaseActor::of<WorldBullet>(*widget);
    ASSERT_TRUE(bullet.getEffect());
    EXPECT_EQ(bullet.getEffect()->getRotation(), 30);
    player.wait(1.9);
    EXPECT_LT(widget->getPositionX(), 640);
    player.wait(0.15);
    EXPECT_EQ(widget->getPosition(), (Vec2{640, 0}));
    EXPECT_EQ(heard.take(GlobalEvent::SLG_BULLET_EXPLODE), 1u) << "the hit is told as the burst begins";
    EXPECT_EQ(bullets.getAllBullet().size(), 1u) << "still bursting";
    player.wait(1);
    EXPECT_TRUE(bullets.getAllBullet().empty());
    EXPECT_EQ(Game.slgMapCom->getMapBulletCount(), 0);

    // Begin and end at one point: it bursts at once; without a rotation its flight is upright.
    bullets.addWorldBullet(SlgBulletInfo{.beginPos = {5, 5}, .endPos = {5, 5}});
    const WorldBullet& still = *BaseActor::of<WorldBullet>(*bullets.getAllBullet().begin()->second);
    EXPECT_EQ(still.getEffect()->getRotation(), 0);
    // Short enough to look while the burst still plays, since a bullet stays in the count until
    // its burst is over.
    player.wait(0.1);
    EXPECT_EQ(Game.slgMapCom->getMapBulletCount(), 1) << "it bursts where it stands";
    bullets.doDestroy();
}

}  // namespace
