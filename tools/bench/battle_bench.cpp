/*
 * Plays a server-simulated fight through the client's battle screen and reports its draw calls and
 * frame times. The record is pushed to the player, the loop waits for the screen, then each frame
 * is timed until the fight finishes or the time allowed runs out. Drawing is rehearsed rather than
 * painted, so the figures cover the work of the scene and its batching.
 */
#include <fmt/core.h>

#include <algorithm>
#include <numeric>

#include "Bench.h"
#include "Game.h"
#include "config/DungeonConfig.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Services.h"
#include "engine/render/Renderer.h"
#include "server/features/attendant.h"
#include "server/features/battle.h"
#include "support/Journey.h"
#include "ui/battle/BattleCom.h"

namespace {

// Both limits are in game seconds, counted up by kFrame for each step, not in time on the wall.
constexpr double kLongestWait = 20;
constexpr double kLongestFight = 120;
constexpr int kCards = 5;
constexpr int kSection = 2;

/// The mid-game account, to whom the server pushes a fight of its strongest line-up against a section's monsters.
struct PushedBattle : Journey {
    void TestBody() override {
        BattleReport record;
        arrange([&] {
            const server::FightSide mine = server::playerSide(me(), server::strongestAttendants(me(), kCards), {});
            const server::FightSide enemy = server::monsterSide(DungeonConfig.at(kSection).monster_id);
            record = server::simulateFight(mine, enemy, {.scene = kSection, .seed = 7});
            server::pushFight(me(), record);
        });
        for (double waited = 0; waited < kLongestWait && !Game.battleCom->getBatIsRunning(); waited += kFrame) step();
        // Without a screen there are no frames to sort or average, so the same three rows are
        // reported with NaN and the run of the fight is skipped.
        if (!Game.battleCom->getBattleView()) {
            fmt::print("    (a pushed fight of {} rounds brought up no battle screen)\n", record.round_info.size());
            reportFigure("a battle frame, draw calls at most", NAN, 60, "");
            reportFigure("a battle frame, without painting, 95% of frames within", NAN, 1, "ms");
            reportFigure("a battle frame, without painting, the slowest", NAN, 1, "ms");
            return;
        }

        std::vector<double> frames;
        int drawCalls = 0, vertices = 0;
        // From the screen's entrance to the fight's end.
        bool started = false;
        // The finish flag counts only after it has been seen false: if it is still true before the
        // fight begins, the loop goes on. The loop body runs at least once, so there is a frame
        // for the mean and the last element below.
        for (double played = 0; played < kLongestFight && !(started && Game.battleCom->getIsGameFinish());
             played += kFrame) {
            started |= !Game.battleCom->getIsGameFinish();
            // The server and the clocks move on outside the timing, as a frame of the game's own would find them.
            server.settle();
            service<DeviceClock>().advance(kFrame);
            // CPU time of this thread alone, so work on other threads does not enter the frame's
            // figure.
            const double start = threadSeconds();
            director().step(kFrame);
            renderer().rehearseFrame();
            frames.push_back(threadSeconds() - start);
            // The vertices belong to the first frame that reached the highest number of draw
            // calls; another frame may have more vertices.
            if (renderer().getStats().drawCalls > drawCalls) {
                drawCalls = renderer().getStats().drawCalls;
                vertices = renderer().getStats().vertices;
            }
        }
        for (const std::string& error : takeErrors()) fmt::print("    (an error: {})\n", error);
        // The order serves both figures below: the last element is the slowest frame, and the
        // percentile is read by index.
        std::sort(frames.begin(), frames.end());
        const double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / double(frames.size());
        fmt::print(
            "    ({} rounds in {} frames, {} at round {} step {}; the busiest frame has {} vertices; a frame takes "
            "{:.3f} ms on average and {:.3f} ms at most)\n",
            record.round_info.size(), frames.size(),
            !started                            ? "never begun"
            : Game.battleCom->getIsGameFinish() ? "to the result"
                                                : "unfinished",
            Game.battleCom->getNowRoundIdx(), Game.battleCom->getTurnShowStep(), vertices, mean * 1000,
            frames.back() * 1000);
        reportFigure("a battle frame, draw calls at most", drawCalls, 60, "");
        // With 200 frames the index is 190, the 191st fastest; the integer division keeps it below
        // the size for any number of frames.
        reportFigure("a battle frame, without painting, 95% of frames within", frames[frames.size() * 95 / 100] * 1000,
                     1, "ms");
        reportFigure("a battle frame, without painting, the slowest", frames.back() * 1000, 1, "ms");
    }
};

}  // namespace

BENCH(Battle) {
    PushedBattle().TestBody();
}
