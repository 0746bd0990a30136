#include <gmock/gmock.h>

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "server/features/attendant.h"
#include "server/features/deploy.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "slg/OpenTroops.h"
#include "slg/WorldMapJourney.h"
#include "support/Journey.h"
#include "types/GlobalEvent.h"
#include "ui/common/UIManager.h"
#include "ui/hud/HudCom.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgActorLayout.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgActor/BaseActor.h"
#include "ui/tool/ToolDB.h"

namespace {

/// The demo player's fingers on the world map.
class WorldMapTouch : public WorldMapJourney {
protected:
    bool menuShown() { return Game.uiManager->getLayer<CCslgMapUI>()->at("panGirdMenu").isVisible(); }
    static SlgActorLayout* actorsOf(CCslgMapUI& map) {
        for (SlgBaseLayout* layer : map.getLayouts()) {
            if (auto* found = dynamic_cast<SlgActorLayout*>(layer)) return found;
        }
        return nullptr;
    }
};

TEST_F(WorldMapTouch, ATapWithinTenPointsOpensTheTileMenuAndALongerTouchPans) {
    CCslgMapUI& map = enterMap();
    const int key = emptyTileNearHome(map);
    const Vec2 point = tileCentre(map, key);

    // Eleven points is a drag: the map moves and nothing opens.
    const Vec2 was = map.getContent().getPosition();
    player.drag(point, point + Vec2{11, 0}, 0.1);
    EXPECT_NE(map.getContent().getPosition(), was);
    EXPECT_FALSE(menuShown());

    // Ten points is a tap.
    const Vec2 there = tileCentre(map, key);
    player.drag(there, there + Vec2{10, 0}, 0.1);
    EXPECT_TRUE(menuShown());
    EXPECT_EQ(map.at("panGirdMenu").getExData("gridKey").asInt(), key);
    EXPECT_EQ(map.getMarker().getScale(), 1);
    player.shot("world-map-tile-menu");

    // A touch that begins outside the menu closes it.
    player.tapAt({560, 700});
    EXPECT_FALSE(menuShown() && map.at("panGirdMenu").getExData("gridKey").asInt() == key);
}

TEST_F(WorldMapTouch, APinchZoomsFromItsFirstMoveAndSpringsBackIntoTheComfortableRange) {
    CCslgMapUI& map = enterMap();
    // Between the HUD's rows, above its troop list and event column, where neither finger lands on an entry.
    const Vec2 centre{320, 886};

    // Fingers that hold their distance do not zoom: the first move reads the same screen distance as the press.
    map.setMapScale(0.8);
    player.pinch(centre, 300, 300).wait(0.5);
    EXPECT_NEAR(map.getMapScale(), 0.8, 1e-9);

    // 325 points further apart from 1.0 is 1.5; lifted, it springs back to 1.2 within a fifth of a second.
    map.setMapScale(1);
    player.pinch(centre, 200, 525, 0.3);
    EXPECT_GT(map.getMapScale(), 1.2);
    player.wait(0.2);
    EXPECT_NEAR(map.getMapScale(), 1.2, 1e-9);

    // Closing far below the limit stops at 0.6 and springs up to 0.7 at 0.8 a second.
    player.pinch(centre, 600, 50, 0.3).wait(0.05);
    EXPECT_LT(map.getMapScale(), 0.7);
    EXPECT_GE(map.getMapScale(), 0.6);
    player.wait(0.2);
    EXPECT_NEAR(map.getMapScale(), 0.7, 1e-9);
}

TEST_F(WorldMapTouch, TheHudLockStopsPansAndPinches) {
    CCslgMapUI& map = enterMap();
    Game.dispatchCustomEvent(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE, HudLockChange{.bLock = true});
    EXPECT_TRUE(map.isMapLocked());
    const Vec2 was = map.getContent().getPosition();
    player.drag({320, 500}, {320, 800});
    player.pinch({320, 560}, 200, 500);
    EXPECT_EQ(map.getContent().getPosition(), was);
    EXPECT_EQ(map.getMapScale(), 1);
    Game.dispatchCustomEvent(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE, HudLockChange{.bLock = false});
    EXPECT_FALSE(map.isMapLocked());
    player.drag({320, 500}, {320, 800});
    EXPECT_NE(map.getContent().getPosition(), was);
}

TEST_F(WorldMapTouch, MovingTheCastleConfirmsTheItemThenMovesAndRecentres) {
    CCslgMapUI& map = enterMap();
    const int key = emptyTileNearHome(map);
    const SlgGrid grid = convertKeyToGrid(key);

    player.tapAt(tileCentre(map, key));
    player.tap("btnMove");
    EXPECT_FALSE(menuShown());
    // The demo player holds two move-castle items.
    const int64_t items = Game.toolDB->getToolNum(CCslgMapUI::kMoveCastleItem);
    ASSERT_EQ(items, 2);
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_movecastle_tips1", grid.x, grid.y, items)));
    player.shot("world-map-move-confirm");
    // Cancelling sends nothing.
    player.tap("btn1");
    EXPECT_TRUE(server.received(cmd::SlgMoveCastle).empty());

    player.tapAt(tileCentre(map, key)).tap("btnMove").tap("btn2");
    player.waitUntil([&] { return Game.slgCom->getSelfPos() == key; });
    EXPECT_EQ(server.received(cmd::SlgMoveCastle).back(), Value::list({key}));
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_movecastle_tips4", grid.x, grid.y)));
    player.wait(1);
    EXPECT_EQ(map.getCenterGridKey(), key);
}

/// With a hunt under way that the player leads beside a rival, and a second troop marching, the move asks first; once
/// confirmed it brings both troops home, breaks the team up and moves the castle.
TEST_F(WorldMapTouch, AMoveWithTroopsAwayAsksFirstThenBringsThemHomeAndBreaksUpTheLockedTeam) {
    Bot rival(server, "rival3");
    huntWith(rival);
    ASSERT_TRUE(Game.teamCom->isTeamLocking());
    ASSERT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Team_Fight);
    arrange([&] {
        const std::vector<int> attendants = server::strongestAttendants(me());
        ASSERT_GT(attendants.size(), 5u);
        me().state<server::LineUps>().troops[2].attendants[0] = attendants[5];
    });

    CCslgMapUI& map = enterMap();
    const int home = Game.slgCom->getSelfPos();
    Game.slgCom->reqWar(convetGridToKey(convertKeyToGrid(home).x + 5, convertKeyToGrid(home).y), 2);
    player.wait(0.5);
    ASSERT_EQ(Game.slgCom->getTeamInfo(2).state, SLG_TEAM_STATE::Atk);
    const int key = emptyTileNearHome(map);
    const SlgGrid grid = convertKeyToGrid(key);
    const std::string asked = stringCfgCom.content("slg_movecastle_tips3") + stringCfgCom.content("mk_team_tip54");

    // Cancelled at the last question, nothing is sent.
    player.tapAt(tileCentre(map, key)).tap("btnMove");
    ASSERT_TRUE(player.sees(stringCfgCom.contentfmt("slg_movecastle_tips1", grid.x, grid.y, 2)));
    player.tap("btn2");
    ASSERT_TRUE(player.sees(asked)) << "the leader of the locked team hears that it breaks up";
    player.tap("btn1");
    EXPECT_TRUE(server.received(cmd::SlgMoveCastle).empty());

    player.tapAt(tileCentre(map, key)).tap("btnMove").tap("btn2");
    ASSERT_TRUE(player.sees(asked));
    player.shot("world-map-move-troops-out");
    player.tap("btn2");
    player.waitUntil([&] { return Game.slgCom->getSelfPos() == key; });
    EXPECT_EQ(Game.slgCom->getTeamInfo(1).state, SLG_TEAM_STATE::Idle);
    EXPECT_EQ(Game.slgCom->getTeamInfo(2).state, SLG_TEAM_STATE::Idle);
    EXPECT_FALSE(Game.slgCom->checkHasTeamOutSide());
    EXPECT_FALSE(Game.teamCom->isInTeam()) << "the team is broken up";
    EXPECT_FALSE(rival.pushes(cmd::TeamDismissed).empty());
    EXPECT_EQ(server::readSide(server.player("rival3")).troops.at(1).info.state, SLG_TEAM_STATE::Idle);
    EXPECT_FALSE(player.sees(stringCfgCom.content("slg_movecastle_tips3")));
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_movecastle_tips4", grid.x, grid.y)));
    player.wait(1).shot("world-map-moved-troops-home");
}

/// A garrison in a guild mate's castle is away too: the move brings it home at once, and its help line leaves the map,
/// the mate's as well as the player's.
TEST_F(WorldMapTouch, AMoveBringsTheGarrisonInAMatesCastleHomeWithItsHelpLine) {
    Bot mate(server, "rival5");
    arrange([&] {
        server::setLeague(me(), server::leagueOf(mate.player()));
        auto& troops = me().state<server::LineUps>().troops;
        troops[server::kDefenceTroop] = troops[1];
        fillTroopSoldiers(me(), server::kDefenceTroop);
    });
    relogin();
    CCslgMapUI& map = enterMap();
    const int home = Game.slgCom->getSelfPos();
    const int guarded = server::readSide(mate.player()).pos;
    Game.slgCom->reqHelpLeague(guarded, mate.uid());
    player.waitUntil([&] { return Game.slgCom->getMyHelpInfo().pos == guarded; });
    player.wait(0.5);
    ASSERT_EQ(Game.slgMapCom->getAllHelpPosData().count(home), 1u);
    ASSERT_EQ(mate.pushes(cmd::SlgHelpUpdate).back().helpers.size(), 1u);
    SlgActorLayout* actors = actorsOf(map);
    ASSERT_TRUE(actors);
    ASSERT_EQ(actors->getHelpLines().count(home), 1u) << "the line is drawn";
    map.jumpToMapGridByKey(guarded);
    player.wait(1).shot("world-map-move-garrison-out");
    map.jumpToMapGridByKey(home);
    player.wait(1);
    const int key = emptyTileNearHome(map);
    const SlgGrid grid = convertKeyToGrid(key);

    player.tapAt(tileCentre(map, key)).tap("btnMove");
    ASSERT_TRUE(player.sees(stringCfgCom.contentfmt("slg_movecastle_tips1", grid.x, grid.y, 2)));
    player.tap("btn2");
    player.waitUntil([&] { return Game.slgCom->getSelfPos() == key; });
    EXPECT_EQ(Game.slgCom->getMyHelpInfo().pos, 0) << "the garrison is home";
    EXPECT_TRUE(Game.slgMapCom->getAllHelpPosData().empty()) << "no help line is left on the map";
    EXPECT_TRUE(actors->getHelpLines().empty());
    EXPECT_TRUE(server::readObjects(server.world()).helpLines->empty());
    EXPECT_TRUE(mate.pushes(cmd::SlgHelpUpdate).back().helpers.empty()) << "the mate's castle has no helper";
    const auto deleted = mate.pushes(cmd::SlgLeagueHelpLinesChange).back().del_info;
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted.front().start_pos, home) << "the line from the old tile goes";
    map.jumpToMapGridByKey(guarded);
    player.wait(1).shot("world-map-moved-garrison-home");

    // Sent again from the new castle, the garrison's line starts there, and a withdrawal takes it away.
    Game.slgCom->reqHelpLeague(guarded, mate.uid());
    player.waitUntil([&] { return Game.slgCom->getMyHelpInfo().pos == guarded; });
    EXPECT_EQ(server::readObjects(server.world()).helpLines->at(0).start_pos, key);
    Game.slgCom->reqHelpLeagueBack(mate.uid());
    player.waitUntil([&] { return Game.slgCom->getMyHelpInfo().pos == 0; });
    EXPECT_TRUE(server::readObjects(server.world()).helpLines->empty());
}

/// A mate's garrison in the castle stays when the castle moves: its line leaves the old tile and ends at the new one.
TEST_F(WorldMapTouch, AMateGarrisoningTheCastleStaysWithItAsItMoves) {
    Bot mate(server, "rival5");
    arrange([&] {
        server::setLeague(me(), server::leagueOf(mate.player()));
        auto& troops = mate.player().state<server::LineUps>().troops;
        troops[server::kDefenceTroop] = troops[1];
        fillTroopSoldiers(mate.player(), server::kDefenceTroop);
    });
    relogin();
    CCslgMapUI& map = enterMap();
    const int home = Game.slgCom->getSelfPos();
    const int from = server::readSide(mate.player()).pos;
    mate.ask(cmd::SlgHelpLeague, {home, me().uid()});
    ASSERT_EQ(mate.lastCode(), 0);
    player.waitUntil([&] { return Game.slgCom->getHelpMeInfos().size() == 1; });
    SlgActorLayout* actors = actorsOf(map);
    ASSERT_TRUE(actors);
    ASSERT_EQ(Game.slgMapCom->getAllHelpPosData().at(from), home);
    const int key = emptyTileNearHome(map);

    player.tapAt(tileCentre(map, key)).tap("btnMove").tap("btn2");
    player.waitUntil([&] { return Game.slgCom->getSelfPos() == key; });
    player.wait(1);
    EXPECT_EQ(Game.slgCom->getHelpMeInfos().size(), 1u) << "the mate still guards the castle";
    EXPECT_EQ(Game.slgMapCom->getAllHelpPosData().at(from), key) << "its line ends at the new tile";
    ASSERT_EQ(actors->getHelpLines().count(from), 1u);
    EXPECT_EQ(actors->getHelpLines().at(from).count(key), 1u);
    EXPECT_EQ(actors->getHelpLines().at(from).count(home), 0u);
    player.shot("world-map-moved-with-mates-garrison");
}

TEST_F(WorldMapTouch, ATileBeyondTheOpenAreasOffersTheAreaTasksInsteadOfMoving) {
    CCslgMapUI& map = enterMap();
    const int key = emptyTileNearHome(map);
    const int area = calcGridAreaIdByKey(key);
    // The open areas end below the tile's own.
    server.player(server::World::kDemoAccount).push(cmd::SlgArea, {.area_now = area, .area_max = area - 1});
    player.wait(0.2);
    player.tapAt(tileCentre(map, key)).tap("btnMove");
    EXPECT_TRUE(player.sees(stringCfgCom.content("slg_movecastle_tips6")));
    player.tap("btn1");
    EXPECT_TRUE(server.received(cmd::SlgMoveCastle).empty());
}

}  // namespace

namespace {

/// A castle whose name lies under the HUD's 门派 and 舆图 entries: a tap on each is the entry's, and each entry's name
/// reads on its own plate.
TEST_F(WorldMapTouch, TheHudsEntriesTakeTheirTapsOverACastlesName) {
    CCslgMapUI& map = enterMap();
    Bot rival(server, "rival2");
    SlgActorLayout* actors = actorsOf(map);
    ASSERT_TRUE(actors);
    for (const char* entry : {"panRow/entryLeague/btn", "panRow/entryTinyMap/btn"}) {
        const Vec2 button = player.node(entry).getGlobalFixedBoundingBox().center();
        // The castle moves until its name plate lies under the button.
        int key = map.worldPosToMapGrid(button);
        for (int attempt = 0; attempt < 3; ++attempt) {
            rival.ask(cmd::SlgMoveCastle, {key});
            player.wait(0.5);
            const BaseActor* castle = actors->getActorByType(key, SLG_MAP_POOL_OBJ_TYPE::Castle);
            const Node* name = castle ? castle->node().find("panName") : nullptr;
            ASSERT_TRUE(name) << entry << " " << rival.lastCode();
            const Rect plate = name->getGlobalFixedBoundingBox();
            if (plate.contains(button)) break;
            key = map.worldPosToMapGrid(button - (plate.center() - tileCentre(map, key)));
        }
        player.shot(std::string("world-map-castle-under-") + (entry[12] == 'L' ? "league" : "minimap"));
        const Node& panel = *player.node(entry).getParent();
        const Rect name = panel.at("txt").getGlobalFixedBoundingBox();
        const Rect plate = panel.at("imgTxtBg").getGlobalFixedBoundingBox();
        EXPECT_TRUE(panel.at("imgTxtBg").isVisible() && plate.contains(name.origin()) &&
                    plate.contains(name.origin() + Vec2{name.width, name.height}))
            << entry << ": its name lies on its plate";
        const size_t views = Game.uiManager->getPopUINames().size();
        player.tapAt(button).wait(1);
        EXPECT_FALSE(menuShown()) << entry << ": the tap is not the castle's";
        EXPECT_GT(Game.uiManager->getPopUINames().size(), views) << entry << " opens its view";
        Game.uiManager->closeAllView();
        player.wait(0.5);
    }
}

}  // namespace
