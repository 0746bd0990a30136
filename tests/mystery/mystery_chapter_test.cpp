/*
 * Plays a logged-in account through the rules of the chapter map: which dungeons are open or
 * passed, how moons add up, which moon boxes can be claimed, and what the map's entry does while a
 * run is going on. Requests go out through the chapter and logic components, a wait gives the
 * server's answers time to arrive, and the tests then read the client's state back. Server pushes
 * change that same state, while clear() and a new login drop it.
 */
#include <climits>

#include "config/MysteryConfig.h"
#include "engine/widget/Panel.h"
#include "protocol/mystery.h"
#include "server/features/mystery.h"
#include "support/Journey.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

namespace {

/// The mid-game player, with the cave at level 8, has passed dungeons 6 (three moons) and 7 (two).
using MysteryChapter = Journey;

CCMysteryCapterCom& chapters() {
    return *Game.mysteryCom;
}

TEST_F(MysteryChapter, ProgressComesWithTheLogin) {
    EXPECT_EQ(chapters().getCurRunningId(), 0);
    ASSERT_TRUE(chapters().getMysteryInfo(6));
    EXPECT_TRUE(chapters().getMysteryInfo(6)->thru);
    EXPECT_EQ(chapters().getMysteryInfo(6)->score_detail, std::set<int>({1, 2, 3}));
    EXPECT_EQ(chapters().checkMysteryThru(7), true);
    EXPECT_EQ(chapters().checkMysteryThru(8), false) << "a shown dungeon has a record from the start";
    EXPECT_EQ(chapters().checkMysteryThru(404), std::nullopt);
    EXPECT_EQ(chapters().getAllGainedMoonNum(), 5);
    EXPECT_EQ(chapters().getLastUnlockedId(), 8);

    // A list that leaves dungeons out keeps their records; one that the map does not show counts its moons too.
    arrange([&] {
        me().push(
            cmd::MysteryShortInfo,
            {.list = {{.id = 8, .score = 1, .thru = 1}, {.id = 9, .score = 3, .thru = 2}, {.id = 11, .score = 2}}});
    });
    EXPECT_EQ(chapters().checkMysteryThru(7), true);
    // The five moons of the login stay, and the push adds 1, 3 and 2 for dungeons 8, 9 and 11: 5 +
    // 6 = 11.
    EXPECT_EQ(chapters().getAllGainedMoonNum(), 11);
    EXPECT_EQ(chapters().getLastUnlockedId(), 9) << "dungeon 10 wants the cave at level 9";
    // Moons at the top of their count add up to the most that a count holds.
    arrange([&] {
        me().push(cmd::MysteryShortInfo, {.list = {{.id = 8, .score = INT_MAX}, {.id = 9, .score = INT_MAX}}});
    });
    // A plain int sum of these counts would overflow, so the total has to stop at INT_MAX.
    EXPECT_EQ(chapters().getAllGainedMoonNum(), INT_MAX);

    chapters().clear();
    EXPECT_EQ(chapters().getAllGainedMoonNum(), 0);
    // A shown dungeon still has a record after clear(), though an unpassed one, while dungeon 11,
    // known only from the push, has none.
    EXPECT_EQ(chapters().checkMysteryThru(6), false);
    EXPECT_EQ(chapters().checkMysteryThru(11), std::nullopt);
    EXPECT_EQ(chapters().getLastUnlockedId(), 6);
}

TEST_F(MysteryChapter, AFreshPlayerStandsAtTheFirstDungeon) {
    Game.mysteryLogicCom->reqEnterMysteryDup(8);
    chapters().reqGetMoonBoxAward(1);
    // Both requests are answered within this one wait, so the relogin below has a run and a
    // claimed box to drop.
    player.wait(0.5);
    ASSERT_TRUE(Game.mysteryLogicCom->getCurInstance());
    relogin("novice");
    EXPECT_EQ(Game.mysteryLogicCom->getCurInstance(), nullptr) << "nothing of the last account stays";
    EXPECT_EQ(chapters().getCurRunningId(), 0);
    EXPECT_FALSE(chapters().isBoxGot(1));
    EXPECT_EQ(chapters().checkMysteryThru(7), false);
    EXPECT_EQ(chapters().checkMysteryThru(6), true);
    EXPECT_EQ(chapters().getLastUnlockedId(), 6) << "dungeon 7 wants the cave at level 2";
}

TEST_F(MysteryChapter, MoonBoxesOpenWithTheMoonsWon) {
    // Five moons are held. Box 1 asks for 3 and box 2 for 6, so only box 1 can be claimed, and the
    // red mark goes out with it.
    EXPECT_TRUE(chapters().checkBoxAwardRed());
    const int64_t gold = holds({E_CURRENCY_ATTR::GOLD});
    chapters().reqGetMoonBoxAward(2);
    player.wait(0.5);
    EXPECT_FALSE(chapters().isBoxGot(2)) << "six moons are wanted";
    chapters().reqGetMoonBoxAward(1);
    player.wait(0.5);
    EXPECT_TRUE(chapters().isBoxGot(1));
    EXPECT_EQ(holds({E_CURRENCY_ATTR::GOLD}), gold + 100);
    EXPECT_FALSE(chapters().checkBoxAwardRed());
    chapters().reqGetMoonBoxAward(1);
    player.wait(0.5);
    EXPECT_EQ(holds({E_CURRENCY_ATTR::GOLD}), gold + 100) << "a box opens once";

    const std::vector<MoonAwardEntry> boxes = chapters().getMoonAwardList();
    ASSERT_EQ(boxes.size(), 15u);
    EXPECT_EQ(boxes[0].isGot, true);
    // An empty isGot means that the box is still out of reach, which differs from a false one.
    EXPECT_EQ(boxes[1].isGot, std::nullopt);
    EXPECT_EQ(boxes[1].needMoon, 6);

    // Asking with no box learns which are claimed, as the chapter map does when it opens.
    chapters().clear();
    chapters().reqGetMoonBoxAward();
    player.wait(0.5);
    // The call without an argument sends box 0, and its answer brings back the claim that clear()
    // dropped.
    EXPECT_EQ(server.received(cmd::MysteryMoonBox.id).back(), Value::list({0}));
    EXPECT_TRUE(chapters().isBoxGot(1));
}

TEST_F(MysteryChapter, TheChapterEntryResumesARunningDungeon) {
    Game.mysteryLogicCom->reqEnterMysteryDup(8);
    player.wait(0.5);
    ASSERT_TRUE(Game.mysteryLogicCom->getCurInstance());
    // The run must be paused first, or finding it running after the jump would prove nothing.
    ASSERT_TRUE(Game.mysteryLogicCom->tryToPauseDup());
    const size_t toasted = toasts().size();
    chapters().jumpToMysteryChapterView();
    player.wait(0.1);
    EXPECT_TRUE(Game.mysteryLogicCom->getCurInstance()->isRuning());
    EXPECT_EQ(toasts().size(), toasted) << "no chapter map";

    // The server's run, without an instance on the client, is loaded anew.
    Game.mysteryLogicCom->exitSingleInstance(true);
    chapters().jumpToMysteryChapterView();
    player.wait(0.5);
    ASSERT_TRUE(Game.mysteryLogicCom->getCurInstance());
    EXPECT_EQ(Game.mysteryLogicCom->getCurMysteryId(), 8);
}

TEST_F(MysteryChapter, MoonRowsLightTheirFirstMoons) {
    auto panel = make<Panel>();
    panel->setContentSize({200, 60});
    panel->setPosition({220, 560});
    panel->setScale(3);
    Game.addLayer(panel);
    chapters().initBuildingStar(*panel, 1, 3);
    ASSERT_EQ(panel->getChildren().size(), 3u);
    EXPECT_FALSE(panel->getChildren()[0]->isGray());
    EXPECT_TRUE(panel->getChildren()[1]->isGray());
    EXPECT_TRUE(panel->getChildren()[2]->isGray());
    EXPECT_LT(panel->getChildren()[0]->getPositionX(), panel->getChildren()[1]->getPositionX());
    player.shot("mystery-moon-row");
    chapters().initBuildingStar(*panel, 3, 3);
    // A second call that only appended its moons would leave six children here.
    EXPECT_EQ(panel->getChildren().size(), 3u) << "drawn anew";
}

}  // namespace
