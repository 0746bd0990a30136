#include "protocol/player.h"
#include "server/features/story.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "types/PlayerType.h"
#include "ui/common/UIManager.h"
#include "ui/guide/story/MoveableStoryView.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/guide/story/StoryView.h"
#include "ui/mainhall/HomeView.h"
#include "ui/slg/CCslgMapUI.h"

namespace {

/// The story that gives the home city, whose second step tours it.
constexpr int kHomeStory = 10072;
constexpr double kPatience = 30;

struct TourJourney : Journey {
    TourJourney() : Journey("") {
        {
            Bot maker(server, "tour-newcomer");
            maker.ask(cmd::CreateRole, {Gender::Female, "游城少女"});
        }
        login("tour-newcomer");
    }
    StoryCom& story() { return *Game.storyCom; }
};

TEST_F(TourJourney, TheHomeTourPansTheCityHighlightsTheCaveAndEndsItsStepByItself) {
    arrange([&] { server::pushNewStory(me(), kHomeStory); });
    player.waitUntil([&] { return Game.uiManager->isOpen<StoryView>(); }, kPatience).wait(0.5);
    player.tap("panDialog");
    player.waitUntil([&] { return Game.uiManager->isOpen<HomeStoryView>(); }, kPatience);
    EXPECT_EQ(story().getCurStepId(), 1007202);
    player.wait(1).shot("tour-home-pan");
    EXPECT_TRUE(player.sees("洞府中央是灵树"));
    // About 3 s of pan and half a second of move, then the cave's bubble for 2 s.
    player.waitFor("四周的建筑需要修缮", 6);
    player.wait(0.3).shot("tour-home-cave");
    EXPECT_EQ(story().getCurStepId(), 1007202);
    player.waitUntil([&] { return !Game.uiManager->isOpen<HomeStoryView>(); }, 3);
    player.waitUntil([&] { return story().getCurStepId() == 1007203; }, kPatience);
}

/// The mid-game account, whose world map is open, plays the stories that the developer's story list starts.
struct StoryListJourney : Journey {
    StoryCom& story() { return *Game.storyCom; }
    void startFromTheList(int storyId) {
        player.pressKey(Key::Enter, true);
        player.type("tfInput", "+OPEN STORY").pressKey(Key::Enter);
        player.tapText(std::to_string(storyId));
    }
};

TEST_F(StoryListJourney, AHomeTourWhoseCityGivesWayToTheWorldMapClosesAndPlaysAgainAtHome) {
    startFromTheList(kHomeStory);
    player.waitUntil([&] { return Game.uiManager->isOpen<StoryView>(); }, kPatience).wait(0.5);
    player.tap("panDialog");
    player.waitUntil([&] { return Game.uiManager->isOpen<HomeStoryView>(); }, kPatience).wait(1);
    // The developer's console leaves the city for the world map in the middle of the tour.
    player.pressKey(Key::Enter, true);
    player.type("tfInput", "+SLG").pressKey(Key::Enter);
    player.waitUntil([&] { return Game.uiManager->isOpen<CCslgMapUI>(); }, kPatience).wait(1);
    EXPECT_FALSE(Game.uiManager->isOpen<HomeView>());
    EXPECT_FALSE(Game.uiManager->isOpen<HomeStoryView>()) << "a tour of a city that is gone holds the screen";
    player.shot("tour-home-left");
    // The step waits for the city, where the switch takes the player back, and the tour plays to its end.
    player.tap("btnSwitch");
    player.waitUntil([&] { return Game.uiManager->isOpen<HomeStoryView>(); }, kPatience);
    EXPECT_TRUE(Game.uiManager->isOpen<HomeView>());
    EXPECT_EQ(story().getCurStepId(), 1007202);
    player.waitFor("四周的建筑需要修缮", 6);
    player.waitUntil([&] { return story().getCurStepId() == 1007203; }, kPatience);
    EXPECT_FALSE(Game.uiManager->isOpen<HomeStoryView>());
}

}  // namespace
