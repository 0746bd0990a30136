#include <fmt/core.h>

#include <array>

#include "Bench.h"
#include "Game.h"
#include "engine/scene/GridVisibility.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"

namespace {

/// The view of one phone screen at the usual zoom, in tiles, turned by the projection.
std::array<Vec2, 4> screenAt(double x, double y) {
    return {Vec2{x - 6, y - 2}, Vec2{x + 2, y - 6}, Vec2{x + 6, y + 2}, Vec2{x - 2, y + 6}};
}

/// The demo player on the world map around the castle.
struct WorldMapView : Journey {
    CCslgMapUI& open() {
        Game.transSceneCom->transToScene(Place::WorldMap);
        player.waitUntil([] { return Game.uiManager->getLayer<CCslgMapUI>() && Game.slgMapCom->isInSlgMap(); });
        player.wait(1);
        return *Game.uiManager->getLayer<CCslgMapUI>();
    }

    void TestBody() override {
        CCslgMapUI& map = open();
        const int home = Game.slgCom->getSelfPos();
        const double frame = secondsPerCall([&] { step(); });
        fmt::print("    (a frame of the map around the castle, without drawing: {:.3f} ms)\n", frame * 1000);
        reportFigure("a frame of the world map around the demo castle, without drawing", frame * 1000, 1, "ms");

        // Across the whole map and back: the pools keep what scrolling detaches, up to their idle limit.
        const size_t first = map.liveObjectCount();
        for (int step = 10; step <= 390; step += 4) {
            map.jumpToMapGridByKey(convetGridToKey(step, step));
            player.wait(0.05);
            map.jumpToMapGridByKey(convetGridToKey(step, 400 - step));
            player.wait(0.05);
        }
        map.jumpToMapGridByKey(home);
        player.wait(0.5);
        const size_t after = map.liveObjectCount();
        fmt::print("    ({} map objects alive after the first screen, {} after a pan across the whole map)\n", first,
                   after);
        reportFigure("map objects alive after a pan across the whole map, against after the first screen",
                     double(after) / double(std::max<size_t>(first, 1)), 1.2, "x");
    }
};

/// A frame of panning asks the grid visibility what the view now covers: on the whole world as on a small one.
void panningRatio() {
    const auto pan = [](int cells) {
        GridVisibility grid({.cells = cells, .blockSize = SlgBigGrid, .nearMargin = 1, .farMargin = 2});
        double x = 12, y = 12;
        double sign = 1;
        return secondsPerCall([&] {
            x += 0.37 * sign;
            y += 0.21 * sign;
            if (x > 30 || x < 10) sign = -sign;
            grid.update(screenAt(x, y));
        });
    };
    const double large = pan(SlgMapGridCnt);
    const double small = pan(40);
    fmt::print("    (a panning frame's visibility: {:.2f} us on 400 x 400, {:.2f} us on 40 x 40)\n", large * 1e6,
               small * 1e6);
    reportFigure("a panning frame's visibility on the 400 x 400 world, against on a 40 x 40 world", large / small, 1.1,
                 "x");
}

}  // namespace

BENCH(WorldMapView) {
    WorldMapView().TestBody();
}

BENCH(WorldMapPanning) {
    panningRatio();
}
