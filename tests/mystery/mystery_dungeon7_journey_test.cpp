// Dungeon 7 (女娲秘境·下) played by touch on the phone, the tall phone and the tablet: from the chapter map's entry to
// its success with three moons, fighting each monster that bars the way, whose fight shows the monster that the map
// showed.
#include "engine/text/Label.h"
#include "mystery/DungeonJourney.h"
#include "types/CommType.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

namespace {

constexpr int kDungeon = 7;
/// The boss 黄风怪, whom the first moon names, bars 80003; his vanguard comes to bar 80005 as the figure nears, and a
/// mountain spirit bars 80007 beyond the gate. The dungeon passes at 80008.
constexpr int64_t kBoss = 80248, kVanguard = 80282, kMountainSpirit = 80284;

/// The mid-game player, whose pass of the dungeon won its first and third moons, on one of the three shapes of screen.
class Dungeon7OnEveryShape : public DungeonJourney, public testing::WithParamInterface<std::pair<const char*, Size>> {
protected:
    Dungeon7OnEveryShape() : DungeonJourney(kDungeon, GetParam().first, GetParam().second) { login(); }
};

TEST_P(Dungeon7OnEveryShape, FromItsEntryToItsSuccessWithThreeMoons) {
    enterByTaps();
    if (HasFatalFailure()) return;
    walk({80002});
    fight(kBoss, 80003);
    if (HasFatalFailure()) return;
    walk({80003, 80004});
    if (HasFatalFailure()) return;
    fight(kVanguard, 80005);
    if (HasFatalFailure()) return;
    walk({80005, 80006});
    if (HasFatalFailure()) return;
    fight(kMountainSpirit, 80007);
    if (HasFatalFailure()) return;
    EXPECT_EQ(fought_.size(), 3u) << "each monster fights as itself";
    walk({80007, 80008});
    if (HasFatalFailure()) return;
    expectSuccess({1, 2, 3});
}

/// The camera centres the figure at each stop, within the map: from every stop of every dungeon that a player reaches
/// by play past the opening, each node linked to it, ahead or back, shows its marker, and the monster that bars it, on
/// this screen and clear of the HUD that their maps show, as this dungeon's shows it with its soldiers and its steps.
/// The opening's HUD, which counts no soldiers, is another; its own journey holds its way on each shape.
TEST_P(Dungeon7OnEveryShape, EveryPlayedDungeonShowsTheWayAheadAtEachStop) {
    enterByTaps();
    if (HasFatalFailure()) return;
    watchTheScript();
    const StopCamera camera = stopCamera();
    const Size marker = player.node("node80001").getGlobalFixedBoundingBox().size();
    // Once the pass conditions that the entry shows have folded away.
    player.wait(6);
    expectTheWayAheadAtEveryStop(camera, marker, {7, 8, 9, 10, 11});
}

/// At each stop of every dungeon that a player reaches by play, with the camera as the way-ahead check has it, each
/// figure, gear, award and name label that the script stands by the stop or by a node linked to it, drawn as the map
/// draws it and where the script leaves it, lies whole on this screen and clear of the HUD, and none of them overlaps
/// another or the player's figure and name; so does the name of what stands two links away once it comes into sight.
TEST_P(Dungeon7OnEveryShape, EveryPlayedDungeonKeepsWhatItPlacesByTheWayWholeAndApartAtEachStop) {
    enterByTaps();
    if (HasFatalFailure()) return;
    watchTheScript();
    const StopCamera camera = stopCamera();
    player.wait(6);
    expectWhatStandsByTheWayApartAtEveryStop(camera, {6, 7, 8, 9, 10, 11});
}

INSTANTIATE_TEST_SUITE_P(Shapes, Dungeon7OnEveryShape,
                         testing::Values(std::pair{"phone", Size{640, 1136}}, std::pair{"tall", Size{540, 1170}},
                                         std::pair{"tablet", Size{768, 1024}}),
                         [](const auto& shape) { return std::string(shape.param.first); });

}  // namespace
