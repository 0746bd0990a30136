#include "Bench.h"
#include "Game.h"
#include "engine/render/Renderer.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/HomeView.h"

namespace {

/// The demo player's home city after an hour away: every building with its clip, the bubbles of the running and
/// waiting upgrades, the drops on the producers, the shield over the cave.
struct HomeCity : Journey {
    void TestBody() override {
        passTime(3'600);
        player.waitUntil([] { return Game.uiManager->getLayer<HomeView>() != nullptr; });
        player.wait(1.5);
        const auto frame = [] {
            director().step(kFrame);
            renderer().rehearseFrame();
        };
        frame();
        reportFigure("a frame of the home city, draw calls", renderer().getStats().drawCalls, 40, "");
        reportFigure("a frame of the home city with its buildings, drops and bubbles, without painting",
                     secondsPerCall(frame) * 1000, 1, "ms");
    }
};

}  // namespace

BENCH(HomeCity) {
    HomeCity().TestBody();
}
