#include "engine/scene/Scheduler.h"
#include "support/Journey.h"

namespace {

class Endurance : public Journey {
protected:
    /// Nodes, timers and listeners, once all that is passing has passed.
    std::array<size_t, 3> countLiving() {
        player.wait(5);
        return {Node::liveCount(), scheduler().timerCount(), eventDispatcher().listenerCount()};
    }
    void visitViews() {
        for (const char* entry : {"btnMail", "btnFriend", "panChat", "panPower"}) player.tap(entry, 0.2).back(0.2);
    }
};

TEST_F(Endurance, ClosedViewsLeaveNothingBehind) {
    visitViews();
    const auto before = countLiving();
    for (int round = 0; round < 5; ++round) visitViews();
    EXPECT_EQ(countLiving(), before);
}

TEST_F(Endurance, LoginsLeaveNothingBehind) {
    relogin();
    const auto before = countLiving();
    for (int round = 0; round < 20; ++round) relogin();
    EXPECT_EQ(countLiving(), before);
}

}  // namespace
