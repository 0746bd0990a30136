#include <fmt/core.h>

#include "Bench.h"
#include "engine/render/Renderer.h"
#include "support/Journey.h"

namespace {

/// The buttons of the main screen that open its biggest views.
constexpr const char* kOpeners[] = {"btnBag", "btnAttendant", "btnTalisman", "btnFriend", "btnMail", "btnDungeon"};
constexpr double kSettling = 1.5;

/// The mid-game account goes through the main screen's views, and each is timed once it has settled.
struct Screens : Journey {
    void TestBody() override {
        const auto frame = [] {
            director().step(kFrame);
            renderer().rehearseFrame();
        };
        wait(3);
        frame();
        const int mainNodes = renderer().getStats().nodesVisited;
        std::string busiest = "the main screen";
        double slowest = secondsPerCall(frame);
        for (const char* opener : kOpeners) {
            player.tap(opener).wait(kSettling);
            frame();
            const FrameStats stats = renderer().getStats();
            const double seconds = secondsPerCall(frame);
            fmt::print("    ({}: {:.3f} ms, {} draw calls, {} nodes against the main screen's {})\n", opener,
                       seconds * 1000, stats.drawCalls, stats.nodesVisited, mainNodes);
            if (seconds > slowest) slowest = seconds, busiest = opener;
            player.back().wait(kSettling);
        }
        reportFigure(fmt::format("a frame of the busiest screen ({}), without painting", busiest), slowest * 1000, 1,
                     "ms");
    }
};

}  // namespace

BENCH(Screens) {
    Screens().TestBody();
}
