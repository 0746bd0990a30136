#include "WorldMapJourney.h"
#include "ui/guide/story/MoveableStoryView.h"
#include "ui/guide/story/StoryCom.h"
#include "ui/slg/CCSlgTinyMapUI.h"

namespace {

struct WorldTour : WorldMapJourney {};

TEST_F(WorldTour, TheMapTourOpensTheMinimapRunsToItsScrollAndClosesTheMinimapAtItsEnd) {
    enterMap();
    ASSERT_EQ(open<CCSlgTinyMapUI>(), nullptr);
    // Without a story step the tour has no texts: its captions and scroll are empty, and it runs all the same.
    arrange([&] { make<TinyMapStoryView>(Game.storyCom.get())->addToScene(); });
    player.waitUntil([&] { return open<CCSlgTinyMapUI>() != nullptr; }, 5);
    player.wait(5).shot("tour-map-lines");
    ASSERT_NE(open<TinyMapStoryView>(), nullptr);
    player.waitUntil([&] { return open<TinyMapStoryView>() == nullptr; }, 30);
    EXPECT_EQ(open<CCSlgTinyMapUI>(), nullptr);
}

}  // namespace
