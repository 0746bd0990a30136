/*
 * Feeds pushes and map events to the layers that draw marches, bullets, guild help lines, border
 * fire and damage numbers, then inspects the nodes they hang under one shared parent. The march
 * layer shows nothing until its preload is reported complete, so tests make that call before they
 * expect lines. Lines and fires come from object pools, and the pool counts show whether a removed
 * one really went back. Where a figure is drawn follows from the game clock and the map's centre
 * tile, which a test therefore sets before it sends the push.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "config/WorldMapConfig.h"
#include "engine/render/Sprite.h"
#include "lib/TimeEx.h"
#include "slg/MapLayerTest.h"
#include "types/GlobalEvent.h"
#include "types/Palette.h"
#include "ui/common/CoverFade.h"
#include "ui/common/display.h"
#include "ui/slg/SlgActorLayout.h"
#include "ui/slg/SlgBulletLayout.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/SlgSpliteLayout.h"
#include "ui/slg/SlgWorldEventEffectLayout.h"
#include "ui/slg/SlgWorldLineLayout.h"
#include "ui/slg/slgActor/WorldBullet.h"
#include "ui/slg/slgActor/WorldLine.h"

namespace {

using Kind = SLG_MAP_POOL_OBJ_TYPE;

using MapActorLayers = MapLayerTest;

// The second argument is the size of the object on the tile. Sizes 1 and 2 lift the point by that
// many tile heights, but size 3 lifts it by one only, so a plain multiplication by the size would
// be wrong.
TEST_F(MapActorLayers, AMarchAimsAtTheMiddleOfWhatItJoins) {
    const int key = convetGridToKey(50, 60);
    const Vec2 foot = SlgBaseLayout::converMapGridKeyToLayout(key);
    EXPECT_DOUBLE_EQ(SlgWorldLineLayout::converGridPosToViewPos(key, 1).y, foot.y + TANS_SLG_GRID_HEI);
    EXPECT_DOUBLE_EQ(SlgWorldLineLayout::converGridPosToViewPos(key, 2).y, foot.y + 2 * TANS_SLG_GRID_HEI);
    EXPECT_DOUBLE_EQ(SlgWorldLineLayout::converGridPosToViewPos(key, 3).y, foot.y + TANS_SLG_GRID_HEI)
        << "a large object's key is already its centre tile";
    EXPECT_DOUBLE_EQ(SlgWorldLineLayout::converGridPosToViewPos(key, 3).x, foot.x);
}

TEST_F(MapActorLayers, APointIsOnScreenNearTheCentreTileWhateverTheZoom) {
    director().setFrameSize({640, 1136});  // its figures are the phone's: the edges fall on whole units
    SlgWorldLineLayout layout = lines();
    Game.slgMapCom->setCenterGridPos(100, 120);
    const Vec2 centre = SlgBaseLayout::converMapGridToLayout(100, 120);
    const Size screen = display::size();
    // The margin widens the view sideways only; above and below, the limit is exactly half the
    // screen.
    const double edgeX = screen.width / 2 + SlgWorldLineLayout::kScreenMarginX;
    // The limits themselves are outside. On a screen 1136 high, a point 567 from the centre is in
    // and one at 568 is out.
    EXPECT_TRUE(layout.checkLayoutPosInListener(centre.x + edgeX - 1, centre.y));
    EXPECT_FALSE(layout.checkLayoutPosInListener(centre.x - edgeX, centre.y));
    EXPECT_TRUE(layout.checkLayoutPosInListener(centre.x, centre.y - screen.height / 2 + 1));
    EXPECT_FALSE(layout.checkLayoutPosInListener(centre.x, centre.y + screen.height / 2));
}

TEST_F(MapActorLayers, MarchLinesFollowThePushesOnceTheMapHasLoaded) {
    SlgWorldLineLayout layout = lines();
    TimeUtil.setCurTimeStamp(5000);
    Game.slgMapCom->setCenterGridPos(60, 48);
    // Ends 900 seconds before the clock's 5000, so by now the walker has nothing left to walk.
    const WorldLineRecord early = march(7, {60, 48}, {62, 48}, 4000, 4100);
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {early}});
    EXPECT_TRUE(layout.getAllWorldLine().empty()) << "nothing before the preload";

    layout.onProLoadComplete();
    EXPECT_EQ(layout.getObjPool().liveCount(), size_t(SlgWorldLineLayout::kPreMadeLines));
    // The push is sent a second time, so the test does not depend on the early one being replayed
    // after the preload.
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {early}});
    WorldLine* line = layout.findWorldLine(7);
    ASSERT_TRUE(line);
    // Arrived long ago: it stands still at its stop point, 80 short of the target's middle.
    const Vec2 from = SlgWorldLineLayout::converGridPosToViewPos(early.start_pos, 1);
    const Vec2 to = SlgWorldLineLayout::converGridPosToViewPos(early.end_pos, 1);
    const double length = from.distanceTo(to);
    EXPECT_NEAR(line->getWidget().getPosition().distanceTo(from), length - 80, 1e-6);
    // A finished march must not keep a move action alive on its widget.
    EXPECT_EQ(line->getWidget().getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(line->getLineSprite());
    EXPECT_NEAR(line->getLineSprite()->getContentWidth(), length, 1e-6);
    // The road hangs on the layer itself and not under the walker's widget, so removing the widget
    // alone would leave the road on the map.
    EXPECT_EQ(line->getLineSprite()->getParent(), layer.get());
    EXPECT_EQ(line->getLineSprite()->getPosition(), from);
    EXPECT_TRUE(line->getWidget().isVisible()) << "on screen";

    // Half-way through a march far off screen: it moves on, hidden, with no soldiers.
    const WorldLineRecord far = march(8, {300, 300}, {310, 310}, 4950, 5050);
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {far}});
    WorldLine* away = layout.findWorldLine(8);
    ASSERT_TRUE(away);
    EXPECT_FALSE(away->getWidget().isVisible());
    EXPECT_EQ(away->getWidget().getNumberOfRunningActions(), 1u);
    // Equal steps in grid x and y cancel each other sideways and add up downwards, hence the right
    // angle for a march of ten by ten tiles.
    EXPECT_EQ(away->getCurLineAngle(), 90) << "straight down the screen";

    // A private push leaves a shown line as it is; a deletion goes at once, a battle's after its attack.
    WorldLineRecord moved = far;
    moved.end_time = 9000;
    layout.notify(cmd::SlgPrivateObjects, s2c_slg_private_objects{.line_info = {moved}});
    EXPECT_EQ(away->getData()->end_time, 5050);
    // Id 99 belongs to no line and has to be passed over without harm to the others.
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.bat_del_line = {7}, .del_line = {8, 99}});
    EXPECT_EQ(layout.getAllWorldLine().size(), 1u) << "the battle's line plays its attack first";
    // The line plays its attack and then its waiting time before it goes; the extra 0.1 covers the
    // last frame.
    player.wait(WorldLine::kAttackSeconds + WorldLine::kWaitDieSeconds + 0.1);
    EXPECT_TRUE(layout.getAllWorldLine().empty());
    EXPECT_EQ(line->getLineSprite()->getParent(), nullptr);
    // Both shown lines are idle again and the total is the preloaded number, so showing them made
    // no new objects.
    EXPECT_EQ(layout.getObjPool().idleCount(Kind::WorldLine), size_t(SlgWorldLineLayout::kPreMadeLines));

    // One line is on show while the layer ends, so the live count reaches zero only if shown lines
    // are given up as well as idle ones.
    layout.notify(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {early}});
    layout.doDestroy();
    EXPECT_TRUE(layout.getAllWorldLine().empty());
    EXPECT_EQ(layout.getObjPool().liveCount(), 0u);
}

TEST(MarchRoads, ARoadIsDrawnWhileItCrossesTheViewWhereverItsEndsLie) {
    // A view of the phone's size with its origin at the lower left; the cases place their roads
    // around it.
    const Rect view{0, 0, 640, 1136};
    struct Case {
        const char* what;
        Vec2 from;
        double length;
        double degrees;
        bool drawn;
    };
    // Each road starts at its point and turns clockwise, so negative degrees lead upwards. The
    // corner case runs from (500, 1400) to about (995, 905); its box covers the view's corner, yet
    // at x = 640 the road is still at 1260, above the top edge at 1136. The last road runs 20 to
    // the right of the view and counts only because of its thickness.
    const Case cases[] = {
        {"both ends beside the screen, across it", {-300, 500}, 1300, 0, true},
        {"one end on screen", {320, 500}, 2000, -45, true},
        {"wholly to the left", {-900, 500}, 500, 0, false},
        {"wholly above, pointing up", {320, 1300}, 900, -90, false},
        {"past a corner: its box meets the screen, the road does not", {500, 1400}, 700, 45, false},
        {"just beyond the edge, within its width", {660, -200}, 1500, -90, true},
    };
    for (const Case& c : cases) {
        Sprite road;
        // Anchored at the middle of its left end, so the position is the start of the road and the
        // rotation swings the rest around it.
        road.setAnchorPoint({0, 0.5});
        road.setContentSize({c.length, WorldLine::kLineHeight});
        road.setPosition(c.from);
        road.setRotation(c.degrees);
        EXPECT_EQ(SlgWorldLineLayout::crossesView(road, view), c.drawn) << c.what;
    }
}

TEST_F(MapActorLayers, AShortMarchStartsBehindItsStartAndACartRideAhead) {
    SlgWorldLineLayout layout = lines();
    layout.onProLoadComplete();
    TimeUtil.setCurTimeStamp(1000);
    Game.slgMapCom->setCenterGridPos(60, 48);
    // On a large target one tile away the march is shorter than its stop offset: it stops at its start, its origin
    // 10 behind.
    WorldLineRecord near = march(1, {60, 48}, {61, 48}, 1000, 1010);
    near.end_size = 3;
    // The answer to a map request brings in lines just as a line push does, so both messages have
    // to lead to the same figure.
    layout.notify(cmd::SlgMapInfo, s2c_slg_map_info{.line_info = {near}});
    const WorldLine& line = *layout.findWorldLine(1);
    const Vec2 from = SlgWorldLineLayout::converGridPosToViewPos(near.start_pos, 1);
    EXPECT_EQ(line.getTargetPos(), from);
    EXPECT_NEAR(line.getWidget().getPosition().distanceTo(from), 10, 1e-6);

    // A return with the cart starts 140 along the line.
    WorldLineRecord back = march(2, {70, 48}, {60, 48}, 1000, 1100);
    // The state alone asks for the cart's lead. The march starts at the very second the clock
    // shows, so the distance measured below is that lead and no walking.
    back.state = SLG_WORLD_LINE_STATE::FightBack;
    layout.notify(cmd::SlgMapInfo, s2c_slg_map_info{.line_info = {back}});
    const WorldLine& cart = *layout.findWorldLine(2);
    EXPECT_NEAR(
        cart.getWidget().getPosition().distanceTo(SlgWorldLineLayout::converGridPosToViewPos(back.start_pos, 1)), 140,
        1e-6);
}

TEST_F(MapActorLayers, BulletsAreCountedFromLaunchUntilTheyBurstOnce) {
    SlgBulletLayout bullets = shots();
    bullets.onProLoadComplete();
    SlgMapCom& map = *Game.slgMapCom;
    // The count is kept by the map component and not by the layer, so it has to be cleared before
    // the launches are counted.
    map.resetMapBulletCount();
    for (int i = 0; i < 3; ++i) bullets.addWorldBullet(SlgBulletInfo{.ackPos = 61049});
    ASSERT_EQ(bullets.getAllBullet().size(), 3u);
    // The bullets are ordered by id, so the last entry is the newest and the ids run from 1.
    EXPECT_EQ(bullets.getAllBullet().rbegin()->first, 3);
    EXPECT_EQ(map.getMapBulletCount(), 3);
    // Holding a reference keeps the node readable after the burst has taken it off the layer.
    const Ref<Node> second = bullets.getAllBullet().at(2);
    EXPECT_EQ(second->getParent(), layer.get());
    EXPECT_EQ(second->getLocalZOrder(), SlgBulletLayout::kBulletZ);
    // Copied out of the bullet's data before the first call, since that call ends the bullet and
    // the second one must still have something to run.
    const std::function<void()> burst = BaseActor::of<WorldBullet>(*second)->getData()->explodeCallback;
    burst();
    burst();
    EXPECT_EQ(map.getMapBulletCount(), 2) << "a bullet is taken off the count once";
    EXPECT_EQ(second->getParent(), nullptr);
    bullets.addWorldBullet(SlgBulletInfo{});
    // Two bullets are left at this point, so numbering by their count would give 3, which is still
    // in flight.
    EXPECT_EQ(bullets.getAllBullet().rbegin()->first, 4) << "ids are never given twice";
    bullets.doDestroy();
    EXPECT_TRUE(bullets.getAllBullet().empty());
    // Ending the layer drops its bullets but leaves the count alone: three launched, one burst and
    // one more launched make 3.
    EXPECT_EQ(map.getMapBulletCount(), 3) << "the map screen resets the count when it shows again";
}

TEST_F(MapActorLayers, HelpLinesAreCountedAndDrawnOnlyWithinReach) {
    Ref<Sprite> helpLine = make<Sprite>("uires/slg/help_line.png");
    SlgActorLayout actors(SLG_MAP_BASE_ORDER::Actor, size, *plane, *layer, *item, *item, *item, *item, *item, *helpLine,
                          *item);
    const LeagueHelpLine near{convetGridToKey(60, 48), convetGridToKey(70, 60)};
    const LeagueHelpLine far{convetGridToKey(60, 48), convetGridToKey(60, 90)};
    // The near line arrives twice and is drawn once with a count of two. The far one spans 42
    // rows, which is out of reach, and is dropped.
    actors.notify(cmd::SlgLeagueHelpLinesChange, s2c_slg_help_lines_change{.add_info = {near, far, near}});
    ASSERT_EQ(actors.getHelpLines().size(), 1u);
    const SlgActorLayout::HelpLine& line = actors.getHelpLines().at(near.start_pos).at(near.end_pos);
    EXPECT_EQ(line.count, 2);
    // Both lines start on this tile. A count of 2 and not 3 shows that the dropped line added
    // nothing to the foot it would have shared.
    EXPECT_EQ(actors.getHelpFeet().at(near.start_pos).count, 2);
    EXPECT_FALSE(actors.getHelpFeet().contains(far.end_pos));
    EXPECT_EQ(line.sprite->getLocalZOrder(), actors.getBaseLayoutZOrder());
    EXPECT_NEAR(line.sprite->getContentHeight(), SlgActorLayout::kHelpLineWidth, 1e-9);
    // Pulled in at both ends, so shorter than the castles' middles are apart.
    const Vec2 from = SlgBaseLayout::converMapGridKeyToLayout(near.start_pos);
    const Vec2 to = SlgBaseLayout::converMapGridKeyToLayout(near.end_pos);
    EXPECT_LT(line.sprite->getContentWidth(), from.distanceTo(to));

    // The far line was never drawn, so its deletion must change nothing, while the near one goes
    // from two to one and stays on the map.
    actors.notify(cmd::SlgLeagueHelpLinesChange, s2c_slg_help_lines_change{.del_info = {far, near}});
    ASSERT_EQ(actors.getHelpLines().size(), 1u) << "one deletion leaves a line of two";
    EXPECT_EQ(actors.getHelpFeet().at(near.end_pos).count, 1);
    // Held so that its parent can still be checked once the layer has let go of it.
    const Ref<Node> drawn = actors.getHelpLines().at(near.start_pos).at(near.end_pos).sprite;
    actors.notify(GlobalEvent::SLG_DEL_ALL_LEAGUE_HELP, {});
    EXPECT_TRUE(actors.getHelpLines().empty());
    EXPECT_TRUE(actors.getHelpFeet().empty());
    EXPECT_EQ(drawn->getParent(), nullptr);
}

TEST_F(MapActorLayers, BorderFireFillsATileOncePerPiece) {
    SlgSpliteLayout borders(SLG_MAP_BASE_ORDER::Bg, size, *plane, *layer, *item, *plane);
    // A corner that also lies on an edge shows a fire of each.
    int key = 0;
    size_t pieces = 0;
    // Looks for the corner tile with the most pieces: one for the corner and one for each edge
    // table that lists it, so a corner found in one edge table counts 2. The first of equals is
    // kept.
    for (const auto& [corner, piece] : *SlgSpliteCorner) {
        const size_t here = 1 + SlgSpliteGridMap->count(corner) + SlgSpliteGridFlipXMap->count(corner);
        if (here > pieces) key = corner, pieces = here;
    }
    ASSERT_NE(key, 0);
    // Both calls concern the same tile, and together they must still leave one fire per piece.
    borders.updateAppendSarface(key);
    borders.updateAppendGridView(key);
    ASSERT_TRUE(borders.getGridObjList(key));
    EXPECT_EQ(borders.getGridObjList(key)->size(), pieces);
    // The corner's fire is the last in the tile's list, which is why its order and place are
    // compared with the corner table.
    const Ref<Node> fire = borders.getGridObjList(key)->back();
    EXPECT_EQ(fire->getLocalZOrder(), borders.getBaseLayoutZOrder() + int(SlgSpliteCorner->at(key).zorder));
    EXPECT_EQ(fire->getPosition(), SlgBaseLayout::converMapGridKeyToLayout(SlgSpliteCorner->at(key).pos));
    borders.updateDelSarface(key);
    EXPECT_EQ(borders.getGridObjList(key), nullptr);
    EXPECT_EQ(fire->getParent(), nullptr);
    // Fires go back to the pool under their kind and animation name, ready for another tile.
    EXPECT_EQ(borders.getObjPool().idleCount(Kind::Spine, SlgSpliteLayout::kFire), pieces);
}

TEST_F(MapActorLayers, AFairyLandsDamageNumbersRiseAndFadeEachOnItsOwn) {
    SlgWorldEventEffectLayout effects(SLG_MAP_BASE_ORDER::Default, size, *plane, *layer);
    // The event may come without a label, and the layer has to ignore it and not add an empty
    // child.
    effects.notify(GlobalEvent::SLG_CAVE_HURTED, SlgCaveHurtedEffect{});
    EXPECT_TRUE(layer->getChildren().empty()) << "nothing without a label";

    const Ref<Node> first = make<Node>();
    const Ref<Node> second = make<Node>();
    effects.notify(GlobalEvent::SLG_CAVE_HURTED, SlgCaveHurtedEffect{first, Vec2{200, 300}});
    // The second number starts half a second late. After the next wait the first is 1.7 s old and
    // gone, the second 1.2 s and still up; one more second ends that one too.
    player.wait(0.5);
    effects.notify(GlobalEvent::SLG_CAVE_HURTED, SlgCaveHurtedEffect{second, Vec2{200, 300}});
    EXPECT_EQ(second->getParent(), layer.get());
    EXPECT_DOUBLE_EQ(second->getScaleX(), SlgWorldEventEffectLayout::kStartScale);
    // The event gives the place in world coordinates, and the layer converts it into its own space
    // before it sets the label there.
    EXPECT_EQ(second->getPosition(), layer->convertToNodeSpace({200, 300}));
    player.wait(1.2);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), layer.get()) << "the later number is still rising";
    EXPECT_GT(second->getPosition().y, layer->convertToNodeSpace({200, 300}).y);
    player.wait(1);
    EXPECT_EQ(second->getParent(), nullptr);
}

// What rises over the map stands clear of the HUD above it: a number fades away while it lies under the HUD's row
// of entries, and shows in full before it reaches the row.
TEST_F(MapActorLayers, ADamageNumberFadesWhileItRisesUnderTheHud) {
    SlgWorldEventEffectLayout effects(SLG_MAP_BASE_ORDER::Default, size, *plane, *layer);
    const Ref<Text> label = make<Text>("-500", 30, palette::WHITE);
    effects.notify(GlobalEvent::SLG_CAVE_HURTED, SlgCaveHurtedEffect{label, Vec2{200, 300}});
    const Rect start = label->getGlobalFixedBoundingBox();
    // The row begins half way up the rise.
    const Rect row{0, start.center().y + SlgWorldEventEffectLayout::kRise / 2, 640, 200};
    CoverFade fade;
    int covered = 0, hidden = 0;
    while (label->getParent()) {
        // The order within a frame matters: the cover is set and the pass begun before the effects
        // look at them, and only then does time move on.
        fade.cover() = {row};
        fade.startPass(kFrame);
        effects.keepClearOf(fade, kFrame);
        const Rect box = label->getGlobalFixedBoundingBox();
        // Counts the frames spent under the row without a break. Once they add up to more than the
        // fade time and one frame, the label must be fully transparent; leaving the row starts the
        // count again.
        if (!fade.isCovered(box)) {
            EXPECT_GT(label->getOpacity(), 0) << "out of the row at " << box.y;
            covered = 0;
        } else if (++covered * kFrame > CoverFade::kFade + kFrame) {
            EXPECT_EQ(label->getOpacity(), 0) << "under the row at " << box.y;
            ++hidden;
        }
        step();
    }
    // Without this the loop could pass though the label never reached the row.
    EXPECT_GT(hidden, 10) << "the number rose under the row for a while";

    // One that comes while the row is known starts below it, and shows all the way.
    const Ref<Text> later = make<Text>("-500", 30, palette::WHITE);
    effects.notify(GlobalEvent::SLG_CAVE_HURTED, SlgCaveHurtedEffect{later, Vec2{200, 300}});
    // With the row already known, the label starts lower than the event asked, so that its whole
    // rise fits beneath the row.
    EXPECT_LT(later->getPosition().y, layer->convertToNodeSpace({200, 300}).y);
    for (int frames = 0; later->getParent(); ++frames) {
        fade.cover() = {row};
        fade.startPass(kFrame);
        effects.keepClearOf(fade, kFrame);
        EXPECT_FALSE(fade.isCovered(later->getGlobalFixedBoundingBox())) << "frame " << frames;
        // Full opacity is asked for in the first half second only, since after that the number may
        // be fading at its natural end.
        if (frames * kFrame < 0.5) EXPECT_EQ(later->getOpacity(), 255) << "frame " << frames;
        step();
    }
}

}  // namespace
