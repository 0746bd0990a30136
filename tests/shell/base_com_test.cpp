/*
 * Drives a BaseCom module through its updates, timers, event listeners, owned views and preload
 * cache, then the silenced dialog and the deferred commands of Game.logicCom. Ticker is the module
 * under test, and the Page types are views bound to it, found again by their type. Deferred work
 * shows only after step() or wait(), so the place of those calls among the expectations is part of
 * what is tested.
 */
#include "lib/BaseCom.h"

#include "data/LocalDB.h"
#include "data/LogicCom.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Services.h"
#include "support/GameTest.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIManager.h"

namespace {

// Sums the payloads instead of counting calls: one "ping" of 5 leaves 5, and a second one heard by
// mistake would leave 10.
struct Ticker : BaseCom {
    void update(double) override { ++updates; }
    void hear(const Event& event) { heard += event.data.value().asInt(); }
    int updates = 0;
    int heard = 0;
};

// Kind is not used in the body. It only makes Page<1>, Page<2> and Page<3> distinct types, so that
// lookups by type can be told apart.
template <int Kind>
struct Page : UIer {
    explicit Page(BaseCom* ctrler) : UIer(ctrler) { setRepeat(true); }
    void refresh() override { ++refreshes; }
    int twice(int number) { return 2 * number; }
    int refreshes = 0;
};

using BaseComTest = GameTest;

TEST_F(BaseComTest, UpdatesAndListensUntilDestroyed) {
    Ticker module, other;
    int ticks = 0;
    module.scheduleUpdate();
    // The second request must not add a second update: a single step() is expected to leave
    // updates at 1.
    module.scheduleUpdate();
    module.schedule([&] { ++ticks; });
    ListenerId listener = module.registerEventListener("ping", &Ticker::hear);
    // The id belongs to module, so removing it through other has no effect and the first "ping" is
    // still heard.
    other.removeEventListener(listener);
    step();
    Game.dispatchCustomEvent("ping", 5);

    // Destruction ends all three at once. The further step and "ping" would otherwise give 2, 2
    // and 10.
    module.destroy();
    step();
    Game.dispatchCustomEvent("ping", 5);
    EXPECT_EQ(std::tuple(module.updates, ticks, module.heard), std::tuple(1, 1, 5));
}

TEST_F(BaseComTest, FindsRefreshesAndClosesItsViews) {
    Ticker module;
    const auto older = make<Page<1>>(&module), newer = make<Page<1>>(&module);
    const auto other = make<Page<2>>(&module);
    for (UIer* view : std::initializer_list<UIer*>{older.get(), newer.get(), other.get()}) view->addToScene();
    // With the older view gone, the lookup by type has to pass over it and give the newer one.
    older->destroy();
    EXPECT_EQ(module.getView<Page<1>>(), newer.get());
    EXPECT_EQ(module.call(&Page<1>::twice, 4), 8);
    // No Page<3> is open, so the method is not run and the result is a plain 0 instead of 8.
    EXPECT_EQ(module.call(&Page<3>::twice, 4), 0);

    // The typed refresh reaches Page<2> alone and the untyped one reaches both, hence 1 for newer
    // and 2 for other.
    module.refreshView<Page<2>>();
    wait(0.1);
    module.refreshView();
    wait(0.1);
    EXPECT_EQ(std::pair(newer->refreshes, other->refreshes), std::pair(1, 2));

    module.closeView<Page<3>>();
    module.closeView<Page<1>>();
    EXPECT_EQ(std::pair(newer->isRunning(), other->isRunning()), std::pair(false, true));
    module.closeView();
    EXPECT_FALSE(module.isOpen<Page<2>>());
}

TEST_F(BaseComTest, KeepsAPreloadedViewUntilNothingElseHoldsIt) {
    Ticker module;
    module.preloadView<Page<1>>();
    module.addViewToScene<Page<1>>();
    // A weak handle, so that the test itself does not keep the view alive.
    const Weak<Page<1>> cached = module.getView<Page<1>>();
    // The view is still on the scene here, so this first call must spare it. Only the call after
    // closeView() may drop it.
    module.removeUnusedViews();
    module.closeView();
    step();
    EXPECT_TRUE(cached);
    module.removeUnusedViews();
    EXPECT_FALSE(cached);

    EXPECT_FALSE(logged("file is not preload"));
    module.addViewToScene<Page<1>>();
    EXPECT_TRUE(logged("file is not preload"));
    EXPECT_TRUE(module.isOpen<Page<1>>());
}

TEST_F(BaseComTest, ASilencedQuestionStaysSilentAcrossARestartAndReturnsTheNextDay) {
    std::string ran;
    ModalDialogParams question{.callback2 = {this, [&] { ran += "confirm "; }}};
    const auto isAsked = [&](int suffix) {
        // Closes what an earlier call left open, so that isOpen() answers for this call alone.
        Game.uiManager->closeView("ModalDialog");
        Game.logicCom->tryShowModalDialog(question, suffix);
        return Game.uiManager->isOpen("ModalDialog");
    };
    // The key joins the date, the module's name and the suffix. A new day or another suffix gives
    // another key, and the question is asked again.
    const std::string key = Game.logicCom->tryShowModalDialog(question, 1);
    EXPECT_THAT(key, testing::EndsWith("2025-3-12LogicCom1no_Tips"));
    Game.localDB->setStringForKey(key, "true");
    restart();

    EXPECT_FALSE(isAsked(1));
    question.directCallback = {this, [&] { ran += "direct"; }};
    EXPECT_FALSE(isAsked(1));
    EXPECT_TRUE(isAsked(2));
    service<DeviceClock>().advance(86400);
    EXPECT_TRUE(isAsked(1));
    EXPECT_EQ(ran, "confirm direct");
}

TEST_F(BaseComTest, DeferredCommandsRunOneAFrameInOrderUntilLogout) {
    std::string ran;
    const auto add = [&](bool due, Task action) { Game.logicCom->addCmd({this, [due] { return due; }}, action); };
    const auto note = [&](char letter) { return Task(this, [&ran, letter] { ran += letter; }); };
    const size_t idleTimers = scheduler().timerCount();
    add(false, note('x'));
    // This command queues 'b' while it runs, which puts it behind 'a'. The three frames therefore
    // leave "", "a" and "ab", and the 'x' that is never due holds nobody up.
    add(true, {this, [&] { add(true, note('b')); }});
    add(true, note('a'));
    for (const char* soFar : {"", "a", "ab"}) {
        step();
        EXPECT_EQ(ran, soFar);
    }
    // The queue is cleared from inside one of its own commands, and 'y' behind it must never run.
    add(true, {this, [] { Game.logicCom->clear(); }});
    add(true, note('y'));
    wait(0.1);
    EXPECT_EQ(ran, "ab");
    EXPECT_LE(scheduler().timerCount(), idleTimers);
}

}  // namespace
