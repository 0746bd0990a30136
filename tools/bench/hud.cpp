#include <fmt/core.h>

#include "Bench.h"
#include "engine/render/Renderer.h"
#include "lib/NetCom.h"
#include "support/Journey.h"

namespace {

/// The mid-game account's main screen, left alone.
struct IdleHud : Journey {
    void TestBody() override {
        constexpr int kFrames = 120;
        const auto frame = [] {
            director().step(kFrame);
            renderer().rehearseFrame();
        };
        wait(3);
        // The network layer looks a name up now and then, which allocates and is not the screen's doing.
        netCom().destroy();
        // Until particles, pools and glyphs have settled.
        for (int count = 0; count < 10 * kFrames; ++count) frame();
        const FrameStats& stats = renderer().getStats();
        fmt::print("    (the main screen: {} nodes visited, {} vertices)\n", stats.nodesVisited, stats.vertices);
        reportFigure("the main screen's draw calls", stats.drawCalls, 30, "");

        // Four of the HUD's periodic passes fall into these frames.
        size_t allocations = 0;
        for (int count = 0; count < kFrames; ++count) allocations += allocationsIn(frame);
        reportFigure("allocations in two idle seconds of the main screen", double(allocations), 0, "");
        reportFigure("an idle frame of the main screen, without painting", secondsPerCall(frame) * 1000, 1, "ms");
    }
};

}  // namespace

BENCH(Hud) {
    IdleHud().TestBody();
}
