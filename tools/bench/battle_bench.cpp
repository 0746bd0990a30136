#include <fmt/core.h>

#include <algorithm>
#include <ctime>
#include <numeric>

#include "Bench.h"
#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "server/features/battle.h"
#include "support/Journey.h"
#include "ui/battle/BattleCom.h"

namespace {

constexpr double kLongestWait = 20;
constexpr double kLongestFight = 600;
constexpr int kCards = 5;
constexpr int kLevel = 60;

double threadSeconds() {
    timespec time;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time.tv_sec + time.tv_nsec / 1e9;
}

/// Five cards that fight with a skill each, a talisman and a leader: the most a side brings to the screen.
server::FightSide fullSide(Random& random, std::string name) {
    std::vector<int> tids;
    for (const BaseAttendantRow& row : BaseAttendantConfig) {
        if (row.id >= 2101 && row.id <= 2513) tids.push_back(row.id);
    }
    server::FightSide side{.name = std::move(name), .lead = 12, .upperHand = int(random.between(0, 100))};
    for (int card = 0; card < kCards; ++card) {
        const int tid = tids[size_t(random.between(0, int64_t(tids.size()) - 1))];
        side.cards.push_back(server::fighterOf(server::Attendant{.tid = tid, .level = kLevel, .breach = kLevel / 10}));
    }
    side.talismans.push_back({.tid = 3001, .master = 0, .level = kLevel / 10 + 1});
    return side;
}

/// The mid-game account, to whom the server pushes a fight of two full sides that lasts every round.
struct PushedBattle : Journey {
    void TestBody() override {
        Random random(5);
        server::FightSide a = fullSide(random, "我"), b = fullSide(random, "敌");
        a.hp = a.maxHp = b.hp = b.maxHp = int64_t{1} << 40;
        const BattleReport record = server::simulateFight(a, b, {.scene = 101, .seed = 5});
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
        fmt::print("    ({} rounds in {} frames, {}; the busiest frame has {} vertices; a frame takes {:.3f} ms on "
                   "average and {:.3f} ms at most)\n",
                   record.round_info.size(), frames.size(),
                   Game.battleCom->getIsGameFinish() ? "to the result" : "unfinished", vertices, mean * 1000,
                   frames.back() * 1000);
        reportFigure("a battle frame, draw calls at most", drawCalls, 60, "");
        reportFigure("a battle frame, without painting, 95% of frames within", frames[frames.size() * 95 / 100] * 1000,
                     1, "ms");
    }
};

}  // namespace

BENCH(Battle) {
    PushedBattle().TestBody();
}
