/*
 * Checks the rules of a dungeon run on a bare MysteryInstance, with no server or logged-in player
 * behind it. The fixture swaps in a small area and starts an instance of dungeon 7; the tests then
 * judge single conditions, launch processes by hand, or rebuild the run from a saved state. A
 * rebuild takes two calls in order: loadData with the state, then onDupSceneReady, after which the
 * replayed processes and past deaths can be seen. Results are read from the instance itself and
 * from global events, so the listeners are set up before the calls that raise them.
 */
#include "config/ConfigCom.h"
#include "config/MysteryDupData.h"
#include "support/GameTest.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/mystery/mysteryLogic/MysteryConditionHandler.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicNode.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"
#include "ui/role/PlayerDB.h"

namespace {

// Dungeon 7 (pass conditions: monster 80248 dead, 18 steps left, 3 monsters killed) over a small area of its own.
constexpr int kEntry = 80001, kNext = 80002;
// 80010, 80020 and 80040 are processes, launched and tracked as wholes. 80011 is the condition
// that 80010 waits for, and 80032 is a single instruction, the second of process 80030.
constexpr int kWaitsForDeath = 80010, kDeathCdn = 80011, kTitled = 80020, kLaterFarBg = 80032;
/// Locks the screen, waits a minute and lets go.
constexpr int kLocking = 80040, kLock = 80042;
// The same id is the parameter of condition 80011, so this one death both frees process 80010 and
// meets the first pass condition.
constexpr int kBoss = 80248;
/// A figure of the state; without a logged-in player it is nobody's own.
constexpr int64_t kFigure = 555;

class MysteryRules : public GameTest {
protected:
    MysteryRules() {
        // The substitution comes before any instance is built, so each instance here meets this
        // area. Process 80030 has no conditions and runs on a rebuild without being saved as
        // running; the other three each wait for one condition.
        ConfigCom::substituteFile(mysteryDataFile("dupAreaConfig8"), R"({"tNodeList": {
            "80001": {"logicId": 80001, "x": 0, "y": 0, "nexts": [80002], "process": [
              {"logicId": 80010, "posNode": 80001, "type": 2,
               "cdns": [{"logicId": 80011, "type": 4, "params": [80248]}],
               "inss": [{"logicId": 80012, "type": 1, "params": []}]},
              {"logicId": 80020, "posNode": 80001, "type": 2,
               "cdns": [{"logicId": 80021, "type": 1, "params": []}],
               "inss": [{"logicId": 80022, "type": 32, "params": ["重来", 1]}]},
              {"logicId": 80030, "posNode": 80001, "type": 1, "cdns": [], "inss": [
               {"logicId": 80031, "type": 50, "params": [7]}, {"logicId": 80032, "type": 50, "params": [8]}]},
              {"logicId": 80040, "posNode": 80001, "type": 2,
               "cdns": [{"logicId": 80041, "type": 3, "params": [80002]}],
               "inss": [{"logicId": 80042, "type": 9, "params": []},
                        {"logicId": 80043, "type": 1, "params": [], "time": 60000},
                        {"logicId": 80044, "type": 10, "params": []}]}]},
            "80002": {"logicId": 80002, "x": 300, "y": 0, "lasts": [80001]}}})");
        instance = std::make_unique<MysteryInstance>(7);
        instance->start();
    }

    // The player entry names no node, which leaves the instance to choose where the figure stands.
    // The 20 steps lie just above the 18 that the second pass condition asks for.
    MysteryDupState state() const {
        return {.id = 7, .soldier_num = 100, .ttl_soldier = 100, .left_count = 20, .players = {{.player_id = kFigure}}};
    }
    static MysteryCondition condition(int type, std::vector<Value> params) {
        return {.logicId = 1, .type = type, .params = std::move(params)};
    }
    // The event shape that condition types 6, 9 and 10 read: which logic id reported, and with
    // what result.
    static Value trigger(int64_t logicId, int res) { return Value::map({{"logicId", logicId}, {"res", res}}); }

    std::unique_ptr<MysteryInstance> instance;
};

TEST_F(MysteryRules, TheConditionsJudgeTheirEvents) {
    // Condition type 4 looks at this record and not at the event, which is why its cases below
    // pass an empty one.
    instance->addEntityExtData(kBoss, MS_ENTITY_STATE::eDie, 2);
    // The looked-up function is called unchecked, so the type must have a handler; type 11, which
    // has none, is tested apart.
    const auto met = [&](const MysteryCondition& condition, const Value& event) {
        return MysteryConditionHandler::getFuncByType(condition.type)(*instance, condition, event);
    };
    struct Case {
        MysteryCondition condition;
        Value event;
        bool met;
    };
    // Type 6 needs both id and result to match. Type 9 takes an id and then a list of accepted
    // results. Type 10 takes an id and a range with both ends included: for 30 to 60, results 30
    // and 60 pass while 29 and 61 fail.
    const std::vector<Case> cases = {
        {condition(1, {}), {}, true},
        {condition(3, {kNext}), kNext, true},
        {condition(3, {kNext}), kEntry, false},
        {condition(4, {kBoss}), {}, true},
        {condition(4, {404}), {}, false},  // never summoned
        {condition(5, {1000}), 1000, true},
        {condition(5, {1000}), 1001, false},
        {condition(6, {90132, 2}), trigger(90132, 2), true},
        {condition(6, {90132, 2}), trigger(90132, 1), false},
        {condition(6, {90132, 2}), trigger(90133, 2), false},
        {condition(7, {kNext}), kNext, true},
        // Empty result slots are stored as 0, and accept 0.
        {condition(9, {90132, 1, 2, 0, 0, 0}), trigger(90132, 2), true},
        {condition(9, {90132, 1, 2, 0, 0, 0}), trigger(90132, 0), true},
        {condition(9, {90132, 1, 2, 0, 0, 0}), trigger(90132, 3), false},
        {condition(10, {100427, 30, 60}), trigger(100427, 30), true},
        {condition(10, {100427, 30, 60}), trigger(100427, 60), true},
        {condition(10, {100427, 30, 60}), trigger(100427, 29), false},
        {condition(10, {100427, 30, 60}), trigger(100427, 61), false},
        {condition(10, {100427, 30, 60}), trigger(100428, 40), false},
    };
    for (const Case& one : cases) {
        EXPECT_EQ(met(one.condition, one.event), one.met) << one.condition.type << " " << one.event.toString();
    }
    EXPECT_EQ(MysteryConditionHandler::getFuncByType(11), nullptr);

    // Type 8 ignores its event and reads the gender from the player's data, so the same empty
    // event gives both answers.
    Game.playerDB->setGender(0);
    EXPECT_FALSE(met(condition(8, {}), {}));
    Game.playerDB->setGender(2);
    EXPECT_TRUE(met(condition(8, {}), {}));
}

TEST_F(MysteryRules, AConditionTrueAtLaunchWaitsForTheNextEvent) {
    // The death is on record before the launch, so condition 80011 would already judge true if the
    // launch asked it.
    instance->addEntityExtData(kBoss, MS_ENTITY_STATE::eDie, 2);
    instance->launchLogicNode(*instance->getConfig().getLogicNodeById(kWaitsForDeath));
    MysteryLogicNode* runner = instance->getRunLogicNode(kWaitsForDeath);
    ASSERT_TRUE(runner);
    // -1 means that no instruction has begun.
    EXPECT_EQ(runner->getCurInstructIdx(), -1);
    EXPECT_TRUE(runner->getWaitConditions().contains(kDeathCdn));

    // Events while the run is held are lost.
    instance->pause();
    // This would complete the process if the instance were running. The same dispatch after the
    // resume does, so only the pause makes the difference.
    instance->dispatchConditionListeners(MS_CONDITION_TYPE::eMonster_Die);
    instance->resume();
    EXPECT_TRUE(instance->isLogicNodeRunning(kWaitsForDeath)) << "resuming a waiting process changes nothing";
    instance->dispatchConditionListeners(MS_CONDITION_TYPE::eMonster_Die);
    EXPECT_FALSE(instance->isLogicNodeRunning(kWaitsForDeath));
    EXPECT_TRUE(instance->isLogicNodeAlreadyRun(kWaitsForDeath));
}

TEST_F(MysteryRules, ARebuildReplaysTheRunningProcessesKeyInstructionsAndPastDeaths) {
    MysteryDupState saved = state();
    // A dis_miss of 2 is a death and counts as a kill; 1 is an entity that is merely gone, here an
    // award taken. Two entries therefore give a kill count of 1.
    saved.entity_list = {{.logic_id = kBoss, .dis_miss = 2}, {.logic_id = 80251, .dis_miss = 1}};
    saved.running_logic = {kTitled};
    saved.key_ins_list = {kLaterFarBg};
    Overheard<> titles(GlobalEvent::MYSTERY_TITLE_ACTION);
    std::vector<std::pair<int, bool>> farBgs;
    Owner listening;
    // The recovery flag is sampled inside the listener, because it is down again once
    // onDupSceneReady returns.
    eventDispatcher().addListener(GlobalEvent::MYSTERY_SCENE_CHANGE_FAR_BG, {&listening, [&](const Event& event) {
                                                                                 farBgs.emplace_back(
                                                                                     event.data.find<Value>()->asInt(),
                                                                                     instance->isInRecoveryScene());
                                                                             }});
    Overheard<> ready(GlobalEvent::MYSTERY_SCENE_READY);
    // Launched before the rebuild, so that it is already waiting when the saved death is announced
    // again.
    instance->launchLogicNode(*instance->getConfig().getLogicNodeById(kWaitsForDeath));
    instance->loadData(saved);
    instance->onDupSceneReady();

    const auto* figure = static_cast<mysteryPlayer*>(instance->getEntityByLogicId(kFigure));
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->getCurPosId(), kEntry) << "a figure without a node stands on the entry";
    EXPECT_EQ(instance->getOwner(), nullptr);
    EXPECT_EQ(titles.take(), 1u) << "the running process starts again at its first step, without its condition";
    EXPECT_FALSE(instance->isLogicNodeRunning(kTitled));
    // The prefix changes the far background twice; the saved one is replayed at once after it.
    EXPECT_EQ(farBgs, (std::vector<std::pair<int, bool>>{{7, false}, {8, false}, {8, true}}));
    EXPECT_FALSE(instance->isInRecoveryScene());
    EXPECT_FALSE(instance->isLogicNodeRunning(kWaitsForDeath)) << "the past death is heard again";
    EXPECT_EQ(ready.take(), 1u);
    EXPECT_TRUE(instance->isRuning());

    // Pass conditions: the boss died, 20 steps are at least 18, one kill is not three.
    ASSERT_TRUE(instance->getPassCdnDataByIdx(3));
    // Pass conditions are numbered from 1, so 3 is the last and 4 finds nothing.
    EXPECT_EQ(instance->getPassCdnDataByIdx(4), nullptr);
    EXPECT_TRUE(instance->getPassCdnDataByIdx(1)->done);
    EXPECT_TRUE(instance->getPassCdnDataByIdx(2)->done);
    EXPECT_FALSE(instance->getPassCdnDataByIdx(3)->done);
    EXPECT_EQ(instance->calcKillEntityCount(), 1) << "an award taken is gone but no kill";
    // The third condition is still open here, so the necessary ones are not all three.
    EXPECT_EQ(instance->getNecessaryCdnDone(), true);
    Overheard<Value> changes(GlobalEvent::MYSTERY_PASS_CDN_CHANGE);
    // Going from 20 to 17 crosses the 18 of the second condition, which turns from met to unmet.
    // The first check may announce that; the second finds nothing new.
    instance->updateLeftCount(17);
    instance->checkPassCdn();
    instance->checkPassCdn();
    ASSERT_EQ(changes.take(), 1u) << "only a change is announced";
}

// Instruction 80044 releases the lock, and it comes only if process 80040 runs. Replaying the
// saved lock for an ended process would leave the screen locked with nothing to free it.
TEST_F(MysteryRules, ARebuildLocksTheScreenOnlyForAProcessThatRunsAgain) {
    // The lock's release was saved in neither case: its report was lost, or the process is still under way.
    struct Case {
        std::vector<int64_t> running;
        std::vector<int64_t> ended;
        bool locked;
    };
    for (const Case& one : {Case{{}, {kLocking}, false}, Case{{kLocking}, {}, true}}) {
        instance = std::make_unique<MysteryInstance>(7);
        instance->start();
        MysteryDupState saved = state();
        saved.running_logic = one.running;
        saved.runed_logic = one.ended;
        saved.runed_logic_his = one.ended;
        saved.key_ins_list = {kLock};
        Overheard<HudLockChange> locks(GlobalEvent::ON_HUDVIEW_LOCK_CHANGE);
        instance->loadData(saved);
        instance->onDupSceneReady();
        // The last change decides, and no change at all counts as unlocked.
        const bool locked = !locks.events.empty() && locks.events.back().bLock;
        EXPECT_EQ(locked, one.locked) << (one.locked ? "a running process" : "an ended process");
        // The restarted process is still held by the 60000 wait of 80043, so it has not yet
        // reached its release.
        EXPECT_EQ(instance->isLogicNodeRunning(kLocking), one.locked);
    }
}

// A pushed step count of 0 leaves a running instance running, but a rebuild that starts from 0
// ends in a pause straight away.
TEST_F(MysteryRules, ARebuiltRunWithoutStepsOrSoldiersFailsAtOnce) {
    MysteryDupState saved = state();
    saved.left_count = 0;
    instance->loadData(saved);
    instance->onDupSceneReady();
    EXPECT_TRUE(instance->isPausing()) << "no steps left";

    auto soldierless = std::make_unique<MysteryInstance>(7);
    soldierless->start();
    saved.soldier_num = 0;
    // Steps are given back so that the missing soldiers alone can cause the failure.
    saved.left_count = 5;
    soldierless->loadData(saved);
    soldierless->onDupSceneReady();
    EXPECT_TRUE(soldierless->isPausing()) << "dungeon 7 costs soldiers";
    // A run that reports failure must not count as running at the same time.
    EXPECT_FALSE(soldierless->checkInstanceFails() && soldierless->isRuning());
}

}  // namespace
