#include <fmt/core.h>

#include "Bench.h"
#include "server/features/world.h"
#include "support/Journey.h"

namespace {

/// A screen of the world map at its usual zoom sees about eight big grids each way.
constexpr int kScreenGrids = 8;
constexpr int kObjectsPerGrid = 6;

/// A second player asks for one screen of the world, once with every big grid of the world full and once with only
/// that screen's own objects: the answer must not grow with the world.
struct WorldSubscription : Journey {
    std::vector<int> screen() const {
        std::vector<int> grids;
        for (int gx = 0; gx < kScreenGrids; ++gx) {
            for (int gy = 0; gy < kScreenGrids; ++gy) {
                grids.push_back(converGridToBigGrid(41 + gx * SlgBigGrid, 31 + gy * SlgBigGrid));
            }
        }
        return grids;
    }

    static void fill(server::WorldObjects& objects, int grid) {
        const SlgGrid first = convertKeyToGrid(grid);
        for (int i = 0; i < kObjectsPerGrid; ++i) {
            const int key = convetGridToKey(first.x + i % SlgBigGrid, first.y + i / SlgBigGrid * 2);
            if (i % 2 == 0) {
                objects.monsters.change(grid)[key] = {.pos = key, .npc_id = 10101, .left_hp = 1000};
            } else {
                objects.mines.change(grid)[key] = {.pos = key, .npc_id = 1101};
            }
        }
    }

    void TestBody() override {
        Bot watcher(server, "rival7");
        server::WorldObjects& objects = server.world().state<server::WorldObjects>();
        const server::WorldObjects seeded = objects;
        const std::vector<int> grids = screen();
        const auto ask = [&] { watcher.ask(cmd::SlgMapInfo, {counted(grids)}); };

        for (int x = 1; x <= SlgMapGridCnt; x += SlgBigGrid) {
            for (int y = 1; y <= SlgMapGridCnt; y += SlgBigGrid) fill(objects, converGridToBigGrid(x, y));
        }
        size_t count = 0;
        for (const auto& [grid, bucket] : objects.monsters) count += bucket.size();
        for (const auto& [grid, bucket] : objects.mines) count += bucket.size();
        const server::WorldObjects full = objects;
        server::WorldObjects onlyScreen = seeded;
        for (const int grid : grids) {
            if (full.monsters.contains(grid)) onlyScreen.monsters.set(grid, full.monsters.at(grid));
            if (full.mines.contains(grid)) onlyScreen.mines.set(grid, full.mines.at(grid));
        }
        // Only the monsters and mines differ between the three.
        const auto restore = [&objects](const server::WorldObjects& from) {
            objects.monsters.assign(from.monsters.entries());
            objects.mines.assign(from.mines.entries());
        };
        // The two worlds take turns, so that a busy spell of the machine falls on both.
        const std::vector<double> least = steadyLeasts({[&] {
                                                            restore(full);
                                                            return secondsPerCall(ask);
                                                        },
                                                        [&] {
                                                            restore(onlyScreen);
                                                            return secondsPerCall(ask);
                                                        }});
        restore(seeded);
        fmt::print(
            "    ({} objects in the full world; a screen of {} big grids answered in {:.3f} ms, and {:.3f} ms "
            "with nothing beyond it)\n",
            count, grids.size(), least[0] * 1000, least[1] * 1000);
        reportFigure("the world's answer to a screen, full world against one with nothing else", least[0] / least[1], 2,
                     "x");
    }
};

}  // namespace

BENCH(WorldSubscription) {
    WorldSubscription().TestBody();
}
