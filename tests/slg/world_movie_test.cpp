/*
 * Plays a movie over the world map and checks where its figure first stands and how far it then
 * walks in two seconds. The expected spot is worked out from the castle's tile and the first row's
 * offset. The current step's row id is polled to catch the start of the walk.
 */
#include "WorldMapJourney.h"
#include "types/SlgType.h"
#include "ui/movie/MovieCom.h"
#include "ui/movie/MovieView.h"

namespace {

constexpr int kFigure = 7002;

/// The tile of a movie's offset from the castle: subtracted, or added where subtracting leaves the map.
int offsetTile(int castle, int offset) {
    // Castle 300 with offset 20 gives 280; castle 10 with offset 20 would give -10, so it becomes
    // 30.
    return castle - offset < 0 || castle - offset > SlgMapGridCnt ? castle + offset : castle - offset;
}

struct WorldMovie : WorldMapJourney {
    MovieView* view() { return Game.uiManager->getLayer<MovieView>(); }
    int row() {
        const std::optional<MovieRow> current = Game.movieCom->getCurStepData();
        // With no current step the id reads as 0, so a wait for a row goes on.
        return current ? current->id : 0;
    }
};

TEST_F(WorldMovie, OverTheWorldMapAFigureStandsAtItsTileFromTheCastleAndWalksFiftyUnitsASecond) {
    CCslgMapUI& map = enterMap();
    arrange([&] { Game.movieCom->play(4001); });
    ASSERT_NE(view(), nullptr);
    player.wait(0.3).shot("movie-on-world-map");
    const int castle = Game.slgCom->getSelfPos();
    const MovieRow& first = MovieConfig.at(4001);
    const int tx = offsetTile(castle / 1000, first.pos[0].asInt());
    const int ty = offsetTile(castle % 1000, first.pos[1].asInt());
    const Vec2 expected = map.mapPosToWorldPos(CCslgMapUI::converMapGridToLayout(tx, ty));
    Node* figure = view()->getRole(kFigure);
    ASSERT_NE(figure, nullptr);
    EXPECT_NEAR(figure->getWorldPosition().distanceTo(expected), 0, 1);
    player.waitUntil([&] { return row() == 4002; }, 10);
    player.wait(0.1);
    const Vec2 from = figure->getPosition();
    player.wait(2);
    EXPECT_NEAR(figure->getPosition().distanceTo(from), 100, 8);
    // The skip button stays hidden without a story step to skip.
    EXPECT_FALSE(player.finds("btnSkip"));
}

}  // namespace
