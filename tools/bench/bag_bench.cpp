/*
 * Measures what it costs to open a bag of many stacks and to run a frame while it stays open. The
 * stacks arrive as a protocol message, so the bag's data is filled before any view exists.
 * Openings are timed first, then a bag is left open for its draw calls and frame time.
 */
#include <ctime>

#include "Bench.h"
#include "Game.h"
#include "engine/render/Renderer.h"
#include "support/GameTest.h"
#include "ui/tool/ToolDB.h"
#include "ui/tool/toolUI.h"

namespace {

constexpr int kStacks = 300;
constexpr int kRounds = 10;

struct FullBag : GameTest {
    FullBag() {
        s2c_item_list bag;
        const auto& tids = ItemConfig.getIds();
        // The item ids wrap round when the table holds fewer than 300: with 200 ids, stack 200
        // takes the first again.
        for (int i = 0; i < kStacks; ++i) bag.item_list.push_back({i + 1, tids[i % tids.size()], i + 1});
        Game.toolDB->onProtocol(bag);
    }

    /// From the call to the end of the first frame's batching.
    double cpuSecondsToOpen() {
        const std::clock_t start = std::clock();
        toolUI& bag = openView<toolUI>(E_BAG_PAGE::ALL);
        step();
        renderer().rehearseFrame();
        const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
        // Closing stays outside the timing, and the wait lets it play out before the next opening.
        bag.destroy();
        wait(0.2);
        return seconds;
    }

    /// The open bag, once its opening has played out.
    void measureTheOpenBag() {
        toolUI& bag = openView<toolUI>(E_BAG_PAGE::ALL);
        wait(1);
        const auto frame = [] {
            director().step(kFrame);
            renderer().rehearseFrame();
        };
        frame();
        reportFigure("a full bag, draw calls", renderer().getStats().drawCalls, 30, "");
        reportFigure("a frame of the full bag, without painting", secondsPerCall(frame) * 1000, 1, "ms");
        bag.destroy();
        wait(0.2);
    }

    void TestBody() override {}
};

}  // namespace

BENCH(Bag) {
    FullBag game;
    // The first opening bears one-time costs, so its time is dropped.
    game.cpuSecondsToOpen();
    double seconds = 0;
    for (int i = 0; i < kRounds; ++i) seconds += game.cpuSecondsToOpen() / kRounds;
    reportFigure("a full bag, opened again", seconds * 1000, 16, "ms");
    game.measureTheOpenBag();
}
