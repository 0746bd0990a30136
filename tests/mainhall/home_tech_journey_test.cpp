#include <gmock/gmock.h>

#include "Game.h"
#include "engine/widget/Text.h"
#include "protocol/home.h"
#include "support/Journey.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/CCBuilding.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/CCBuildingTechLevelUp.h"
#include "ui/mainhall/CCBuildingTechTree.h"
#include "ui/mainhall/HomeView.h"

namespace {

using enum E_BUILDING;
using enum E_BUILDING_STATE;

/// The mid-game player at home, with tech 3 in study, tech 12 at level 2 and tech 101 at level 3.
struct HomeTech : Journey {
    HomeView& home() {
        player.waitUntil([] { return Game.uiManager->getLayer<HomeView>() != nullptr; });
        return *Game.uiManager->getLayer<HomeView>();
    }
    void tapBuilding(E_BUILDING kind) {
        home().moveToBuilding(toInt(kind));
        player.tapAt(home().getBuilding(kind)->getContener().getGlobalFixedBoundingBox().center());
    }
    CCBuildingTechTree* tree() { return Game.uiManager->getLayer<CCBuildingTechTree>(); }
    CCBuildingTechLevelUp* upgrade() { return Game.uiManager->getLayer<CCBuildingTechLevelUp>(); }
    CCBuildingCom& model() { return *Game.ccBuildingCom; }
};

TEST_F(HomeTech, ThePenOpensTheFirstTreeAtTheStudyAndANodeItsUpgrade) {
    tapBuilding(PEN);
    player.waitUntil([this] { return tree() != nullptr; }).wait(0.5).shot("tech-tree");
    EXPECT_EQ(tree()->getTree(), 1);
    EXPECT_EQ(CCBuildingTechTree::tiersOf(1).size(), 46u);
    EXPECT_EQ(CCBuildingTechTree::tiersOf(2).size(), 35u);
    // The study in progress is selected: tech 3 at level 0, in tier 2.
    EXPECT_EQ(tree()->getSelected(), 300);
    EXPECT_EQ(tree()->getCentredTier(), 1);
    EXPECT_TRUE(player.sees("1/1"));
    std::cout << player.screenText() << "\n";

    player.tapBeside("法防符", "icon");
    player.waitUntil([this] { return upgrade() != nullptr; }).wait(0.3).shot("tech-upgrade-running");
    std::cout << player.screenText() << "\n";
}

}  // namespace
