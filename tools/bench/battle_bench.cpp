#include <fmt/core.h>

#include <algorithm>
#include <numeric>

#include "BattleSides.h"
#include "Bench.h"
#include "Game.h"
#include "engine/render/Renderer.h"
#include "support/Journey.h"
#include "ui/battle/BattleCom.h"

namespace {

constexpr double kLongestWait = 20;
constexpr double kLongestFight = 600;

/// The mid-game account, to whom the server pushes the longest fight.
struct PushedBattle : Journey {
    void TestBody() override {
        const BattleReport record = longestFight();
        arrange([&] { server::pushFight(me(), record); });
        for (double waited = 0; waited < kLongestWait && !Game.battleCom->getBattleView(); waited += kFrame) step();
        if (!Game.battleCom->getBattleView()) {
            fmt::print("    (a pushed fight of {} rounds brought up no battle screen)\n", record.round_info.size());
            reportFigure("a battle frame, draw calls at most", NAN, 60, "");
            reportFigure("a battle frame, without painting, 95% of frames within", NAN, 1, "ms");
            return;
        }

        std::vector<double> frames;
        int drawCalls = 0, vertices = 0;
        for (double played = 0; played < kLongestFight && !Game.battleCom->getIsGameFinish(); played += kFrame) {
            const double start = threadSeconds();
            director().step(kFrame);
            renderer().rehearseFrame();
            frames.push_back(threadSeconds() - start);
            if (renderer().getStats().drawCalls > drawCalls) {
                drawCalls = renderer().getStats().drawCalls;
                vertices = renderer().getStats().vertices;
            }
        }
        std::sort(frames.begin(), frames.end());
        const double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / double(frames.size());
        fmt::print(
            "    ({} rounds in {} frames, {}; the busiest frame has {} vertices; a frame takes {:.3f} ms on "
            "average and {:.3f} ms at most)\n",
            record.round_info.size(), frames.size(), Game.battleCom->getIsGameFinish() ? "to the result" : "unfinished",
            vertices, mean * 1000, frames.back() * 1000);
        reportFigure("a battle frame, draw calls at most", drawCalls, 60, "");
        reportFigure("a battle frame, without painting, 95% of frames within", frames[frames.size() * 95 / 100] * 1000,
                     1, "ms");
    }
};

}  // namespace

BENCH(Battle) {
    PushedBattle().TestBody();
}
