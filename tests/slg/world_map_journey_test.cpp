/*
 * Drives the world map as a player against the fixture's server and compares what the client shows
 * with what the server received. Except for the novice's test, the map is opened with enterMap and
 * then moved by drags or jumps. State is read from the map view, from Game.slgMapCom with its
 * castle cache and grid subscription, and from the server's record of requests. Timing is part of
 * the checks: a step tests what must happen on the next frame, while a wait lets fades, delayed
 * reports and scene changes finish. The later tests walk the actor layer's objects and compare
 * their boxes with the HUD's.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "config/WorldMapConfig.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Panel.h"
#include "engine/widget/Text.h"
#include "server/features/world.h"
#include "slg/WorldMapJourney.h"
#include "support/Journey.h"
#include "ui/common/CoverFade.h"
#include "ui/common/UIManager.h"
#include "ui/hud/HudShownBoxes.h"
#include "ui/hud/HudView.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgActorLayout.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/slgActor/BaseActor.h"

namespace {

using testing::Contains;

using WorldMapScreen = WorldMapJourney;

TEST_F(WorldMapScreen, TheMapOpensFromTheHudOnTheCastleWithItsGroundAndDecor) {
    const int home = Game.slgCom->getSelfPos();
    CCslgMapUI& map = enterMap();
    player.shot("world-map");
    EXPECT_EQ(map.getCenterGridKey(), home);
    EXPECT_EQ(map.getCurArenaId(), calcGridAreaIdByKey(home));
    // The two lists use different units: the map's own getListenGrid holds tile keys, while
    // getCurViewList holds big grids. It is the second that matches
    // Game.slgMapCom->getListenGrid(), the subscription.
    EXPECT_THAT(map.getListenGrid(), Contains(home));
    EXPECT_THAT(map.getCurViewList(), Contains(converGridKeyToBigGrid(home)));
    EXPECT_NE(Game.slgMapCom->getWorldCastleData(home), nullptr);
    EXPECT_FALSE(server.received(cmd::SlgMapInfo).empty());
    // A round trip: the tile's place on screen, raised by 20, must map back to the same key, so
    // the two conversions have to agree.
    EXPECT_EQ(map.worldPosToMapGrid(onScreen(map, home) + Vec2{0, 20}), home);
    EXPECT_FALSE(map.getMarker().isVisible()) << "no marker on the way in";

    // A pan moves the centre, and the subscription follows it.
    const size_t asked = server.received(cmd::SlgMapInfo).size();
    const Vec2 was = map.getContent().getPosition();
    // The drag covers 450 units upwards, enough to bring another tile to the centre. The wait
    // afterwards gives the new view list time to reach the server.
    player.drag({320, 500}, {320, 950}, 0.5).wait(0.5);
    EXPECT_NE(map.getContent().getPosition(), was);
    EXPECT_NE(map.getCenterGridKey(), home);
    EXPECT_GT(server.received(cmd::SlgMapInfo).size(), asked);
    player.shot("world-map-panned");

    // Back home: the map closes, and the world stops sending.
    player.tap("btnSwitch").wait(2);
    EXPECT_EQ(Game.uiManager->getLayer<CCslgMapUI>(), nullptr);
    // A request holds one leading element and then the watched grids, so a list of a lone 0
    // watches nothing.
    EXPECT_EQ(server.received(cmd::SlgMapInfo).back(), Value::list({0}));
    EXPECT_TRUE(Game.slgMapCom->getListenGrid().empty());
}

// The actors that the layers make ahead wait in their pools past the first view, for the tiles that a pan brings.
TEST_F(WorldMapScreen, APanAfterTheFirstViewMakesNoNewActor) {
    CCslgMapUI& map = enterMap();
    // The count is taken once the first view is complete. Any tile that the pools could not serve
    // later would raise it.
    const int64_t actors = map.madeActorCount();
    const int home = map.getCenterGridKey();
    player.drag({320, 500}, {320, 950}, 0.5).wait(0.5);
    // Without a real change of centre, the comparison of counts below would pass while proving
    // nothing.
    ASSERT_NE(map.getCenterGridKey(), home);
    player.drag({320, 950}, {320, 500}, 0.5).wait(0.5);
    EXPECT_EQ(map.madeActorCount(), actors);
}

TEST_F(WorldMapScreen, ASecondPlayersCastleIsHeardOfWhenItsGridIsInView) {
    // The rival joins and has its castle before this player opens the map, so the castle can only
    // be learned of by looking at its grid.
    Bot rival(server, "rival2");
    const int rivalHome = rival.ask(cmd::SlgMyMapInfo, {0}).pos;
    CCslgMapUI& map = enterMap();
    map.jumpToMapGridByKey(rivalHome);
    player.wait(1);
    ASSERT_NE(Game.slgMapCom->getWorldCastleData(rivalHome), nullptr);
    EXPECT_EQ(Game.slgMapCom->getWorldCastleData(rivalHome)->player_id, rival.uid());

    // The rival moves within view: the cache drops the old castle and takes the new one.
    server.player("rival2").grant({{E_CURRENCY_ATTR::GOLD, 500}});
    // The new place is sought around the old one, so that the grids already watched cover it and
    // the map need not move again.
    const SlgGrid near = convertKeyToGrid(rivalHome);
    int moved = 0;
    // Up to three tiles are tried, as the server may refuse some. From a castle at 100,100 they
    // are 101,101, then 102,101, then 103,101. The first answer with code 0 ends the loop, and a
    // `moved` still at 0 means that all were refused.
    for (int dx = 1; dx < 4 && moved == 0; ++dx) {
        const int key = convetGridToKey(near.x + dx, near.y + 1);
        rival.ask(cmd::SlgMoveCastle, {key});
        if (rival.lastCode() == 0) moved = key;
    }
    ASSERT_NE(moved, 0);
    player.wait(0.5);
    // The map has asked for nothing since the jump, so both changes in the cache come from the
    // server's news of the move.
    EXPECT_EQ(Game.slgMapCom->getWorldCastleData(rivalHome), nullptr);
    EXPECT_NE(Game.slgMapCom->getWorldCastleData(moved), nullptr);
}

TEST_F(WorldMapScreen, AJumpCentresOnTheTileAndMarksTheWholeFairyLand) {
    CCslgMapUI& map = enterMap();
    // The first row of the table serves as the sample, so the table must not be empty.
    const WorldFairyLandRow& land = *WorldFairyLandConfig.begin();
    const int anchor = convetGridToKey(land.pos.x, land.pos.y);
    Game.slgMapCom->jumpToSlgMapPosByKey(anchor, {}, true);
    player.wait(0.3);
    EXPECT_EQ(map.getMarker().getScaleX(), land.size);
    // The content slides within its parent, so the middle of the parent, in world coordinates, is
    // the fixed point that a jump aims at.
    const Vec2 centre = map.getContent().getParent()->convertToWorldSpace(Vec2{
        map.getContent().getParent()->getContentWidth() / 2, map.getContent().getParent()->getContentHeight() / 2});
    const Vec2 tile = onScreen(map, anchor);
    EXPECT_NEAR(tile.x, centre.x, 1);
    // The anchor tile sits lower by 100 units, times the map's scale, for each tile of size beyond
    // the first. A land of size 3 at scale 1 puts it 200 below the centre; size 1 gives no offset.
    EXPECT_NEAR(centre.y - tile.y, (land.size - 1) * 100 * map.getMapScale(), 1) << "the tile stands below the centre";
    // Because the marker blinks, its visibility depends on the moment: it is read about 0.9
    // seconds after the jump, counting the earlier wait of 0.3.
    player.wait(0.6);
    EXPECT_TRUE(map.getMarker().isVisible()) << "it blinks";
    player.shot("world-map-fairy-land");

    // A plain tile: no offset, and a marker of one tile.
    const int plain = convetGridToKey(60, 60);
    map.jumpToMapGridByKey(plain, true);
    // Read without a step in between: the jump itself must reset the scale that the fairy land
    // left on the marker.
    EXPECT_EQ(map.getMarker().getScaleX(), 1);
}

// Finds the actor layer by its type among the map's layers. It throws when there is none, so
// callers can use the reference without a check.
SlgActorLayout& actorLayer(CCslgMapUI& map) {
    for (SlgBaseLayout* layer : map.getLayouts()) {
        if (auto* actors = dynamic_cast<SlgActorLayout*>(layer)) return *actors;
    }
    throw std::logic_error("the map has no actor layer");
}

/// Where the joints of the skeleton stand now: they move while its clip plays.
std::vector<Vec2> jointsOf(const SkeletonNode& skeleton) {
    std::vector<Vec2> joints;
    // The joints are read in the order of the skeleton's data, so two lists from one figure can be
    // compared element by element.
    for (const SkeletonData::Joint& joint : skeleton.getTemplate().data->joints) {
        joints.push_back(skeleton.getBonePosition(joint.name));
    }
    return joints;
}

TEST_F(WorldMapScreen, ObjectsOffScreenAreLeftOutOfDrawingAndComeBackAsTheyWouldHaveLooked) {
    CCslgMapUI& map = enterMap();
    SlgActorLayout& actors = actorLayer(map);
    // Monsters on the free tiles around the castle, as far as the tiles in view reach.
    const SlgGrid centre = convertKeyToGrid(Game.slgCom->getSelfPos());
    s2c_slg_monster_change crowd;
    // The square spans 19 by 19 tiles, at most 361 monsters. Blocked tiles and tiles with a castle
    // are skipped, so an object found there later is not a monster of this crowd.
    for (int dx = -9; dx <= 9; ++dx) {
        for (int dy = -9; dy <= 9; ++dy) {
            const int key = convetGridToKey(centre.x + dx, centre.y + dy);
            if (Game.slgMapCom->checkActorBlock(key) || Game.slgMapCom->getWorldCastleData(key)) continue;
            crowd.monster_info.push_back({.pos = key, .npc_id = 1, .left_hp = 100});
        }
    }
    // The whole crowd travels in a single change message, so the layer has to take it in at one
    // go.
    arrange([&] { me().push(cmd::SlgMonsterChange, crowd); });
    player.wait(0.3);
    // The view rectangle is optional and is dereferenced on the next line, hence an assertion that
    // stops the test.
    ASSERT_TRUE(actors.getViewRect());
    const Rect view = *actors.getViewRect();
    // The tiles in view reach well beyond the screen: what lies far beyond it is hidden, what is on it shown.
    int far = 0, shown = 0;
    int monster = 0;
    for (const auto& [key, objects] : actors.getObjMap()) {
        const Vec2 at = SlgBaseLayout::converMapGridKeyToLayout(key);
        for (const Ref<Node>& object : objects) {
            // The largest of four signed distances past the edges; it is negative inside the view.
            // With a view of 640 by 1136 from 0,0, a tile at 1300,500 gives -1300, 660, -500 and
            // -636, so it lies 660 beyond and counts as far.
            const double beyond = std::max({view.x - at.x, at.x - view.right(), view.y - at.y, at.y - view.top()});
            if (beyond > 600) {
                ++far;
                EXPECT_TRUE(actors.isCulled(*object)) << key << " lies " << beyond << " off screen";
                EXPECT_FALSE(object->isVisible()) << key;
                const BaseActor* actor = BaseActor::of(*object);
                // Keeps the first hidden monster that is drawn by a skeleton, since the checks
                // below follow its clip and joints.
                if (monster == 0 && actor && actor->getActorType() == SLG_MAP_POOL_OBJ_TYPE::Monster &&
                    dynamic_cast<const SkeletonNode*>(actor->getActorSpine())) {
                    monster = key;
                }
            } else if (view.contains(at)) {
                ++shown;
                EXPECT_FALSE(actors.isCulled(*object)) << key;
                EXPECT_TRUE(object->isVisible()) << key;
            }
        }
    }
    // An empty loop would satisfy the checks above, so both kinds of object must have been met.
    EXPECT_GT(far, 0);
    EXPECT_GT(shown, 0);
    ASSERT_NE(monster, 0) << "a monster with a figure far off screen";

    // Hidden, it lives on: its figure keeps playing.
    const BaseActor& actor = *actors.getActorByType(monster, SLG_MAP_POOL_OBJ_TYPE::Monster);
    const auto& figure = dynamic_cast<const SkeletonNode&>(*actor.getActorSpine());
    // The name is copied into a string of its own, so the comparison at the end does not depend on
    // what the figure stores by then.
    const std::string clip(figure.getCurrentAnimation());
    const std::vector<Vec2> before = jointsOf(figure);
    player.wait(0.4);
    EXPECT_TRUE(actors.isCulled(actor.getWidget()));
    EXPECT_NE(jointsOf(figure), before) << "its clip went on while it was hidden";

    // Showing every object again leaves what is off screen hidden.
    actors.setObjectsVisible(false);
    // Two separate conditions hide an object: the layer's switch and culling. Turning the switch
    // back on must not override culling.
    actors.setObjectsVisible(true);
    EXPECT_FALSE(actor.getWidget().isVisible()) << "shown by the layer, off screen";
    EXPECT_TRUE(actors.isCulled(actor.getWidget()));

    // What the layer hides stays hidden when it comes into view.
    actors.setObjectsVisible(false);
    map.jumpToMapGridByKey(monster);
    player.wait(0.3);
    // Compares addresses before `actor` is used again: the jump must not have swapped the actor
    // for another one.
    ASSERT_EQ(actors.getActorByType(monster, SLG_MAP_POOL_OBJ_TYPE::Monster), &actor);
    EXPECT_FALSE(actors.isCulled(actor.getWidget()));
    EXPECT_FALSE(actor.getWidget().isVisible()) << "hidden by the layer, in view";

    // Shown again in view, it looks as it would have, playing the clip it played.
    actors.setObjectsVisible(true);
    // The actor is looked up afresh, so these checks hold for whatever the layer has on the tile
    // now.
    const BaseActor* back = actors.getActorByType(monster, SLG_MAP_POOL_OBJ_TYPE::Monster);
    ASSERT_TRUE(back);
    EXPECT_FALSE(actors.isCulled(back->getWidget()));
    EXPECT_TRUE(back->getWidget().isVisible());
    ASSERT_TRUE(back->getActorSpine());
    EXPECT_EQ(dynamic_cast<const SkeletonNode&>(*back->getActorSpine()).getCurrentAnimation(), clip);
    EXPECT_TRUE(back->getWidget().canSeen());
    player.shot("world-map-culled-monster-back");
}

TEST_F(WorldMapScreen, ViewReportsAreThrottledAndTheNewestListWins) {
    CCslgMapUI& map = enterMap();
    const size_t before = server.received(cmd::SlgMapInfo).size();
    map.jumpToMapGridByKey(convetGridToKey(150, 150));
    // The second jump follows after only 0.05 seconds, so that it falls within the delay that
    // holds reports back.
    step(0.05);
    map.jumpToMapGridByKey(convetGridToKey(250, 250));
    step(0.01);
    const size_t sent = server.received(cmd::SlgMapInfo).size();
    EXPECT_LE(sent - before, 1u) << "at most one at once";
    // Long enough for the held report to go out. If `before` was 5 and one report went at once,
    // `sent` is 6 and the final count must be 7; if none did, they are 5 and 6.
    player.wait(0.3);
    EXPECT_EQ(map.getCurViewList(), Game.slgMapCom->getListenGrid());
    EXPECT_THAT(map.getCurViewList(), Contains(converGridToBigGrid(250, 250)));
    EXPECT_EQ(server.received(cmd::SlgMapInfo).size(), sent + 1) << "the first jump's list was never sent";
}

TEST_F(WorldMapScreen, ABattleEndsTheSubscriptionAndTheReturnRenewsItAtOnce) {
    CCslgMapUI& map = enterMap();
    // A copy, because the map's own list may change while another scene is on top.
    const std::vector<int> watched = map.getCurViewList();
    const int home = Game.slgCom->getSelfPos();
    // An empty scene stands in for the battle. It is pushed on top, so the map is covered but not
    // closed, and popping it brings the same map back.
    director().pushScene(make<Scene>());
    player.wait(0.2);
    EXPECT_EQ(server.received(cmd::SlgMapInfo).back(), Value::list({0}));
    EXPECT_EQ(Game.slgMapCom->getWorldCastleData(home), nullptr) << "the cache is emptied while away";

    director().popScene();
    step();
    step();
    // Checked after two frames and before any wait. Only the length is compared here, the grids
    // plus the leading element: 6 watched grids make 7. The grids themselves are compared after
    // the wait.
    EXPECT_EQ(server.received(cmd::SlgMapInfo).back().size(), watched.size() + 1) << "sent at once, whatever the wait";
    player.wait(0.3);
    EXPECT_EQ(Game.slgMapCom->getListenGrid(), watched);
    EXPECT_NE(Game.slgMapCom->getWorldCastleData(home), nullptr);
    EXPECT_EQ(map.getCenterGridKey(), home);
}

TEST_F(WorldMapScreen, ALostConnectionGoesHome) {
    enterMap();
    // The handler is called directly, so the test covers the client's reaction and not how a loss
    // is detected.
    Game.slgMapCom->onNetClose();
    player.wait(3);
    EXPECT_EQ(Game.uiManager->getLayer<CCslgMapUI>(), nullptr);
    EXPECT_TRUE(Game.slgMapCom->getListenGrid().empty());
}

/// A new player has no castle until the map places one.
// The map slides and zooms under the HUD, whose panels, entries and captions lie over one tile or another wherever it
// stops, on every shape of screen: the labels of the objects there (names and levels of castles, mines, monsters and
// fairy lands) give way to them, and read again once they come out.
TEST_F(WorldMapScreen, NoNamePlateShowsUnderTheHud) {
    CCslgMapUI& map = enterMap();
    SlgActorLayout& actors = actorLayer(map);
    const SlgGrid home = convertKeyToGrid(Game.slgCom->getSelfPos());
    // The pictures and words of the HUD in sight, its map overlay's and the plates of its panels included.
    const auto hudParts = [] {
        std::vector<std::pair<std::string, Rect>> parts;
        // A std::function, since the lambda calls itself for the children and needs a name to do
        // so.
        const std::function<void(const Node&, const std::string&)> gather = [&](const Node& node,
                                                                                const std::string& at) {
            // A hidden or fully transparent node ends the walk for its whole subtree, as its
            // children are not seen either.
            if (!node.isVisible() || node.getOpacity() == 0) return;
            const auto* text = dynamic_cast<const Text*>(&node);
            const auto* panel = dynamic_cast<const Panel*>(&node);
            // Only what draws something counts. An empty text or a panel without a background
            // picture merely arranges others, and counting it would claim that labels in the open
            // are covered.
            if ((text && !text->getString().empty()) || dynamic_cast<const ImageView*>(&node) ||
                dynamic_cast<const Button*>(&node) || dynamic_cast<const CheckBox*>(&node) ||
                (panel && !panel->getBackGroundImage().empty())) {
                parts.emplace_back(at + "/" + node.getName(), node.getGlobalFixedBoundingBox());
            }
            for (const Ref<Node>& child : node.getChildren()) gather(*child, at + "/" + node.getName());
        };
        // Without a HUD in sight the list stays empty, and every label then counts as clear.
        if (const HudView* hud = Game.uiManager->getLayer<HudView>(); hud && hud->canSeen()) gather(*hud, "");
        return parts;
    };
    constexpr double kMargin = 40;
    int faded = 0, shown = 0;
    for (const auto& [shape, frame] :
         {std::pair{"phone", Size{640, 1136}}, {"tall", Size{540, 1170}}, {"tablet", Size{768, 1024}}}) {
        director().setFrameSize(frame);
        for (const double scale : {1.0, CCslgMapUI::kMinScale}) {
            map.setMapScale(scale);
            // Five by five stops around home, at two scales and on three shapes of screen, make
            // 150 views.
            for (int dx = -4; dx <= 4; dx += 2) {
                for (int dy = -4; dy <= 4; dy += 2) {
                    map.jumpToMapGridByKey(convetGridToKey(home.x + dx, home.y + dy));
                    // Waits out the whole fade, so that a plate has settled at 0 or 255 and exact
                    // values can be compared.
                    player.wait(CoverFade::kFade + 0.05);
                    const auto parts = hudParts();
                    for (const auto& [key, objects] : actors.getObjMap()) {
                        for (const Ref<Node>& object : objects) {
                            const Node* plate = object->find("panName");
                            const Node* board = plate ? plate->find("ImgNameBg") : nullptr;
                            // The board is what is measured, but the plate is what fades. The test
                            // relies on canSeen still holding for a board whose plate is at
                            // opacity 0; otherwise no faded label would be counted.
                            if (!board || !board->canSeen()) continue;
                            const Rect box = board->getGlobalFixedBoundingBox();
                            // Finds the first HUD part that overlaps a box by more than 2 units
                            // both ways, so that touching edges do not count.
                            const auto lying = [&parts](const Rect& over) {
                                return std::ranges::find_if(parts, [&over](const auto& part) {
                                    const Rect cover = over.intersection(part.second);
                                    return cover.width > 2 && cover.height > 2;
                                });
                            };
                            const auto under = lying(box);
                            // Well clear of the HUD, bar and long name included.
                            const bool clear = lying({box.x - kMargin, box.y - kMargin, box.width + 2 * kMargin,
                                                      box.height + 2 * kMargin}) == parts.end();
                            const std::string where = std::string(shape) + " at " + std::to_string(dx) + "," +
                                                      std::to_string(dy) + " ×" + std::to_string(scale);
                            if (under != parts.end()) {
                                ++faded;
                                EXPECT_EQ(plate->getOpacity(), 0)
                                    << where << ": the HUD's " << under->first << " lies over the label of " << key;
                            } else if (clear) {
                                ++shown;
                                EXPECT_EQ(plate->getOpacity(), 255)
                                    << where << ": the label of " << key << " stays faded out in the open";
                            }
                        }
                    }
                }
            }
        }
        // Back to scale 1 before the next screen shape is set.
        map.setMapScale(1);
    }
    EXPECT_GT(faded, 0) << "no label passed under the HUD";
    EXPECT_GT(shown, 0);
}

// The plates' verdicts are kept while nothing moves; a jump of the map or a panel that the HUD opens over them is seen
// on the very next frame.
TEST_F(WorldMapScreen, APlateSeesAMovedMapOrANewHudPanelAtOnce) {
    CCslgMapUI& map = enterMap();
    SlgActorLayout& actors = actorLayer(map);
    const SlgGrid home = convertKeyToGrid(Game.slgCom->getSelfPos());
    const auto plates = [&actors] {
        std::vector<const Node*> found;
        for (const auto& [key, objects] : actors.getObjMap()) {
            for (const Ref<Node>& object : objects) {
                const Node* plate = object->find("panName");
                if (plate && plate->find("ImgNameBg") && plate->find("ImgNameBg")->canSeen()) found.push_back(plate);
            }
        }
        return found;
    };
    const auto opacities = [&plates] {
        // Keyed by node, so a plate's opacity can be compared before and after a move.
        std::map<const Node*, double> seen;
        for (const Node* plate : plates()) seen[plate] = plate->getOpacity();
        return seen;
    };
    player.wait(CoverFade::kFade + 0.05);

    // Jumps that bring plates under the HUD's boxes and out of them: each turns on the first frame.
    std::vector<Rect> hud;
    int turned = 0;
    for (const auto& [dx, dy] : {std::pair{3, 0}, {0, 3}, {-3, -3}, {5, 5}}) {
        const std::map<const Node*, double> before = opacities();
        map.jumpToMapGridByKey(convetGridToKey(home.x + dx, home.y + dy));
        step();
        HudShownBoxes().collectInto(hud);
        for (const Node* plate : plates()) {
            const auto was = before.find(plate);
            // A plate that came with the jump has no earlier opacity to compare with.
            if (was == before.end()) continue;
            const Rect box = plate->find("ImgNameBg")->getGlobalFixedBoundingBox();
            const bool under = std::ranges::any_of(hud, [&box](const Rect& part) {
                const Rect cover = box.intersection(part);
                // Asks for far more overlap than the bare minimum, so that only plates plainly
                // under the HUD are judged.
                return cover.width > 20 && cover.height > 20;
            });
            // Only a plate that was in full can show the turn. One frame starts the fade without
            // finishing it, so the check is for less than 255, not for 0.
            if (under && was->second == 255) {
                ++turned;
                EXPECT_LT(plate->getOpacity(), 255) << "a plate that the jump brought under the HUD stays in full";
            }
        }
        // Lets the fades end, so that the next round again starts from settled plates.
        player.wait(CoverFade::kFade + 0.05);
    }
    EXPECT_GT(turned, 0) << "no jump brought a plate under the HUD";

    // A panel opened over the whole map.
    HudView& view = *Game.uiManager->getLayer<HudView>();
    const Ref<Panel> panel = make<Panel>();
    panel->setContentSize(director().getVisibleSize());
    panel->setBackGroundColor(Color::rgb(0x202020));
    // As a child of the HUD's view, the panel belongs to the HUD, while the map beneath does not
    // move at all.
    view.addChild(panel);
    const std::map<const Node*, double> before = opacities();
    step();
    const Rect over = panel->getGlobalFixedBoundingBox();
    std::vector<const Node*> clear;
    for (const auto& [plate, was] : before) {
        const Rect box = plate->find("ImgNameBg")->getGlobalFixedBoundingBox();
        // The intersection equals the box only when the panel covers the plate entirely. Plates
        // that were already fading or faded are left out, as they would prove nothing.
        if (was != 255 || box.intersection(over) != box) continue;
        clear.push_back(plate);
        EXPECT_LT(plate->getOpacity(), 255) << "a plate under the new panel stays in full";
    }
    ASSERT_FALSE(clear.empty());
    // The plates must be fully faded before the panel goes. Only then does an opacity above 0
    // after one step show that they are coming back.
    player.wait(CoverFade::kFade + 0.05);
    panel->removeFromParent();
    step();
    for (const Node* plate : clear) EXPECT_GT(plate->getOpacity(), 0) << "the closed panel leaves a plate faded";
}

// While the map and the HUD stay still, a plate whose widget moves under the HUD, or that moves out of it within its
// widget, is judged again on the next frame.
TEST_F(WorldMapScreen, APlateThatMovesOnAStillMapIsJudgedAgain) {
    CCslgMapUI& map = enterMap();
    SlgActorLayout& actors = actorLayer(map);
    player.wait(CoverFade::kFade + 0.05);
    std::vector<Rect> hud;
    HudShownBoxes().collectInto(hud);
    // The largest box of the HUD, and a plate in full in the open.
    const Rect cover = *std::ranges::max_element(hud, {}, [](const Rect& box) { return box.width * box.height; });
    Node* plate = nullptr;
    for (const auto& [key, objects] : actors.getObjMap()) {
        for (const Ref<Node>& object : objects) {
            Node* found = object->find("panName");
            if (!plate && found && found->find("ImgNameBg") && found->canSeen() && found->getOpacity() == 255) {
                plate = found;
            }
        }
    }
    ASSERT_NE(plate, nullptr);
    const Vec2 from = plate->getGlobalFixedBoundingBox().center();
    // The same move in a node's parent's space as the world's from its plate's centre to `to`.
    const auto moveBy = [&](Node& node, Vec2 to) {
        // Subtracting two converted points cancels the parent's offset and leaves only its scale.
        // Under a parent at scale 0.5, a move of 100 in the world becomes 200 in its space.
        const Node& parent = *node.getParent();
        node.setPosition(node.getPosition() + parent.convertToNodeSpace(to) - parent.convertToNodeSpace(from));
    };

    Node& widget = *plate->getParent();
    ASSERT_NE(widget.getParent(), nullptr);
    // The plate keeps its position within the widget, so a check that looked only at the plate's
    // own position would miss this move.
    moveBy(widget, cover.center());
    step();
    EXPECT_LT(plate->getOpacity(), 255) << "a plate whose widget moved under the HUD stays in full";
    player.wait(CoverFade::kFade + 0.05);
    EXPECT_EQ(plate->getOpacity(), 0);

    // Back out, by the plate's own place within its widget.
    const Vec2 under = plate->getGlobalFixedBoundingBox().center();
    // The reverse case: the widget stays under the HUD and only the plate returns to where it
    // started, measured in the widget's space.
    plate->setPosition(plate->getPosition() + plate->getParent()->convertToNodeSpace(from) -
                       plate->getParent()->convertToNodeSpace(under));
    step();
    EXPECT_GT(plate->getOpacity(), 0) << "a plate that moved out of the HUD within its widget stays faded";
}

class NoviceMapScreen : public WorldMapScreen {
protected:
    // Logs in as another account before the test body runs, so the castle of the usual player
    // plays no part.
    NoviceMapScreen() { relogin("novice"); }
};

TEST_F(NoviceMapScreen, APlayerWithoutACastleIsPlacedBeforeTheMapOpens) {
    // Position 0 stands for having no castle. This is asserted first because an account that
    // already had one would make the test meaningless.
    ASSERT_EQ(Game.slgCom->getSelfPos(), 0);
    Game.transSceneCom->transToScene(Place::WorldMap);
    // Waits for the layer rather than for a fixed time, since the castle has to be placed before
    // the map opens.
    player.waitUntil([] { return Game.uiManager->getLayer<CCslgMapUI>() != nullptr; });
    EXPECT_EQ(server.received(cmd::SlgWorldPosState).back(), Value::list({2}));
    EXPECT_NE(Game.slgCom->getSelfPos(), 0);
    CCslgMapUI* map = Game.uiManager->getLayer<CCslgMapUI>();
    ASSERT_NE(map, nullptr);
    player.wait(1);
    // The map must open on the castle just placed, not on the position 0 known before the trip.
    EXPECT_EQ(map->getCenterGridKey(), Game.slgCom->getSelfPos());
}

}  // namespace
