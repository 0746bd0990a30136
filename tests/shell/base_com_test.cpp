#include "lib/BaseCom.h"

#include "support/GameTest.h"

namespace {

struct Ticker : BaseCom {
    void update(double) override { ++updates; }
    void hear(const Event& event) { heard += event.data.value().asInt(); }
    int updates = 0;
    int heard = 0;
};

using BaseComTest = GameTest;

TEST_F(BaseComTest, UpdatesAndListensUntilDestroyed) {
    Ticker module, other;
    int ticks = 0;
    module.scheduleUpdate();
    module.scheduleUpdate();
    module.schedule([&] { ++ticks; });
    ListenerId listener = module.registerEventListener("ping", &Ticker::hear);
    other.removeEventListener(listener);
    step();
    Game.dispatchCustomEvent("ping", 5);

    module.destroy();
    step();
    Game.dispatchCustomEvent("ping", 5);
    EXPECT_EQ(std::tuple(module.updates, ticks, module.heard), std::tuple(1, 1, 5));
}

}  // namespace
