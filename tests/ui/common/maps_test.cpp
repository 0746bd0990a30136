/*
 * Checks the grid path search by itself, then walks roles over two kinds of map and compares where
 * the role and the map end up. Country is a BaseMap, whose role walks a given way while the scroll
 * view keeps it in sight. Street is a MovableView, whose role walks to a tapped point while the
 * layers slide behind it. The expected figures follow from a 640 by 1136 screen, so the tests that
 * rely on them set that size first.
 */
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/ScrollView.h"
#include "support/GameTest.h"
#include "ui/common/AStarSearch.h"
#include "ui/common/Actor.h"
#include "ui/common/BaseMap.h"
#include "ui/common/MovableView.h"

namespace {

using Cells = AStarSearch::Cells;

TEST(AStarSearch, FollowsItsScoreAndTieOrder) {
    const Cells wall{{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}};
    // A path lists the goal first and the start last. The goal is itself a blocked cell here and
    // still ends the path.
    EXPECT_EQ(AStarSearch::calcPath(5, 5, {1, 1}, {2, 2}, {{2, 2}}), (Cells{{2, 2}, {1, 1}}));
    EXPECT_EQ(AStarSearch::calcPath(5, 5, {1, 1}, {1, 3}), (Cells{{1, 3}, {1, 2}, {1, 1}}));
    // The ways above and below the block are as good, and the upper one is seen first.
    EXPECT_EQ(AStarSearch::calcPath(5, 5, {1, 3}, {3, 3}, {{2, 3}}), (Cells{{3, 3}, {2, 4}, {1, 3}}));
    // Both straight neighbours are blocked, yet the diagonal step between them is allowed.
    EXPECT_EQ(AStarSearch::calcPath(3, 3, {1, 1}, {3, 3}, {{1, 2}, {2, 1}}), (Cells{{3, 3}, {2, 2}, {1, 1}}));
    EXPECT_EQ(AStarSearch::calcPath(5, 5, {1, 3}, {5, 3}, wall), Cells());
    // The wall fills column 3, so the goal is out of reach. With the last argument true the path
    // leads to the nearest cell before the wall; a start already there gives an empty path.
    EXPECT_EQ(AStarSearch::calcPath(5, 5, {1, 3}, {5, 3}, wall, true), (Cells{{2, 3}, {1, 3}}));
    EXPECT_EQ(AStarSearch::calcPath(5, 5, {2, 3}, {5, 3}, wall, true), Cells());
}

struct Country : BaseMap {
    Country() {
        add(layoutLoader().loadText(R"(
            <Panel><ScrollView name="scv" fill="0" direction="both" innerSize="2000 1500">
              <ImageView name="map" image="scenery/peaks.png" left="0" bottom="0" size="2000 1500">
                <Button name="far" style="btnGold" text="山门" pos="1680 568"/>
              </ImageView>
            </ScrollView></Panel>)"));
        setScollView(scv());
        setMap(at("map"));
        // The role is a child of the map, so its positions are map units and it scrolls along with
        // the map.
        setRole(at("map").emplace<Actor>("battle/model/120/skeleton",
                                         ActorParams{.ani = "walk", .scale = 0.4, .x = 1000, .y = 750}));
    }
    ScrollView& scv() const { return at<ScrollView>("scv"); }
    // Writes into the same string as the walk's callbacks, which shows their order.
    void onRoleMoveEnd() override { heard += "hook"; }

    std::string heard;
};

using Maps = GameTest;

TEST_F(Maps, FocusingCentresTheRoleAsFarAsTheEdgesAllow) {
    director().setFrameSize({640, 1136});  // its figures are the phone's
    Country& view = openView<Country>();
    EXPECT_EQ(view.getLocalZOrder(), UIZorder::interLayer);
    int done = 0;
    // The map can scroll 2000 - 640 = 1360 across and 1500 - 1136 = 364 up. Role x 1000 gives
    // (1000 - 320) / 1360 = 50 percent, and x 300 stops at 0. Vertical percent counts from the
    // top, so y 500 gives 100 and y 932 gives 0.
    const std::pair<Vec2, Vec2> cases[] = {{{1000, 750}, {50, 50}}, {{300, 500}, {0, 100}}, {{1680, 932}, {100, 0}}};
    for (const auto& [point, percent] : cases) {
        view.getRole()->setPosition(point);
        view.focusOnRole(0, {this, [&] { ++done; }});
        EXPECT_EQ(view.scv().getScrolledPercent(), percent);
    }
    view.getRole()->setPosition(660, 750);
    view.focusOnRole(1, {this, [&] { ++done; }});
    // The three moves of zero seconds have called back already; the one that takes a second has
    // not.
    EXPECT_EQ(done, 3);
    wait(1);
    EXPECT_EQ(done, 4);
    EXPECT_EQ(view.scv().getScrolledPercent(), (Vec2{25, 50}));
    view.moveToWidget(view.at("far"));
    EXPECT_EQ(player.centerOf("far"), (Vec2{320, 568}));
}

TEST_F(Maps, TheMapKeepsPaceWithAWalkingRole) {
    director().setFrameSize({640, 1136});  // its figures are the phone's
    Country& view = openView<Country>();
    const Node& role = *view.getRole();
    view.focusOnRole();
    view.moveRole({{700, 750}, {700, 900}}, {this, [&] { view.heard += "end "; }},
                  {this, [&](int number) { view.heard += formatText("%d ", number); }});
    player.wait(0.5).shot("map-walk");
    EXPECT_FALSE(view.scv().isEnabled());
    EXPECT_LT(role.getScaleX(), 0);
    EXPECT_NEAR(role.getGlobalFixedBoundingBox().center().x, 320, 1e-6);
    player.waitUntil([&] { return !view.heard.empty(); });
    EXPECT_EQ(view.heard, "1 ");
    wait(0.55);
    EXPECT_EQ(view.heard, "1 2 end hook");
    // The last leg goes straight up, yet the role no longer faces left once it has arrived.
    EXPECT_GT(role.getScaleX(), 0);
    EXPECT_LT(role.getGlobalFixedBoundingBox().center().distanceTo({320, 568}), 1e-6);
    EXPECT_TRUE(view.scv().isEnabled());
}

TEST_F(Maps, AStoppedWalkGivesTheMapBack) {
    Country& view = openView<Country>();
    std::vector<Vec2> way;
    for (const GridCell cell : AStarSearch::calcPath(20, 15, {10, 7}, {16, 7}, {{12, 7}})) {
        // calcPath returns the goal first, so inserting at the front turns the way round. A cell
        // is 100 map units.
        way.insert(way.begin(), Vec2{cell.x * 100.0, cell.y * 100.0});
    }
    view.moveRole(way);
    wait(1);
    view.stopMoveRole();
    const Vec2 stood = view.getRole()->getGlobalFixedBoundingBox().center();
    wait(3);
    EXPECT_EQ(view.getRole()->getGlobalFixedBoundingBox().center(), stood);
    EXPECT_TRUE(view.scv().isEnabled());
    // The hook belongs to a walk that arrives, so a stopped one leaves it uncalled.
    EXPECT_EQ(view.heard, "");
}

struct Street : MovableView {
    Street() {
        add(layoutLoader().loadText(R"(
            <Panel><Panel name="layers" fill="0">
              <Panel name="sky" size="640 1136" pos="320 568"/>
              <Panel name="hills" size="1320 1136" pos="320 568"/>
              <Panel name="ground" size="2000 1136" pos="320 568">
                <Panel name="road" left="0" bottom="0" size="2000 400"><Panel name="role" size="60" pos="1000 200"/></Panel>
              </Panel>
            </Panel></Panel>)"));
        setPanelBg(at("layers"));
        setRoad(at("road"));
        setRole(at("role"));
        addVirtualRocker();
    }
};

TEST_F(Maps, ATapWalksTheRoleAndSlidesEachLayerByItsWidth) {
    director().setFrameSize({640, 1136});  // its figures are the phone's
    Street& view = openView<Street>();
    Node& role = view.at("role");
    // Neither tap moves the role: the first hits the spot where it stands, the second lies above
    // the 400 units of road.
    player.tapAt({320, 200}).tapAt({600, 900});
    EXPECT_EQ(role.getPosition(), (Vec2{1000, 200}));
    // The ground's left edge is at 320 - 1000 = -680, so screen x 576 is road x 1256. The way is
    // 256 across and 192 up, and half a second covers about half of it.
    player.tapAt({576, 392}, 0.5);
    EXPECT_NEAR(role.getPositionX(), 1128, 10);
    wait(0.6);
    EXPECT_LT(role.getPosition().distanceTo({1256, 392}), 1e-6);
    EXPECT_NEAR(view.getOffset(), -256, 1e-6);
    // Layers move in proportion to what they have beyond the screen on each side: hills 340,
    // ground 680, sky 0. So 256 on the ground is 128 on the hills.
    EXPECT_NEAR(view.at("hills").getPositionX(), 320 - 128, 1e-6);
    EXPECT_EQ(view.at("sky").getPositionX(), 320);

    // The offset stops at 680, where the hills' left edge meets the screen's.
    view.setOffset(5000);
    EXPECT_EQ(view.at("hills").getBoundingBox().x, 0);
    role.setPositionX(100);
    // The sideways part counts, from 100 to 200, while the rise to 492 would leave the road. The
    // next step would end at x 20 and is refused, so the role stays at 200.
    view.handleMove(100, 100);
    view.handleMove(-180);
    EXPECT_LT(role.getPosition().distanceTo({200, 392}), 1e-6);
    EXPECT_EQ(view.getOffset(), 680);
}

}  // namespace
