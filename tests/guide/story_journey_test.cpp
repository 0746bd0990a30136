#include "config/StoryConfig.h"
#include "protocol/player.h"
#include "protocol/story.h"
#include "server/features/story.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "types/GlobalEvent.h"
#include "types/PlayerType.h"
#include "ui/common/UIManager.h"
#include "ui/guide/story/ChapterView.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/guide/story/StoryView.h"
#include "ui/roleShow/RoleShow.h"

namespace {

constexpr int kTrial = 1002;
constexpr double kPatience = 20;

/// The stories that `on_story_finish` announces.
struct FinishedStories : Owner {
    FinishedStories() {
        eventDispatcher().addListener(
            GlobalEvent::on_story_finish,
            {this, [this](const Event& event) { ids.push_back(event.data.value()["id"].asInt()); }});
    }
    std::vector<int> ids;
};

/// A role made a moment ago, which has seen no story yet.
struct StoryJourney : Journey {
    StoryJourney() : Journey("") {
        {
            Bot maker(server, "story-newcomer");
            maker.ask(cmd::CreateRole, {Gender::Male, "听书少年"});
        }
        login("story-newcomer");
    }
    StoryCom& story() { return *Game.storyCom; }
    void waitForStep(int stepId) {
        try {
            player.waitUntil([&] { return story().getCurStepId() == stepId && story().isRunning(); }, kPatience);
        } catch (...) {
            ADD_FAILURE() << "step " << stepId << " never ran; at " << story().getCurStepId().value_or(0) << " over "
                          << Game.uiManager->findTopUILayer().className;
            throw;
        }
        player.wait(0.1);
    }
};

TEST_F(StoryJourney, APushedStoryPlaysItsStepsSkipsToTheNextFightAndIsReportedAtItsEnd) {
    FinishedStories finished;
    arrange([&] { server::pushNewStory(me(), kTrial); });
    player.wait(0.3);
    EXPECT_EQ(story().getCurStoryId(), 0) << "the push waits half a second";
    waitForStep(100201);
    ASSERT_TRUE(Game.uiManager->isOpen<StoryView>());
    EXPECT_TRUE(Game.uiManager->isStorying());
    player.wait(0.6).shot("story-narration");
    // The first tap completes the lines, the second ends the step.
    player.tap("panel/pan1");
    EXPECT_EQ(story().getCurStepId(), 100201);
    player.tap("panel/pan1");
    waitForStep(100202);
    player.wait(0.5).shot("story-dialogue");
    EXPECT_TRUE(player.sees("云瑶"));
    player.tap("panDialog");
    waitForStep(100203);
    ASSERT_TRUE(Game.uiManager->isOpen<RoleShow>());
    player.wait(0.6).shot("story-card");
    player.tap("panel");
    waitForStep(100204);
    ASSERT_TRUE(Game.uiManager->isOpen<ChapterView>());
    player.wait(1.5).shot("story-chapter");
    // The chapter card closes by itself after eight seconds.
    player.wait(8);
    waitForStep(100206);
    EXPECT_EQ(server.received(cmd::StoryFight.id).size(), 1u);
    player.tap("btnSkip");
    player.wait(1);
    ASSERT_EQ(server.received(cmd::StoryFight.id).size(), 2u) << story().getCurStepId().value_or(0);
    EXPECT_EQ(server.received(cmd::StoryFight.id).back().toString(), "{10003}");
    waitForStep(100209);
    player.shot("story-last-line");
    // It ends by its timer, and taps don't hasten it.
    player.tap("panDialog");
    EXPECT_EQ(story().getCurStepId(), 100209);
    player.waitUntil([&] { return !server.received(cmd::UpdatePlot.id).empty(); }, kPatience);
    player.wait(0.5);
    EXPECT_EQ(server.received(cmd::UpdatePlot.id).size(), 1u);
    EXPECT_TRUE(story().isCompleted(kTrial));
    EXPECT_EQ(finished.ids, std::vector<int>{kTrial});
    EXPECT_FALSE(Game.uiManager->isOpen<StoryView>());
    EXPECT_FALSE(Game.uiManager->isStorying());
}

/// A recorded story whose end the server refuses, or whose reply is lost, is not counted as completed, but it has
/// ended all the same: whoever waits for its end hears of it, and its caller goes on.
TEST_F(StoryJourney, AStoryWhoseEndIsNotConfirmedStillAnnouncesItsEnd) {
    constexpr int kWaking = 1001;
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "lost" : "refused");
        FinishedStories finished;
        int called = 0;
        if (lost) {
            server.mishaps.drop(cmd::UpdatePlot.id);
        } else {
            refuse(cmd::UpdatePlot.id);
        }
        const size_t sent = server.received(cmd::UpdatePlot.id).size();
        story().start(kWaking, {this, [&] { ++called; }}, true);
        waitForStep(100101);
        player.tap("panDialog");
        waitForStep(100102);
        player.tap("panDialog");
        waitForStep(100103);
        ASSERT_TRUE(Game.uiManager->isOpen<RoleShow>());
        player.wait(0.6).tap("panel");
        player.waitUntil([&] { return story().getCurStoryId() == 0; }, kPatience);
        EXPECT_EQ(server.received(cmd::UpdatePlot.id).size(), sent + 1);
        EXPECT_FALSE(story().isCompleted(kWaking));
        EXPECT_EQ(finished.ids, std::vector<int>{kWaking});
        EXPECT_EQ(called, 1);
        EXPECT_FALSE(Game.uiManager->isOpen<StoryView>());
    }
}

/// The story's fight, whose reply cannot be read: once it is lost, the story goes on from the step after the fight.
TEST_F(StoryJourney, AFightWhoseReplyIsLostDoesNotHoldTheStory) {
    server.mishaps.garble(cmd::StoryFight.id);
    arrange([&] { server::pushNewStory(me(), kTrial); });
    waitForStep(100201);
    player.tap("panel/pan1").tap("panel/pan1");
    waitForStep(100202);
    player.tap("panDialog");
    waitForStep(100203);
    player.tap("panel");
    waitForStep(100204);
    player.wait(8);
    waitForStep(100206);
}

}  // namespace
