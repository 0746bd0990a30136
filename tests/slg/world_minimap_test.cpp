/*
 * Checks the minimap and the coordinate input, first as plain functions and then through the
 * screens as a player would use them. The projection between tiles and minimap points and the
 * reading of typed numbers are tested by direct calls. The journeys enter the world map, open a
 * screen, tap or type, and then read which tile the map centres on. Box settings chosen in the
 * minimap are kept on Game.slgCom, which is how one opening passes them to the next.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "config/WorldMapConfig.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/TextField.h"
#include "slg/WorldMapJourney.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/slg/CCSlgCoordInput.h"
#include "ui/slg/CCSlgTinyMapUI.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"

namespace {

class WorldMinimap : public Journey {
protected:
    CCslgMapUI& enterMap() { return enterWorldMap(player); }
    // Waits for the layer to exist before dereferencing it. The returned reference belongs to this
    // one opening: once the minimap closes it must not be used, and a new call is needed.
    CCSlgTinyMapUI& openMinimap() {
        player.tap("panRow/entryTinyMap/btn");
        player.waitUntil([] { return Game.uiManager->getLayer<CCSlgTinyMapUI>() != nullptr; });
        return *Game.uiManager->getLayer<CCSlgTinyMapUI>();
    }
};

TEST_F(WorldMinimap, TilesProjectOntoTheRingsAndBack) {
    struct Case {
        int x, y;
        double px, py;
    };
    // The scale is not even across the rings: from tile 1,1 to 50,50 the drop is 87.81 over 49
    // tiles, about 1.79 each, and from 100,100 to 181,181 it is 215.57 over 81, about 2.66. Tiles
    // with equal x and y stay on the middle line at 800.
    for (const Case& c : std::vector<Case>{{1, 1, 800, 1014.21},
                                           {400, 400, 800, 120},
                                           {400, 1, 1483.00, 566.88},
                                           {1, 400, 117.00, 566.88},
                                           {100, 100, 800, 821.87},
                                           {50, 50, 800, 926.40},
                                           {51, 51, 800, 924.38},
                                           {181, 181, 800, 606.30},
                                           {200, 200, 800, 568}}) {
        const Vec2 at = CCSlgTinyMapUI::gridToTinyPos(c.x, c.y);
        EXPECT_NEAR(at.x, c.px, 0.01) << c.x << "," << c.y;
        EXPECT_NEAR(at.y, c.py, 0.01) << c.x << "," << c.y;
    }
    // This diagonal tile comes back unchanged, but 300,150 returns as 300,120, so the inverse is
    // not a full round trip and cannot be relied on to recover a tile exactly.
    EXPECT_EQ(CCSlgTinyMapUI::tinyPosToGrid(CCSlgTinyMapUI::gridToTinyPos(100, 100)), (SlgGrid{100, 100}));
    EXPECT_EQ(CCSlgTinyMapUI::tinyPosToGrid(CCSlgTinyMapUI::gridToTinyPos(300, 150)), (SlgGrid{300, 120}))
        << "along an edge the inverse follows the sine rule";
    EXPECT_EQ(CCSlgTinyMapUI::tinyPosToGrid(CCSlgTinyMapUI::kCentre), (SlgGrid{200, 200}));
    EXPECT_EQ(CCSlgTinyMapUI::tinyPosToGrid({800, 1400}), (SlgGrid{1, 1})) << "outside the ellipse: the border";
}

TEST_F(WorldMinimap, CoordinatesAreHeldWithinTheWorldAsTheyAreTyped) {
    for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
             {"0", "1"},
             {"401", "400"},
             {"-5", "1"},
             {"", ""},
             {"abc", "1"},
             {"120", "120"},
             // A text that reads as a number only in part is no number; a fraction is one, and stays as it reads.
             {"12a", "1"},
             {"1-2", "1"},
             {"inf", "1"},
             {"nan", "1"},
             {"1.5", "1.5"},
             {" 85 ", "85"},
             {"1e2", "100"}}) {
        // Three outcomes: a number is held to 1 to 400, other text becomes 1, and empty stays
        // empty so that a field can be cleared.
        EXPECT_EQ(CCSlgCoordInput::normalise(typed), shown) << typed;
    }
    // The go-to tile is read the same way, its fraction dropped.
    EXPECT_EQ(CCSlgCoordInput::readNumber("12a"), std::nullopt);
    EXPECT_EQ(CCSlgCoordInput::readNumber("1.5"), 1);
    EXPECT_EQ(CCSlgCoordInput::readNumber("120"), 120);
}

TEST_F(WorldMinimap, TheMinimapShowsTheCastlesAndATapJumpsThere) {
    CCslgMapUI& map = enterMap();
    player.shot("world-map-tools");
    CCSlgTinyMapUI& mini = openMinimap();
    player.wait(1).shot("world-minimap");
    EXPECT_FALSE(server.received(cmd::SlgTinyMap).empty());
    EXPECT_EQ(server.received(cmd::SlgTinyMap).back(), Value::list({0}));
    EXPECT_TRUE(mini.getMapPanel().at("pan_wo").isVisible());
    for (const int id : WorldFairyLandConfig.getIds()) {
        const Node* marker = mini.getCaveMarker(id);
        ASSERT_NE(marker, nullptr) << id;
        // Each land's marker stands at its tile's projection moved by the land's own offset, at its own scale.
        const WorldFairyLandRow& land = WorldFairyLandConfig.get(id);
        // The table value nests as [[dx, dy], scale]: the offset pair comes first and the scale
        // follows as a plain number.
        const Value& place = land.tiny_pos_param;
        const Vec2 expected =
            CCSlgTinyMapUI::gridToTinyPos(land.pos.x, land.pos.y) + Vec2{place[0][0].asReal(), place[0][1].asReal()};
        EXPECT_NEAR(marker->getPositionX(), expected.x, 0.01) << id;
        EXPECT_NEAR(marker->getPositionY(), expected.y, 0.01) << id;
        EXPECT_DOUBLE_EQ(marker->at("ImgIcon").getScaleX(), place[1].asReal()) << id;
    }
    // Guards the loop above: were the offsets all zero, it would pass even if the minimap ignored
    // them.
    EXPECT_NE(WorldFairyLandConfig.get(2).tiny_pos_param[0][0].asReal(), 0.0) << "the table gives lands offsets";

    // The circle lines box lasts from one opening to the next.
    player.tap("Panel_3/cb_1");
    EXPECT_EQ(Game.slgCom->p__tmp_default_show_tiny_map_pre, true);
    player.tap("Panel_3/cb");
    EXPECT_EQ(Game.slgCom->p__tmp_default_show_tiny_map_le, false);
    EXPECT_FALSE(mini.getMapPanel().at("panLe").isVisible());

    // A tap on empty map closes the minimap and centres the map there with the marker.
    const Vec2 point = CCSlgTinyMapUI::gridToTinyPos(150, 150);
    // The projected point is in the panel's own space and must be turned into world space before
    // the tap can land there.
    player.tapAt(mini.getMapPanel().convertToWorldSpace(point)).wait(1);
    EXPECT_EQ(Game.uiManager->getLayer<CCSlgTinyMapUI>(), nullptr);
    const SlgGrid tile = convertKeyToGrid(map.getCenterGridKey());
    // Two tiles of slack, because the tile has gone through the projection, a tap on the screen
    // and the inverse.
    EXPECT_NEAR(tile.x, 150, 2);
    EXPECT_NEAR(tile.y, 150, 2);
    EXPECT_TRUE(map.getMarker().isVisible());

    CCSlgTinyMapUI& again = openMinimap();
    player.wait(1).shot("world-minimap-lines");
    EXPECT_TRUE(again.getMapPanel().at("tinymap_pre").isVisible());
    EXPECT_FALSE(again.getMapPanel().at("panLe").isVisible()) << "the unticked guild box holds";
    EXPECT_FALSE(player.node<CheckBox>("Panel_3/cb").isSelected());

    // The own castle jumps back home.
    player.tap(again.getMapPanel().at("pan_wo")).wait(1);
    EXPECT_EQ(Game.uiManager->getLayer<CCSlgTinyMapUI>(), nullptr);
    EXPECT_EQ(map.getCenterGridKey(), Game.slgCom->getSelfPos());
}

TEST_F(WorldMinimap, TheCoordinateInputJumpsToTheTypedTile) {
    CCslgMapUI& map = enterMap();
    player.tap("panNav/panCoord");
    ASSERT_NE(Game.uiManager->getLayer<CCSlgCoordInput>(), nullptr);
    player.type("tfx", "401").wait(0.2);
    EXPECT_EQ(player.node<TextField>("tfx").getString(), "400");
    player.type("tfx", "120").type("tfy", "85").shot("world-coord-input");
    player.tap("btnOk").wait(1);
    EXPECT_EQ(Game.uiManager->getLayer<CCSlgCoordInput>(), nullptr);
    EXPECT_EQ(map.getCenterGridKey(), convetGridToKey(120, 85));
    EXPECT_TRUE(map.getMarker().isVisible());

    // An empty field moves nothing; a tap outside closes without moving.
    player.tap("panNav/panCoord").type("tfy", "").tap("btnOk").wait(1);
    EXPECT_EQ(Game.uiManager->getLayer<CCSlgCoordInput>(), nullptr);
    EXPECT_EQ(map.getCenterGridKey(), convetGridToKey(120, 85));
    player.tap("panNav/panCoord").tapOutside().wait(0.5);
    EXPECT_EQ(Game.uiManager->getLayer<CCSlgCoordInput>(), nullptr);
    EXPECT_EQ(map.getCenterGridKey(), convetGridToKey(120, 85));
}

}  // namespace
