/*
 * Runs one exploration dungeon from small JSON tables written here and pins down its rules for
 * finding paths, launching processes, keeping items, recording progress and changing run state.
 * The fixture puts its tables in place, then builds and starts an instance, so each test begins
 * with a running dungeon. Tests drive that instance through its public calls and read the result
 * back, and several depend on the order of their steps. The last one turns to the shared
 * controller, whose loaded tables outlive a single instance until they are cleared.
 */
#include <climits>

#include "config/ConfigCom.h"
#include "config/MysteryDupData.h"
#include "support/GameTest.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

namespace {

// The JSON below repeats these ids as literals, so a changed number has to be changed in both
// places.
constexpr int A = 90001, B = 90002, C = 90003, D = 90004, Far = 90005, Near = 90006;

/// A small dungeon: A links to B and C, both of which link to D; two lone nodes lie 3000 and 2999 pixels from A.
class MysteryInstanceTest : public GameTest {
protected:
    MysteryInstanceTest() {
        // Area 9 stands at (100, 50), the offset that the award test expects to be added to a
        // position within the area.
        ConfigCom::substituteFile(mysteryDataFile("mainDupConfig903"),
                                  R"({"id": 903, "enterNodeId": 90001, "areaList": [{"id": 9, "x": 100, "y": 50}]})");
        // The order within nexts and lasts matters: the search takes the last one listed first, so
        // swapping 90002 and 90003 would change the expected paths.
        ConfigCom::substituteFile(mysteryDataFile("dupAreaConfig9"), R"({"tNodeList": {
            "90001": {"logicId": 90001, "x": 0, "y": 0, "nexts": [90002, 90003], "process": [)" +
                                                                         process(90010, A) + R"(]},
            "90002": {"logicId": 90002, "x": 100, "y": 0, "lasts": [90001], "nexts": [90004]},
            "90003": {"logicId": 90003, "x": 0, "y": 100, "lasts": [90001], "nexts": [90004]},
            "90004": {"logicId": 90004, "x": 100, "y": 100, "lasts": [90002, 90003]},
            "90005": {"logicId": 90005, "x": 3000, "y": 0, "process": [)" +
                                                                         process(90011, Far) + R"(]},
            "90006": {"logicId": 90006, "x": 0, "y": 2999, "process": [)" +
                                                                         process(90012, Near) + R"(]}}})");
        instance = std::make_unique<MysteryInstance>(903);
        instance->start();
    }

    // Derives the ids of the parts from the process's own: process 90010 gets condition 90210 and
    // instruction 90110, and later tests use 90110 as an award of this dungeon.
    static std::string process(int id, int node) {
        // Its condition never comes, so that it stays running once launched.
        return formatText(R"({"logicId": %d, "posNode": %d, "type": 2, "cdns": [
            {"logicId": %d, "proId": %d, "posNode": %d, "type": 1, "params": []}], "inss": [
            {"logicId": %d, "proId": %d, "posNode": %d, "type": 5, "params": [1002, 0, 0, 0, "月华"]}]})",
                          id, node, id + 200, id, node, id + 100, id, node);
    }

    // GoogleTest builds the fixture anew for each test, so blocks, items and states set on the
    // instance in one test do not reach the next.
    std::unique_ptr<MysteryInstance> instance;
};

TEST_F(MysteryInstanceTest, PathsAreFoundDepthFirstFromTheDestinationBack) {
    // A path lists the destination first and leaves out the start, so staying in place gives an
    // empty list. That differs from nullopt, which means there is no way.
    EXPECT_EQ(instance->checkCanMoveToNode(A, A), std::vector<int>{});
    // A's last neighbour is explored first.
    EXPECT_EQ(instance->checkCanMoveToNode(A, D), std::vector<int>({D, C}));
    // Links are walked both ways.
    EXPECT_EQ(instance->checkCanMoveToNode(D, A), std::vector<int>({A, C}));
    // Far exists but has no links, while 404 is no node at all; both give the same answer.
    EXPECT_EQ(instance->checkCanMoveToNode(A, Far), std::nullopt);
    EXPECT_EQ(instance->checkCanMoveToNode(A, 404), std::nullopt);

    // With C held, the search falls back to the other branch through B.
    instance->retainEntityBlock(C);
    EXPECT_EQ(instance->checkCanMoveToNode(A, D), std::vector<int>({D, B}));
    instance->retainEntityBlock(B);
    EXPECT_EQ(instance->checkCanMoveToNode(A, D), std::nullopt) << "no way through blocked nodes";
    EXPECT_TRUE(instance->checkNodeIsBlock(B));
    // Passing true leaves out the blocks that entities hold, and B has no other kind here.
    EXPECT_FALSE(instance->checkNodeIsBlock(B, true));
    instance->releaseEntityBlock(B);
    instance->releaseEntityBlock(C);
    // The one retain of C is already matched by the release above, so a further release has
    // nothing to undo and throws.
    EXPECT_THROW(instance->releaseEntityBlock(C), std::exception);

    // This block is set by value, not retained and released: 1 bars D and 0 opens it again, which
    // brings back the first path through C.
    instance->setNodeBlock(D, 1);
    EXPECT_EQ(instance->checkCanMoveToNode(A, D), std::nullopt);
    EXPECT_EQ(instance->checkCanMoveToNode(D, A), std::nullopt) << "nor from a blocked node";
    instance->setNodeBlock(D, 0);
    EXPECT_EQ(instance->checkCanMoveToNode(A, D), std::vector<int>({D, C}));
}

TEST_F(MysteryInstanceTest, LiftingABlockIsAnnouncedEveryTime) {
    // The listener has to exist before the first call. That call lifts a block B never had, yet it
    // counts, which makes three announcements for three calls.
    Overheard<int> changes(GlobalEvent::MYSTERY_BLOCK_CHANGE);
    instance->setNodeBlock(B, 0);
    instance->setNodeBlock(B, 2);
    instance->setNodeBlock(B, 0);
    EXPECT_EQ(changes.take(), 3u);
    EXPECT_FALSE(instance->checkNodeIsBlock(B, true));
}

TEST_F(MysteryInstanceTest, ArrivingLaunchesTheNodesWithinReachOnce) {
    instance->checkTolaunchLogicNodeByPos(A);
    EXPECT_TRUE(instance->isLogicNodeRunning(90010));
    EXPECT_TRUE(instance->isLogicNodeRunning(90012)) << "2999 pixels away";
    // The reach is exclusive: a distance of 2999 launches and 3000 does not.
    EXPECT_FALSE(instance->isLogicNodeRunning(90011)) << "exactly 3000 pixels away";

    // Taking the process out of the running ones does not make its node launchable again on the
    // next arrival.
    instance->removeRunLogicNode(90010);
    instance->checkTolaunchLogicNodeByPos(A);
    EXPECT_FALSE(instance->isLogicNodeRunning(90010)) << "a node's processes are launched once";
    instance->checkTolaunchLogicNodeByPos(Far);
    EXPECT_TRUE(instance->isLogicNodeRunning(90011));

    // A normal process that has run is never launched again, and nothing is launched unless the run goes on.
    const MysteryProcess& process = *instance->getConfig().getLogicNodeById(90010);
    instance->addAlreadyRunNodeId(90010);
    instance->launchLogicNode(process);
    EXPECT_FALSE(instance->isLogicNodeRunning(90010));
    // Process 90011 has been running since the arrival at Far, so it is removed first; otherwise
    // the last check could not tell a refused launch from an old one.
    instance->removeRunLogicNode(90011);
    instance->stop();
    instance->launchLogicNode(*instance->getConfig().getLogicNodeById(90011));
    EXPECT_FALSE(instance->isLogicNodeRunning(90011));
}

TEST_F(MysteryInstanceTest, ItemsAddUpAndRunOut) {
    // Item 1 appears twice in one batch, and its entries add up: 3 + 2 = 5.
    instance->addMysterItems({{.id = 1, .num = 3}, {.id = 2, .num = 1}, {.id = 1, .num = 2}});
    EXPECT_EQ(instance->getMysteryItemCount(1), 5);
    instance->delMysterItem({.id = 1, .num = 2});
    EXPECT_EQ(instance->getMysteryItemCount(1), 3);
    // Taking 5 from the 3 left stops at 0 and drops the entry from the list, and item 9, which is
    // not held, is passed over.
    instance->delMysteryItems({{.id = 1, .num = 5}, {.id = 9, .num = 1}});
    EXPECT_EQ(instance->getMysteryItemCount(1), 0);
    EXPECT_EQ(instance->getMysteryItems(), std::vector<MysteryItemData>({{.id = 2, .num = 1}}));
    // Counts at the ends of their type stay there.
    instance->addMysterItems({{.id = 2, .num = INT_MAX}});
    EXPECT_EQ(instance->getMysteryItemCount(2), INT_MAX);
    instance->addMysterItems({{.id = 3, .num = 3}});
    // Removing a negative count adds: 3 minus INT_MIN is 2147483651, beyond INT_MAX, so the count
    // is held there. Negating INT_MIN as an int would itself overflow.
    instance->delMysterItem({.id = 3, .num = INT_MIN});
    EXPECT_EQ(instance->getMysteryItemCount(3), INT_MAX);
}

TEST_F(MysteryInstanceTest, KeepsWhatThePlayerHasDone) {
    EXPECT_EQ(instance->getPosNodeState(A), std::nullopt);
    // A node without a record answers nullopt even when asked about eNone, so callers must tell
    // "not recorded" from "no".
    EXPECT_EQ(instance->checkPosNodeState(A, MS_POS_NODE_STATE::eNone), std::nullopt);
    EXPECT_FALSE(instance->isPosAlReadyPass(A));
    instance->setPassNodeState(A, MS_POS_NODE_STATE::eWalk);
    EXPECT_TRUE(instance->isPosAlReadyPass(A));
    // A walked node counts as passed for isPosAlReadyPass, though its recorded state is not ePass.
    EXPECT_EQ(instance->checkPosNodeState(A, MS_POS_NODE_STATE::ePass), false);

    instance->addEntityExtData(7, MS_ENTITY_STATE::eNormal, 0);
    instance->addEntityExtData(8, MS_ENTITY_STATE::eDie, 2);
    instance->updateEntityExtData(7, MS_ENTITY_STATE::eDie);
    // Updating an unknown entity creates no record, as the nullopt below shows.
    instance->updateEntityExtData(404, MS_ENTITY_STATE::eDie, 2);
    EXPECT_EQ(instance->checkEntityState(7, MS_ENTITY_STATE::eDie), true);
    EXPECT_EQ(instance->getEntityExtData(7)->dis_miss, 0);
    EXPECT_EQ(instance->checkEntityState(404, MS_ENTITY_STATE::eDie), std::nullopt);
    // Entities 7 and 8 are both dead but only one is counted; what sets their records apart is
    // dis_miss, 0 for 7 and 2 for 8.
    EXPECT_EQ(instance->calcKillEntityCount(), 1);

    instance->addKilledMonster({.logic_id = 8, .star = 2});
    EXPECT_EQ(instance->getKillMonsterStar(8), 2);
    EXPECT_EQ(instance->getKillMonsterStar(7), 0);
    instance->addInstructExcResult(90110, 1);
    EXPECT_EQ(instance->getInstructExcResult(90110), 1);
    EXPECT_EQ(instance->getInstructExcResult(90111), std::nullopt);

    // The result tells whether the saved ids changed, so a repeated add or delete returns false.
    EXPECT_TRUE(instance->addSaveLogicId(90110));
    EXPECT_FALSE(instance->addSaveLogicId(90110));
    EXPECT_TRUE(instance->delSaveLogicId(90110));
    EXPECT_FALSE(instance->delSaveLogicId(90110));

    // An award of the dungeon is marked taken; one that the dungeon does not place is not.
    instance->onGetDupAward(90110);
    instance->onGetDupAward(90999);
    EXPECT_TRUE(instance->isAwardGeted(90110));
    EXPECT_FALSE(instance->isAwardGeted(90999));
    // The area's offset is added to each coordinate: 848 + 100 = 948 and 950 + 50 = 1000.
    EXPECT_EQ(instance->tranAreaPosToDup(90110, 848, 950), (MysteryPoint{948, 1000}));
}

TEST_F(MysteryInstanceTest, RunStatesFollowTheirTable) {
    EXPECT_TRUE(instance->isRuning());
    instance->resume();
    EXPECT_TRUE(instance->isRuning()) << "a running instance stays as it is";
    instance->pause();
    instance->pause();
    EXPECT_TRUE(instance->isPausing());
    instance->resume();
    EXPECT_TRUE(instance->isRuning());

    instance->tryFinish();
    EXPECT_TRUE(instance->isRuning()) << "nothing asked it to finish";
    instance->setDupNeedFinish(1);
    instance->tryFinish();
    EXPECT_EQ(instance->getState(), MS_INSTANCE_STATE::eFinish);
    // Resuming brings back a finished instance as well as a paused one.
    instance->resume();
    EXPECT_TRUE(instance->isRuning());
    instance->stop();
    EXPECT_EQ(instance->getState(), MS_INSTANCE_STATE::eStop);
}

TEST_F(MysteryInstanceTest, TheControllerLoadsEachDungeonOnceALogin) {
    const auto first = Game.mysteryLogicCom->loadMysteryDupConfig(903);
    EXPECT_EQ(Game.mysteryLogicCom->loadMysteryDupConfig(903), first);
    EXPECT_EQ(Game.mysteryLogicCom->loadMysteryDupConfig(404), nullptr);
    EXPECT_EQ(&instance->getConfig(), first.get()) << "every instance of a dungeon shares its data";
    // The first tables are still held here across the clearing, so they can be compared with the
    // second and the two cannot share an address.
    Game.mysteryLogicCom->clear();
    const auto second = Game.mysteryLogicCom->loadMysteryDupConfig(903);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getNodePos(A), first->getNodePos(A)) << "the same shift after a logout";
}

}  // namespace
