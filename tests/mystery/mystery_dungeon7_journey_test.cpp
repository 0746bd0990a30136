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

INSTANTIATE_TEST_SUITE_P(Shapes, Dungeon7OnEveryShape,
                         testing::Values(std::pair{"phone", Size{640, 1136}}, std::pair{"tall", Size{540, 1170}},
                                         std::pair{"tablet", Size{768, 1024}}),
                         [](const auto& shape) { return std::string(shape.param.first); });

}  // namespace
