/*
 * Reaches the debug panel through the GM console, then taps its buttons or runs text from its
 * command box, and checks the outcome in the scene, the settings, the toasts and the messages the
 * server received. Panel, movie and console share one UI manager, which the tests ask what is
 * open. The last suite skips the panel and compares the failure texts that the command parser
 * returns.
 */
#include "config/Settings.h"
#include "data/TransSceneCom.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Panel.h"
#include "protocol/gm.h"
#include "support/EngineTest.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/debugger/DebugCommands.h"
#include "ui/debugger/DebugView.h"

namespace {

using testing::ElementsAre;

struct DebugPanel : Journey {
    // The text box test sets the speed to 2 on a scheduler reached through a global accessor, so
    // the scale goes back to 1 for whatever runs next.
    ~DebugPanel() override { scheduler().setTimeScale(1); }

    // The first Enter brings up the console, the second sends the command. A failed ASSERT leaves
    // only this helper, and the calling test runs on.
    void open() {
        player.pressKey(Key::Enter, true).type("tfInput", "+open debugger").pressKey(Key::Enter);
        ASSERT_TRUE(Game.uiManager->isOpen("DebugView"));
    }
    std::vector<SkeletonNode*> skeletons() const {
        std::vector<SkeletonNode*> found;
        director().getRunningScene()->traverseChildren([&](Node& node) {
            if (auto* skeleton = dynamic_cast<SkeletonNode*>(&node)) found.push_back(skeleton);
            return true;
        });
        return found;
    }
};

TEST_F(DebugPanel, NineButtonsInRowsOfFiveAndFourOverEverything) {
    open();
    player.shot("debug-panel");
    const UIer& panel = *Game.uiManager->getLayer("DebugView");
    EXPECT_EQ(panel.getLocalZOrder(), 1000000);
    const std::vector<Ref<Widget>> rows = player.node<ListView>("lv").getItems();
    ASSERT_EQ(rows.size(), 2u);
    std::vector<size_t> perRow;
    for (const Ref<Widget>& row : rows) {
        std::vector<Button*> buttons;
        for (const Ref<Node>& child : row->getChildren()) {
            if (auto* button = dynamic_cast<Button*>(child.get())) buttons.push_back(button);
        }
        perRow.push_back(buttons.size());
        // Starts at 1 because each button is measured against the one before it: five buttons give
        // four gaps of 110.
        for (size_t i = 1; i < buttons.size(); ++i) {
            EXPECT_NEAR(buttons[i]->getPositionX() - buttons[i - 1]->getPositionX(), 110, 1e-6);
        }
    }
    EXPECT_THAT(perRow, ElementsAre(5u, 4u));

    // Each command adds another panel.
    open();
    EXPECT_EQ(std::ranges::count_if(Game.uiManager->getViews(),
                                    [](const Weak<UIer>& view) { return dynamic_cast<DebugView*>(view.get()); }),
              2);
}

TEST_F(DebugPanel, OutlinesAndBackgroundsGoBackAsTheyWere) {
    open();
    const std::vector<SkeletonNode*> before = skeletons();
    // Both all_of and none_of hold for an empty range, so without at least one skeleton the checks
    // below would pass and prove nothing.
    ASSERT_FALSE(before.empty()) << "the home city has figures";
    player.tapText("调试动画");
    EXPECT_TRUE(std::ranges::all_of(skeletons(), &SkeletonNode::getDebugSlotsEnabled));
    player.shot("debug-outlines").tapText("调试动画");
    EXPECT_TRUE(std::ranges::none_of(skeletons(), &SkeletonNode::getDebugBonesEnabled));

    player.tapText("调试panel").tapText("关闭调试panel");
    // With the colouring switched on and off again, a panel that still has a visible background
    // must not be one with a skeleton as a direct child. Panels with alpha 0 are passed over.
    director().getRunningScene()->traverseChildren([](Node& node) {
        if (auto* panel = dynamic_cast<Panel*>(&node); panel && panel->getBackGroundColor().a != 0) {
            const bool holdsEffects = std::ranges::any_of(
                panel->getChildren(), [](const Ref<Node>& child) { return dynamic_cast<SkeletonNode*>(child.get()); });
            EXPECT_FALSE(holdsEffects) << panel->getName();
        }
        return true;
    });
}

TEST_F(DebugPanel, TheDebugMoviePlaysRow4001) {
    open();
    player.tapText("调试movie");
    player.waitUntil([] { return Game.uiManager->isOpen("MovieView"); });
    player.wait(1).shot("debug-movie");
}

// On the world map the debug movie's figure walks its stage's points as tiles from the castle, far apart, while the
// movie hides the HUD and shows no skip button. The back key leaves the movie alone; its timed walk ends it in seconds.
TEST_F(DebugPanel, TheDebugMovieOnTheWorldMapEndsByItselfAndTheHudComesBack) {
    player.tap("btnSwitch").waitUntil([] { return Game.transSceneCom->getCurScemeName() == Place::WorldMap; }).wait(1);
    open();
    player.tapText("调试movie").waitUntil([] { return Game.uiManager->isOpen("MovieView"); });
    // The panel lies over the movie and takes this press, so only the second press, two seconds
    // later, puts the movie itself to the test.
    player.back();
    ASSERT_FALSE(Game.uiManager->isOpen("DebugView")) << "the first press closes the panel over the movie";
    player.wait(2).shot("debug-movie-on-the-map").back().wait(0.5);
    ASSERT_TRUE(Game.uiManager->isOpen("MovieView")) << "the back key leaves the movie alone";
    EXPECT_FALSE(player.finds("btnSwitch"));
    player.waitUntil([] { return !Game.uiManager->isOpen("MovieView"); }, 20);
    EXPECT_FALSE(Game.uiManager->isOpen("MovieView"));
    EXPECT_FALSE(Game.uiManager->isStorying());
    player.wait(0.5).tap("btnSwitch").waitUntil([] { return Game.transSceneCom->getCurScemeName() == Place::Home; });
    EXPECT_EQ(Game.transSceneCom->getCurScemeName(), Place::Home);
}

TEST_F(DebugPanel, TheTextBoxRunsCommandsAndNamesWhatItCannot) {
    open();
    // Semicolons part this into four commands. The first two change the setting and the time
    // scale, the blank third is skipped without a toast, and the fourth fails with a toast that
    // names its first word only, not "home".
    player.type("tf", "set D_RENDER on; speed 2;  ; teleport home").tap("btnExe");
    EXPECT_TRUE(settings().DebugCfg.D_RENDER);
    EXPECT_EQ(scheduler().getTimeScale(), 2);
    EXPECT_THAT(toasts(), ElementsAre("无法执行：teleport"));

    player.type("tf", "").tap("btnExe");
    EXPECT_EQ(toasts().size(), 1u) << "an empty box does nothing";
    player.type("tf", "gm -add gold 77").tap("btnExe");
    EXPECT_EQ(server.received(cmd::Gm).size(), 1u);
}

using DebugCommandLanguage = EngineTest;

// Each case pairs a text with its expected failures, one message per refused command and none for
// blank ones. A number must fill its whole word, so "1x" is refused, and "gm" needs a signed
// command after it: "gm add gold" fails where "gm -add gold 77" is sent.
TEST_F(DebugCommandLanguage, RefusesWhatItDoesNotKnow) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {" ;; ", {}},
        {"set NO_SUCH on", {"无法设置NO_SUCH"}},
        {"set D_RENDER maybe", {"无法设置D_RENDER"}},
        {"movie", {"movie 需要一个数字"}},
        {"story 1x", {"story 需要一个数字"}},
        {"scene Nowhere", {"没有场景Nowhere"}},
        {"os.execute('rm')", {"无法执行：os.execute('rm')"}},
        {"gm add gold", {"无法执行：gm"}},
    };
    for (const auto& [text, failures] : cases) EXPECT_EQ(DebugCommands::run(text), failures) << text;
}

}  // namespace
