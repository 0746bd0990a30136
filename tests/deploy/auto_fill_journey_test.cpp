// The editor's automatic filling, by its button, for a defence line-up and a world-map troop.
#include "protocol/deploy.h"
#include "server/features/deploy.h"
#include "support/Journey.h"
#include "ui/deploy/CCDeployUI.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/DeployDB.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/deploy/deployParams.h"

namespace {

// Each test empties one line-up on the server, logs in again, lets the button fill it in the
// editor, then checks that what the editor showed is what the save stored.
class AutoFillJourney : public Journey {
protected:
    server::LineUps& lineUps() { return me().state<server::LineUps>(); }
    /// Opens the editor as the arena's or the world map's own view does.
    void open(deployParams params) {
        Game.deployCom->openCCDeployUI(std::make_shared<deployParams>(std::move(params)));
        player.wait(1);
        // A fatal assertion leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test before it taps buttons of an editor that never
        // opened.
        ASSERT_NE(editor(), nullptr) << player.screenText();
    }
    static CCDeployUI* editor() { return Game.deployCom->getView<CCDeployUI>(); }
    static delegateDeploy& rules() { return *Game.deployCom->getDeployDelegete(); }
    /// The positions that are open, each holding a different attendant of the player's.
    static void expectFilled(const std::vector<int>& shown) {
        std::vector<int> placed;
        for (int position = 1; position <= 5; ++position) {
            if (!rules().checkDeployPosOpen(position)) continue;
            // Positions count from 1 and the list from 0, so position 5 reads index 4.
            ASSERT_NE(shown.at(position - 1), 0) << "open position " << position << " stayed empty";
            placed.push_back(shown.at(position - 1));
        }
        // Sorting brings equal ids together, which adjacent_find needs: 7, 3, 7 becomes 3, 7, 7
        // and the pair is found.
        std::ranges::sort(placed);
        EXPECT_EQ(std::ranges::adjacent_find(placed), placed.end()) << "an attendant placed twice";
    }
};

TEST_F(AutoFillJourney, TheMaximumButtonFillsTheArenaDefenceAndTheSaveKeepsIt) {
    constexpr int kDefence = int(E_DEPLOY_TYPE::BOW);
    arrange([&] { lineUps().kinds[kDefence] = {}; });
    // The line-up was emptied on the server alone; the client learns of it by logging in again.
    relogin();
    ASSERT_NO_FATAL_FAILURE(open({.battle_type = E_BATTLE_TYPE::BOW}));
    player.shot("autofill-defence-empty");
    player.tap("btnMax").wait(0.5).shot("autofill-defence");
    // Taken before the save, since saving closes the editor and both stored copies are compared
    // with this list.
    const std::vector<int> shown = rules().getDeployAttendantList();
    expectFilled(shown);
    EXPECT_FALSE(rules().checkDeployTalismanRed()) << "an open talisman slot with a talisman to take stayed empty";
    player.tap("btnSave").wait(1);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(lineUps().kinds.at(kDefence).attendants, shown);
    // The client's own copy must match too, not just the server's.
    EXPECT_EQ(Game.deployDB->getDeployListByType(kDefence).pos, shown);
}

TEST_F(AutoFillJourney, TheMaximumButtonFormsAnEmptyTroopOfFreeAttendants) {
    constexpr int kTroop = 2;
    arrange([&] { lineUps().troops.erase(kTroop); });
    relogin();
    ASSERT_NO_FATAL_FAILURE(open({.battle_type = E_BATTLE_TYPE::SLG_TROOP, .troop_id = kTroop}));
    player.tap("btnMax").wait(0.5).shot("autofill-troop");
    const std::vector<int> shown = rules().getDeployAttendantList();
    expectFilled(shown);
    player.tap("btnSave").wait(1);
    EXPECT_EQ(editor(), nullptr);
    // The troop was erased above, so its presence shows that the save created it; stopping here
    // also keeps `at` below from throwing.
    ASSERT_EQ(lineUps().troops.count(kTroop), 1u);
    EXPECT_EQ(lineUps().troops.at(kTroop).attendants, shown);
    for (const auto& [troop, lineUp] : lineUps().troops) {
        // The saved troop holds these very attendants, so only the others are searched for them.
        if (troop == kTroop) continue;
        for (const int tid : shown) {
            EXPECT_EQ(std::ranges::count(lineUp.attendants, tid), 0) << tid << " already leads troop " << troop;
        }
    }
}

}  // namespace
