#include "protocol/player.h"
#include "server/features/story.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "types/PlayerType.h"
#include "ui/common/UIManager.h"
#include "ui/guide/story/CCStoryEffectView.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/guide/story/StoryView.h"
#include "ui/movie/MovieView.h"

namespace {

/// The story of the stirring vein: a line, its movie, the dungeon, the home and map tours, and an effect last.
constexpr int kVeinStory = 1003;
constexpr int kEffectStep = 100308;
constexpr double kPatience = 90;

struct StoryEffectJourney : Journey {
    StoryEffectJourney() : Journey("") {
        {
            Bot maker(server, "effect-newcomer");
            maker.ask(cmd::CreateRole, {Gender::Female, "观灵少女"});
        }
        login("effect-newcomer");
    }
    StoryCom& story() { return *Game.storyCom; }
};

TEST_F(StoryEffectJourney, TheStorysEffectStepPlaysItsClipsAndATapAfterThemEndsTheStory) {
    arrange([&] { server::pushNewStory(me(), kVeinStory); });
    player.waitUntil([&] { return Game.uiManager->isOpen<StoryView>(); }, kPatience).wait(0.5);
    player.tap("panDialog");
    player.waitUntil([&] { return Game.uiManager->isOpen<MovieView>(); }, kPatience);
    // After the movie the dungeon's view stays for as long as the player keeps it open.
    player.waitUntil([&] { return Game.uiManager->isOpen("CCDupView"); }, kPatience).wait(0.5);
    EXPECT_EQ(story().getCurStepId(), 100303);
    player.back(0.5);
    // The tours of the home city and of the map run by themselves.
    try {
        player.waitUntil([&] { return Game.uiManager->isOpen<CCStoryEffectView>(); }, kPatience);
    } catch (...) {
        ADD_FAILURE() << "at step " << story().getCurStepId().value_or(0) << " of story " << story().getCurStoryId()
                      << " running " << story().isRunning() << " over " << Game.uiManager->findTopUILayer().className;
        throw;
    }
    EXPECT_EQ(story().getCurStepId(), kEffectStep);
    player.wait(0.5).shot("story-effect");
    // A tap while the clips play is passed over; once they are done it ends the step, and the story with it.
    player.tap("panMain");
    player.wait(0.1);
    EXPECT_TRUE(Game.uiManager->isOpen<CCStoryEffectView>());
    player.wait(6).tap("panMain").wait(0.5);
    EXPECT_FALSE(Game.uiManager->isOpen<CCStoryEffectView>());
    EXPECT_NE(story().getCurStoryId(), kVeinStory);
    EXPECT_FALSE(Game.uiManager->isStorying());
}

}  // namespace
