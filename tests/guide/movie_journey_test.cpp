#include "config/MovieConfig.h"
#include "protocol/player.h"
#include "server/features/story.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "types/HallBuildingType.h"
#include "types/PlayerType.h"
#include "ui/common/UIManager.h"
#include "ui/guide/story/CCStoryEffectView.h"
#include "ui/guide/story/MoveableStoryView.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/guide/story/StoryView.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/HomeView.h"
#include "ui/movie/MovieCom.h"
#include "ui/movie/MovieView.h"
#include "ui/slg/CCSlgTinyMapUI.h"
#include "ui/slg/CCslgMapUI.h"

namespace {

/// The story whose second step is movie 100101, and the figure of its rows.
constexpr int kMovieStory = 1003;
constexpr int kFigure = 7002;
constexpr double kPatience = 30;

struct MovieJourney : Journey {
    MovieJourney() : Journey("") {
        {
            Bot maker(server, "movie-newcomer");
            maker.ask(cmd::CreateRole, {Gender::Male, "看戏少年"});
        }
        login("movie-newcomer");
    }
    MovieCom& movie() { return *Game.movieCom; }
    /// Owns the end callbacks that the tests give.
    Owner keeper;
    StoryCom& story() { return *Game.storyCom; }
    MovieView* view() { return Game.uiManager->getLayer<MovieView>(); }
    int row() {
        const std::optional<MovieRow> current = movie().getCurStepData();
        return current ? current->id : 0;
    }
    /// The story's last effect takes a tap once it has played, and that tap ends the story.
    void tapAwayTheEffect() {
        player.waitUntil(
            [&] {
                if (Game.uiManager->isOpen<CCStoryEffectView>()) player.tap("panMain");
                return story().getCurStoryId() != kMovieStory;
            },
            kPatience);
    }
    /// Pushes the story and taps through its first line into the movie.
    void reachMovie() {
        arrange([&] { server::pushNewStory(me(), kMovieStory); });
        player.waitUntil([&] { return Game.uiManager->isOpen<StoryView>(); }, kPatience).wait(0.5);
        player.tap("panDialog");
        player.waitUntil([&] { return view() != nullptr; }, kPatience);
    }
};

TEST_F(MovieJourney, AStoryMoviePlaysItsRowsInOrderWalksItsFigureAndHandsTheStoryOnAtItsEnd) {
    reachMovie();
    EXPECT_EQ(story().getCurStepId(), 100302);
    EXPECT_EQ(movie().getStepList(), (std::vector<int>{1001, 1002, 1003}));
    EXPECT_EQ(row(), 1001);
    EXPECT_TRUE(Game.uiManager->isStorying());
    player.wait(0.5).shot("movie-title");
    EXPECT_TRUE(player.sees("序章 灵脉异动"));
    EXPECT_TRUE(player.sees("灵脉深处，传来一阵异响……"));
    ASSERT_NE(view()->getRole(kFigure), nullptr);
    // Taps on the stage do nothing: only the skip button reacts.
    player.tap("panel");
    EXPECT_EQ(story().getCurStepId(), 100302);
    // In the home city every figure stands at the cave, whatever its row's pair.
    const HomeView* home = Game.uiManager->getLayer<HomeView>();
    ASSERT_NE(home, nullptr);
    const Node& cave = home->getBuilding(E_BUILDING::DONGFU)->getContener();
    const Node* spot = cave.getChildByName("anmPanel");
    const Vec2 caveAt = (spot ? *spot : cave).getWorldPosition();
    player.wait(0.2);
    EXPECT_NEAR(view()->getRole(kFigure)->getWorldPosition().distanceTo(caveAt), 0, 1);
    // The waiting rows end at the first completed loop of the clip and at the walk's arrival, here at once.
    player.waitUntil([&] { return row() == 1003; }, kPatience);
    player.wait(0.2);
    EXPECT_FALSE(player.sees("序章 灵脉异动")) << "a row without a title hides the title";
    EXPECT_TRUE(player.sees("少年决定前往灵脉深处。"));
    player.wait(1).shot("movie-effect");
    // The timed last row ends after three seconds, whatever its effect does; the story goes on.
    player.waitUntil([&] { return view() == nullptr; }, 3);
    EXPECT_EQ(movie().getCursor(), 0);
    player.waitUntil([&] { return story().getCurStepId() == 100303; }, kPatience);
}

TEST_F(MovieJourney, TheSkipButtonSkipsTheStoryStepAndClosesTheMovieWithoutItsEndCallback) {
    reachMovie();
    ASSERT_TRUE(player.node<Node>("btnSkip").isVisible()) << "the movie's step may be skipped";
    player.tap("btnSkip");
    EXPECT_EQ(view(), nullptr);
    player.wait(1);
    // Story 1003 has no fight after its movie, so the skip ends the story.
    EXPECT_NE(story().getCurStoryId(), kMovieStory);
    EXPECT_FALSE(Game.uiManager->isStorying());
}

TEST_F(MovieJourney, AfterItsMovieTheStoryToursTheHomeCityAndTheWorldMapAndEndsOnItsEffect) {
    reachMovie();
    // The dungeon view that follows the movie stays until the player leaves it.
    player.waitUntil([&] { return Game.uiManager->isOpen("CCDupView"); }, kPatience).wait(0.5);
    EXPECT_EQ(story().getCurStepId(), 100303);
    player.back();
    player.waitUntil([&] { return Game.uiManager->isOpen<HomeStoryView>(); }, kPatience);
    EXPECT_TRUE(player.node("HudView").isVisible()) << "the story gave the HUD back";
    player.wait(1).shot("story-home-tour");
    // A new role cannot reach the world map yet: the story takes it there for the tour of the rings.
    player.waitUntil([&] { return Game.uiManager->isOpen<TinyMapStoryView>(); }, kPatience);
    EXPECT_TRUE(Game.uiManager->isOpen<CCslgMapUI>());
    player.wait(4).shot("story-world-tour");
    player.waitUntil([&] { return Game.uiManager->isOpen<CCStoryEffectView>(); }, 60);
    EXPECT_EQ(story().getCurStepId(), 100308);
    player.wait(0.5).shot("story-effect");
    tapAwayTheEffect();
    EXPECT_FALSE(Game.uiManager->isOpen<CCStoryEffectView>());
    EXPECT_FALSE(Game.uiManager->isStorying());
}

TEST_F(MovieJourney, TheBackKeyThatClosesTheMinimapUnderTheTourOfTheRingsEndsTheTour) {
    reachMovie();
    player.waitUntil([&] { return Game.uiManager->isOpen("CCDupView"); }, kPatience).wait(0.5);
    player.back();
    player.waitUntil([&] { return Game.uiManager->isOpen<TinyMapStoryView>(); }, kPatience).wait(2);
    ASSERT_TRUE(Game.uiManager->isOpen<CCSlgTinyMapUI>());
    EXPECT_EQ(story().getCurStepId(), 100307);
    player.back();
    EXPECT_FALSE(Game.uiManager->isOpen<CCSlgTinyMapUI>());
    player.wait(0.5);
    EXPECT_FALSE(Game.uiManager->isOpen<TinyMapStoryView>()) << "the tour cannot go on without its minimap";
    player.waitUntil([&] { return Game.uiManager->isOpen<CCStoryEffectView>(); }, kPatience);
    EXPECT_EQ(story().getCurStepId(), 100308);
    tapAwayTheEffect();
    EXPECT_TRUE(Game.uiManager->isOpen<CCslgMapUI>());
    EXPECT_FALSE(Game.uiManager->isStorying());
}

TEST_F(MovieJourney, AnyRowPlaysTheWholeMovieAndTheEndCallbackRunsWhileTheStageIsStillUp) {
    std::vector<bool> stageAtEnd;
    arrange([&] { movie().play(4002, {&keeper, [&] { stageAtEnd.push_back(view() != nullptr); }}); });
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(row(), 4001) << "the movie starts from its first row";
    EXPECT_FALSE(player.finds("btnSkip")) << "no story step to skip";
    player.wait(0.5).shot("movie-debug");
    // The stage is a resident view, which the back key leaves alone.
    player.back().wait(0.1);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(row(), 4001);
    player.waitUntil([&] { return row() == 4003; }, kPatience);
    Node* figure = view()->getRole(kFigure);
    ASSERT_NE(figure, nullptr);
    // The removal fades over a second, then ends its row and the movie.
    player.wait(0.5);
    EXPECT_EQ(row(), 4003);
    EXPECT_LT(figure->getOpacity(), 200);
    player.waitUntil([&] { return view() == nullptr; }, 2);
    EXPECT_EQ(stageAtEnd, std::vector<bool>{true});
}

TEST_F(MovieJourney, ASecondPlayReplacesTheMovieAndTheFirstCallbackNeverRuns) {
    int first = 0;
    int second = 0;
    arrange([&] { movie().play(1001, {&keeper, [&] { ++first; }}); });
    player.wait(0.5);
    arrange([&] { movie().play(4001, {&keeper, [&] { ++second; }}); });
    player.wait(0.2);
    EXPECT_EQ(row(), 4001);
    int stages = 0;
    for (const Weak<UIer>& open : Game.uiManager->getViews())
        stages += open.get() && open->getClassName() == "MovieView";
    EXPECT_EQ(stages, 1);
    player.waitUntil([&] { return view() == nullptr; }, kPatience);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MovieJourney, ASkippedMovieLeavesTheCallBacksOfItsRowsOnTheOpenViewsOnce) {
    // Every standing row's call-back is empty; a skip of a movie that is not playing still walks all its rows.
    int calls = 0;
    StoryCom::addStoryCall("HomeView", "movieProbe", [&](UIer&, const std::vector<std::string>&) { ++calls; });
    EXPECT_TRUE(StoryCom::callView("HomeView,movieProbe"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(StoryCom::callView("NoSuchView,movieProbe")) << "a view that is not open is no fault";
    EXPECT_FALSE(StoryCom::callView("HomeView")) << "a call-back without its method";
    arrange([&] { movie().applySkipCallBacks(100101); });
    EXPECT_EQ(calls, 1);
}

TEST(MovieContent, AMissingRowHasNoPathsAndTheMoviesRowsComeInOrder) {
    EXPECT_EQ(movieBgmPath(1001), "bgm/main_city.mp3");
    EXPECT_EQ(movieSoundPath(1001), "sound/101.mp3");
    EXPECT_EQ(movieSoundPath(1002), "");
    EXPECT_EQ(movieBgmPath(999999), "");
    EXPECT_TRUE(movieRowsOf(999999).empty());
    EXPECT_EQ(movieRowsOf(3004), (std::vector<int>{3001, 3002, 3003, 3004})) << "a row names its whole movie";
    EXPECT_EQ(movieRowsOf(100221), (std::vector<int>{3001, 3002, 3003, 3004})) << "and so does the movie's id";
}

}  // namespace
