#include <gmock/gmock.h>

#include "Game.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "lib/TimeEx.h"
#include "slg/WorldMapJourney.h"
#include "ui/common/CoverFade.h"
#include "ui/hud/HudShownBoxes.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/SlgWorldLineLayout.h"
#include "ui/slg/slgActor/WorldLine.h"
#include "ui/slg/slgActor/WorldLineAnimate.h"

namespace {

using MarchJourney = WorldMapJourney;

SlgWorldLineLayout& lineLayer(CCslgMapUI& map) {
    for (SlgBaseLayout* layer : map.getLayouts()) {
        if (auto* lines = dynamic_cast<SlgWorldLineLayout*>(layer)) return *lines;
    }
    throw std::runtime_error("no march-line layer");
}

/// A march of the server's on its way to a fight, on screen with soldiers, if there is one.
WorldLine* marchInView(CCslgMapUI& map) {
    for (const auto& [id, widget] : lineLayer(map).getAllWorldLine()) {
        WorldLine& line = widget->component<WorldLine>();
        const bool outgoing = line.getData() && line.getData()->state == SLG_WORLD_LINE_STATE::Atk;
        if (outgoing && !line.getSoldiers().empty()) return &line;
    }
    return nullptr;
}

TEST_F(MarchJourney, ARivalsMarchBesideTheCastleWalksFightsAndGoesHome) {
    CCslgMapUI& map = enterMap();
    // The marching rival keeps sending a troop at the monsters beside the demo castle.
    player.waitUntil([&] { return marchInView(map) != nullptr; }, 120);
    WorldLine& line = *marchInView(map);
    const int64_t id = line.getId();
    // The camera goes with it.
    map.jumpToMapPos(line.getWidget().getPosition());
    player.wait(4);
    player.shot("world-map-march");
    ASSERT_TRUE(line.getWidget().isVisible());
    ASSERT_FALSE(line.getSoldiers().empty());
    EXPECT_TRUE(std::ranges::all_of(line.getSoldiers(), [](const auto& soldier) { return soldier->isVisible(); }))
        << "every row is out after four seconds";
    EXPECT_TRUE(
        std::ranges::all_of(line.getSoldiers(), [](const auto& soldier) { return soldier->getCurAction() == "run"; }));

    // The camera waits where it will stop. On arrival the server deletes the line as a battle: the soldiers stop,
    // swing and fire, then the line goes or turns home.
    map.jumpToMapPos(line.getTargetPos());
    player.waitUntil([&] { return line.isInAck() || !lineLayer(map).findWorldLine(id); }, 600);
    ASSERT_TRUE(line.isInAck());
    player.wait(1.2);
    player.shot("world-map-march-attack");
    EXPECT_EQ(line.getWidget().getPosition(), line.getTargetPos());
    player.waitUntil([&] { return !lineLayer(map).findWorldLine(id) || !line.isInAck(); }, 10);
    EXPECT_FALSE(line.isInAck());
}

// The soldiers' sheets, which take a large share of a frame to paint, are painted on the worker thread as a march's
// soldiers are made: a march that comes into view on the open map makes no frame paint more than a few small pictures.
TEST_F(MarchJourney, AMarchThatComesIntoViewPaintsNoLargePictureInAFrame) {
    constexpr double kMostPixelsPainted = 300 * 300;
    const Size pixels = director().getFrameSize();
    const Ref<Texture> target = make<Texture>(int(pixels.width), int(pixels.height));
    // The window shows the main screen, then the map's first frame, which paints the screen's own pictures.
    renderer().drawFrameInto(*target);
    CCslgMapUI& map = enterMap();
    renderer().drawFrameInto(*target);
    player.waitUntil([&] { return marchInView(map) != nullptr; }, 120);
    WorldLine& line = *marchInView(map);
    map.jumpToMapPos(line.getWidget().getPosition());
    double most = 0;
    for (int frame = 0; frame < 8; ++frame) {
        player.wait(0.25);
        renderer().drawFrameInto(*target);
        most = std::max(most, renderer().getStats().pixelsPainted);
    }
    ASSERT_TRUE(std::ranges::any_of(line.getSoldiers(), [](const auto& soldier) { return soldier->isVisible(); }));
    EXPECT_LT(most, kMostPixelsPainted);
}

/// A march's flags give way to the HUD as the map's name plates do: the map slides the march under the HUD's panels,
/// entries and captions, and out of them.
TEST_F(MarchJourney, AMarchsFlagsFadeUnderTheHud) {
    CCslgMapUI& map = enterMap();
    player.waitUntil([&] { return marchInView(map) != nullptr; }, 120);
    WorldLine& line = *marchInView(map);
    map.jumpToMapPos(line.getWidget().getPosition());
    player.wait(4);
    constexpr double kMargin = 40;
    int faded = 0, shown = 0;
    for (int dx = -300; dx <= 300; dx += 100) {
        for (int dy = -450; dy <= 450; dy += 150) {
            map.jumpToMapPos(line.getWidget().getPosition() + Vec2{double(dx), double(dy)});
            player.wait(2 * CoverFade::kFade + 0.1);
            if (!line.getWidget().isVisible()) continue;
            std::vector<Rect> cover;
            HudShownBoxes().collectInto(cover);
            const auto lies = [&cover](const Rect& box) {
                return std::ranges::any_of(cover, [&box](const Rect& part) {
                    const Rect over = box.intersection(part);
                    return over.width > 2 && over.height > 2;
                });
            };
            for (const Weak<Node>& flag : line.getNamePans()) {
                if (!flag || !flag->isVisible()) continue;
                const Rect box = flag->at("imgFlag").getGlobalFixedBoundingBox();
                const std::string where = std::to_string(dx) + "," + std::to_string(dy);
                if (lies(box)) {
                    ++faded;
                    EXPECT_EQ(flag->getOpacity(), 0) << where << ": a flag under the HUD stays in full";
                } else if (!lies(
                               {box.x - kMargin, box.y - kMargin, box.width + 2 * kMargin, box.height + 2 * kMargin})) {
                    ++shown;
                    EXPECT_EQ(flag->getOpacity(), 255) << where << ": a flag in the open stays faded out";
                }
            }
        }
    }
    EXPECT_GT(faded, 0) << "no flag passed under the HUD";
    EXPECT_GT(shown, 0);
}

TEST_F(MarchJourney, AMarchOnALargeMonsterFindsItAtItsAnchorAndEndsWithoutWaiting) {
    CCslgMapUI& map = enterMap();
    const SlgGrid home = convertKeyToGrid(Game.slgCom->getSelfPos());
    // A 3 × 3 monster anchored two tiles off; the march aims at its centre tile, one tile nearer each way.
    const int anchor = convetGridToKey(home.x + 4, home.y + 4);
    const int centreTile = convetGridToKey(home.x + 3, home.y + 3);
    const double now = TimeUtil.getCurTimeStamp();
    WorldLineRecord line{.id = 777001,
                         .start_pos = Game.slgCom->getSelfPos() * 10 + 1,
                         .end_pos = centreTile * 10 + 3,
                         .start_time = now - 60,
                         .end_time = now - 1,
                         .line_type = 1};
    line.soldier_info.push_back({.name = "云中", .soldier_num = 500, .soldier_lv = 1, .att_tids = {2101, 2201}});
    arrange([&] {
        me().push(cmd::SlgMonsterChange,
                  s2c_slg_monster_change{.monster_info = {{.pos = anchor, .npc_id = 60001, .left_hp = 100}}});
        me().push(cmd::SlgLineChange, s2c_slg_line_change{.line_info = {line}});
    });
    player.wait(0.5);
    ASSERT_EQ(Game.slgMapCom->checkActorBlock(centreTile), anchor);
    WorldLine* march = lineLayer(map).findWorldLine(line.id);
    ASSERT_TRUE(march);
    map.jumpToMapPos(march->getTargetPos());
    player.wait(0.5);

    arrange([&] { me().push(cmd::SlgLineChange, s2c_slg_line_change{.bat_del_line = {line.id}}); });
    player.wait(0.2);
    ASSERT_TRUE(march->isInAck());
    // The monster still stands at the anchor: the attack ends after its 3 seconds, with no wait for a death.
    player.wait(WorldLine::kAttackSeconds);
    EXPECT_FALSE(march->isWaitDie());
    EXPECT_FALSE(lineLayer(map).findWorldLine(line.id));
}

}  // namespace
