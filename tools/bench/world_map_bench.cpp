#include <fmt/core.h>

#include <sys/resource.h>

#include <array>
#include <string>

#include "Bench.h"
#include "Game.h"
#include "engine/anim/FrameAnimation.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GridVisibility.h"
#include "lib/TimeEx.h"
#include "support/Journey.h"
#include "types/GlobalEvent.h"
#include "ui/common/UIManager.h"
#include "ui/slg/CCslgMapUI.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/SlgWorldLineLayout.h"
#include "ui/slg/slgActor/WorldBullet.h"
#include "ui/slg/slgActor/WorldLine.h"
#include "ui/slg/slgActor/WorldLineAnimate.h"

namespace {

/// The view of one phone screen at the usual zoom, in tiles, turned by the projection.
std::array<Vec2, 4> screenAt(double x, double y) {
    return {Vec2{x - 6, y - 2}, Vec2{x + 2, y - 6}, Vec2{x + 6, y + 2}, Vec2{x - 2, y + 6}};
}

/// The marching troops of the busiest view: this many lines crossing the screen around the castle, each of one troop of
/// five attendants (of every race, and one with an atlas of its own), so every soldier model is on screen.
constexpr int kBusyLines = 50;
constexpr int kTroopsALine = 1;
/// The lines start and end within this many tiles of the castle, so that they march on screen.
constexpr int kBusyReach = 4;
const std::vector<int> kLineUp{2101, 2201, 2301, 2102, 2401};
/// The objects of the busiest view, at the least: a monster on every free tile around the castle.
constexpr size_t kBusyObjects = 300;
constexpr int kCrowdRadius = 9;
constexpr int kCrowdMonster = 1;
/// Shots in flight over the busiest view, as many as the marches may have at once, so slow that they stay in the air
/// while the frames are measured.
constexpr int kBusyShots = 100;
constexpr double kShotSpeed = 4;
/// Marches that come into view, march and go, ten at a time.
constexpr int kMarchesAtOnce = 10;
constexpr int kMarchRounds = 100;

/// The demo player on the world map around the castle.
struct WorldMapView : Journey {
    /// Marches that the world tells of, between tiles around the castle, as busy as a contested area gets, over
    /// monsters on every free tile.
    void crowd(int home) {
        const SlgGrid centre = convertKeyToGrid(home);
        const double now = TimeUtil.getCurTimeStamp();
        s2c_slg_monster_change monsters;
        for (int dx = -kCrowdRadius; dx <= kCrowdRadius; ++dx) {
            for (int dy = -kCrowdRadius; dy <= kCrowdRadius; ++dy) {
                const int key = convetGridToKey(centre.x + dx, centre.y + dy);
                if (Game.slgMapCom->checkActorBlock(key) || Game.slgMapCom->getWorldCastleData(key)) continue;
                monsters.monster_info.push_back({.pos = key, .npc_id = kCrowdMonster, .left_hp = 100});
            }
        }
        s2c_slg_line_change lines;
        for (int i = 0; i < kBusyLines; ++i) {
            // Along the screen's height, where the projection's tiles stack: x − y stays small.
            const int side = 2 * kBusyReach + 1;
            const int from = -kBusyReach + i % side;
            const int to = kBusyReach - (i * 5) % side;
            const int fromKey = convetGridToKey(centre.x + from, centre.y + from + i % 5 - 2);
            const int toKey = convetGridToKey(centre.x + to, centre.y + to + (i * 3) % 5 - 2);
            WorldLineRecord line{.id = 900000 + i,
                                 .start_pos = fromKey * 10 + 1,
                                 .end_pos = toKey * 10 + 1,
                                 .start_time = now - i,
                                 .end_time = now + 600,
                                 .line_type = i % 3};
            for (int troop = 0; troop < kTroopsALine; ++troop) {
                line.soldier_info.push_back({.name = "行军", .soldier_num = 800, .soldier_lv = 1, .att_tids = kLineUp});
            }
            lines.line_info.push_back(line);
        }
        arrange([&] {
            me().push(cmd::SlgMonsterChange, monsters);
            me().push(cmd::SlgLineChange, lines);
        });
        // Every row of every troop has come out.
        wait(8);
        const Vec2 middle = SlgBaseLayout::converMapGridToLayout(centre.x, centre.y);
        for (int i = 0; i < kBusyShots; ++i) {
            const Vec2 from = middle + Vec2{double(i % 10) * 50 - 250, double(i / 10) * 60 - 300};
            Game.notify(GlobalEvent::SLG_START_BULLET, SlgBulletInfo{.speed = kShotSpeed,
                                                                     .beginPos = from,
                                                                     .endPos = from + Vec2{200, 120},
                                                                     .rotation = -31,
                                                                     .ackPos = home});
        }
    }

    /// A frame of the busiest view, its draw list built as for the screen; only the painting itself is left out.
    void measureBusiestFrame(CCslgMapUI& map) {
        crowd(Game.slgCom->getSelfPos());
        size_t lines = 0;
        for (SlgBaseLayout* layer : map.getLayouts()) {
            if (auto* march = dynamic_cast<SlgWorldLineLayout*>(layer)) lines = march->getAllWorldLine().size();
        }
        size_t shown = 0;
        for (SlgBaseLayout* layer : map.getLayouts()) {
            for (const auto& [key, objects] : layer->getObjMap()) shown += objects.size();
        }
        size_t soldiers = 0;
        size_t marching = 0;
        for (SlgBaseLayout* layer : map.getLayouts()) {
            auto* march = dynamic_cast<SlgWorldLineLayout*>(layer);
            if (!march) continue;
            for (const auto& [id, widget] : march->getAllWorldLine()) {
                const size_t count = widget->component<WorldLine>().getSoldiers().size();
                soldiers += count;
                marching += count > 0 ? 1 : 0;
            }
        }
        if (shown < kBusyObjects || marching < size_t(kBusyLines)) {
            fmt::print("    (the busiest view falls short: {} objects, {} lines with soldiers)\n", shown, marching);
        }
        const auto frame = [] {
            director().step(kFrame);
            renderer().rehearseFrame();
        };
        frame();
        const int drawCalls = renderer().getStats().drawCalls;
        // In this thread's CPU time, the least of short batches: a frame this busy reads more memory than a core keeps
        // of its own, and while the machine's other work evicts it from the cache that the cores share, every read
        // waits for the memory and the frame takes several times as long.
        // Each round is printed with the times that the bench was switched out of its core for another process, after
        // which the core's own caches are filled again: where every core is busy, they decide a round.
        std::string rounds;
        const double seconds = steadyLeast([&] {
            rusage before{}, after{};
            getrusage(RUSAGE_THREAD, &before);
            const double least = leastSecondsPerCall(frame);
            getrusage(RUSAGE_THREAD, &after);
            rounds += fmt::format(" {:.3f} ({})", least * 1000, after.ru_nivcsw - before.ru_nivcsw);
            return least;
        });
        fmt::print("    (its rounds in ms, with the times switched out:{})\n", rounds);
        fmt::print(
            "    (the busiest view: {} objects on its tiles, {} march lines, {} with soldiers, {} soldiers; {} draw "
            "calls, "
            "{:.3f} ms)\n",
            shown, lines, marching, soldiers, drawCalls, seconds * 1000);
        reportFigure("a frame of the busiest world-map view, GL excluded", seconds * 1000, 1, "ms");
        reportFigure("a frame of the busiest world-map view, draw calls", drawCalls, 60, "");
    }

    /// Marches that come and go, ten at a time; the soldiers' animations are given back 30 seconds after they go.
    void marchesComeAndGo(int home) {
        const SlgGrid centre = convertKeyToGrid(home);
        int64_t next = 800000;
        const auto round = [&] {
            const double now = TimeUtil.getCurTimeStamp();
            s2c_slg_line_change come;
            s2c_slg_line_change go;
            for (int i = 0; i < kMarchesAtOnce; ++i) {
                WorldLineRecord line{.id = ++next,
                                     .start_pos = convetGridToKey(centre.x - 4 + i, centre.y - 3) * 10 + 1,
                                     .end_pos = convetGridToKey(centre.x + 4 - i, centre.y + 3) * 10 + 1,
                                     .start_time = now - 5,
                                     .end_time = now + 60,
                                     .line_type = i % 3};
                line.soldier_info.push_back({.name = "过客", .soldier_num = 500, .soldier_lv = 1, .att_tids = kLineUp});
                come.line_info.push_back(line);
                go.del_line.push_back(line.id);
            }
            arrange([&] { me().push(cmd::SlgLineChange, come); });
            wait(0.3);
            arrange([&] { me().push(cmd::SlgLineChange, go); });
            wait(0.1);
        };
        const auto alive = [] { return Node::liveCount() + animationCache().size(); };
        round();
        wait(WorldLineAnimate::kReleaseDelay + 1);
        const size_t first = alive();
        for (int i = 1; i < kMarchRounds; ++i) round();
        wait(WorldLineAnimate::kReleaseDelay + 1);
        const size_t after = alive();
        fmt::print("    ({} nodes and animations alive after 10 marches came and went, {} after 1,000)\n", first,
                   after);
        reportFigure("nodes alive after 1,000 marches have come and gone, against after the first 10",
                     double(after) / double(std::max<size_t>(first, 1)), 1.1, "x");
    }

    CCslgMapUI& open() {
        Game.transSceneCom->transToScene(Place::WorldMap);
        player.waitUntil([] { return Game.uiManager->getLayer<CCslgMapUI>() && Game.slgMapCom->isInSlgMap(); });
        player.wait(1);
        return *Game.uiManager->getLayer<CCslgMapUI>();
    }

    /// A pan of most of a screen from the castle and back, right after the map's first view: what it detaches and the
    /// actors made ahead serve the tiles that it brings.
    void panFromTheCastle(CCslgMapUI& map) {
        const int64_t before = map.madeActorCount();
        player.drag({320, 500}, {320, 950}, 0.5).wait(0.5);
        player.drag({320, 950}, {320, 500}, 0.5).wait(0.5);
        const int64_t made = map.madeActorCount() - before;
        fmt::print("    ({} actors made by the map's first view, {} more by a pan from the castle and back)\n", before,
                   made);
        reportFigure("actors made by a pan from the castle and back after the map's first view", double(made), 0, "");
        // The rows that follow measure the view centred on the castle, where the pan's fling may not have left it.
        map.jumpToMapGridByKey(Game.slgCom->getSelfPos());
        player.wait(0.5);
    }

    void TestBody() override {
        CCslgMapUI& map = open();
        const int home = Game.slgCom->getSelfPos();
        panFromTheCastle(map);
        const double frame = secondsPerCall([&] { step(); });
        fmt::print("    (a frame of the map around the castle, without drawing: {:.3f} ms)\n", frame * 1000);
        reportFigure("a frame of the world map around the demo castle, without drawing", frame * 1000, 1, "ms");
        measureBusiestFrame(map);
        marchesComeAndGo(home);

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
    // The two worlds take turns, and each keeps its least: a busy machine slows whichever runs first otherwise.
    const std::vector<double> least = steadyLeasts({[&] { return pan(40); }, [&] { return pan(SlgMapGridCnt); }});
    const double small = least[0], large = least[1];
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
