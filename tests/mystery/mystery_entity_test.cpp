/*
 * These tests run the dungeon entities against a small three-node map instead of the shipped
 * dungeons. The fixture swaps in the map's two config files, starts an instance on them, and gives
 * the tests a helper that puts an entity both on the stage and into that instance. From there the
 * tests drive an entity directly, let time pass with wait or step, and read the result back from
 * the entity, the instance's node blocks or the depth sorter. Some need no map and call static
 * helpers or the factory alone.
 */
#include "config/ConfigCom.h"
#include "config/EffMgrConfig.h"
#include "config/MysteryDupData.h"
#include "config/MysteryEntityConfig.h"
#include "engine/core/Services.h"
#include "engine/scene/DepthSorter.h"
#include "engine/text/Label.h"
#include "support/GameTest.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "ui/common/Spine.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/entity/mysteryAward.h"
#include "ui/mystery/mysteryLogic/entity/mysteryComTrigger.h"
#include "ui/mystery/mysteryLogic/entity/mysteryMonster.h"
#include "ui/mystery/mysteryLogic/entity/mysteryNpc.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

namespace {

// The same ids are written as literals in the fixture's JSON, so a change here must be made there
// too.
constexpr int A = 90001, B = 90002, C = 90003;

/// Three nodes in a row, without processes; the entities stand on the test's stage so that their actions run.
class MysteryEntityTest : public GameTest {
protected:
    // Both files have to be substituted before the instance is built and started on dungeon 904.
    // The area's id 9 in the first file leads to the name of the second, dupAreaConfig9.
    MysteryEntityTest() {
        ConfigCom::substituteFile(mysteryDataFile("mainDupConfig904"),
                                  R"({"id": 904, "enterNodeId": 90001, "areaList": [{"id": 9, "x": 0, "y": 0}]})");
        // The nodes stand 300 apart and are linked both ways: each neighbour in nexts has its
        // counterpart in lasts.
        ConfigCom::substituteFile(mysteryDataFile("dupAreaConfig9"), R"({"tNodeList": {
            "90001": {"logicId": 90001, "x": 0, "y": 0, "nexts": [90002]},
            "90002": {"logicId": 90002, "x": 300, "y": 0, "lasts": [90001], "nexts": [90003]},
            "90003": {"logicId": 90003, "x": 600, "y": 0, "lasts": [90002]}}})");
        instance = std::make_unique<MysteryInstance>(904);
        instance->start();
    }
    // The instance is destroyed here because this body runs before GameTest's own destructor,
    // while the stage and services of the base still exist.
    ~MysteryEntityTest() override {
        if (instance) instance->destroy();
    }

    // The entity gets its parent first and is then handed to the instance, which takes the
    // position and the node to block. Block 0 stands for no node. The reference returned owns
    // nothing, so a test that needs the entity after its removal has to keep a Ref.
    template <class T>
    T& place(const Ref<T>& entity, int x = 0, int y = 0, int block = 0) {
        stage().addChild(entity);
        instance->addEntity(entity, x, y, block);
        return *entity;
    }
    Ref<mysteryMonster> monster(int64_t logicId) {
        return make<mysteryMonster>(MS_ENTITY_TYPE::eMonster, logicId, mysteryMonsterConfig.at(1), 0);
    }

    std::unique_ptr<MysteryInstance> instance;
};

// The cases probe the edges of the sector around 0 degrees: 12 and 350 still give direction 3,
// while 12.5 gives 2 and 348 gives 4. Angles outside one turn wrap, so -90 equals 270 (direction
// 5) and 450 equals 90 (direction 1).
TEST_F(MysteryEntityTest, AnglesFallIntoEightSectorsAndTheLeftMirrorsTheRight) {
    const std::pair<double, int> cases[] = {{0, 3},   {12, 3},  {12.5, 2}, {90, 1},  {180, 7},
                                            {270, 5}, {348, 4}, {350, 3},  {-90, 5}, {450, 1}};
    for (const auto& [angle, direction] : cases) EXPECT_EQ(mysteryEntity::calcDirByAngle(angle), direction) << angle;
    // y points up: straight down the screen is 90 degrees.
    EXPECT_DOUBLE_EQ(mysteryEntity::calcAngleByPt({0, 0}, {0, -10}), 90);
    EXPECT_EQ(mysteryEntity::calcDirByPtToPt({0, 0}, {-10, 0}), 7);
    // Indexed by direction, with slot 0 as padding because directions start at 1. Directions 6, 7
    // and 8 reuse the files of 4, 3 and 2 and are flipped, so 7 shows file 3 mirrored.
    const int subFiles[] = {0, 1, 2, 3, 4, 5, 4, 3, 2};
    for (int direction = 1; direction <= 8; ++direction) {
        EXPECT_EQ(mysteryEntity::spineSubFileOfDir(direction), subFiles[direction]);
        EXPECT_EQ(mysteryEntity::isMirroredDir(direction), direction >= 6);
    }

    // The dungeons' bodies have facings, so a turn builds the body anew; a figure without them is only mirrored.
    const Ref<mysteryPlayer> figure = make<mysteryPlayer>(MS_ENTITY_TYPE::ePlayer, 7, Value::map({{"nGender", 1}}));
    EXPECT_EQ(figure->getSpineName(), "120");
    Spine* body = figure->getSpine();
    ASSERT_TRUE(body);
    figure->changeDirction(7);
    ASSERT_TRUE(figure->getSpine());
    // The old body is compared by address alone; it has been replaced and must not be used after
    // the turn.
    EXPECT_NE(figure->getSpine(), body);
    EXPECT_TRUE(figure->getSpine()->isFlippedX());
    const Ref<mysteryNpc> island = make<mysteryNpc>(MS_ENTITY_TYPE::eNpc, 8, mysteryNpcConfig.at(301));
    Spine* plain = island->getSpine();
    ASSERT_TRUE(plain);
    island->changeDirction(7);
    EXPECT_EQ(island->getSpine(), plain);
    EXPECT_TRUE(plain->isFlippedX());
    island->changeDirction(3);
    EXPECT_FALSE(plain->isFlippedX());
}

/// How tall what the entity's skeleton shows stands on the screen.
double drawnHeight(const mysteryEntity& entity) {
    Spine* body = entity.getSpine();
    if (!body) return 0;
    const Rect pose = body->getPoseBounds();
    return std::abs(body->convertToWorldSpace({0, pose.top()}).y - body->convertToWorldSpace({0, pose.y}).y);
}

// An effect that the table lacks counts as no battle figure, so the row is checked before its file
// name is read.
bool isBattleFigure(const std::string& effect) {
    const EffMgrRow* row = EffMgrConfig.find(effect);
    return row && row->file_name.starts_with("battle/model");
}

// The player's height is the yardstick and has to be above 0, as it is the divisor. The band
// scales with the row: at scale 2 a figure passes between 1.0 and 3.2 times the player. A figure
// with no body gives ratio 0 and fails.
TEST_F(MysteryEntityTest, EveryCharacterOfTheBattlesFiguresStandsAtThePlayersSize) {
    const Ref<mysteryPlayer> figure = make<mysteryPlayer>(MS_ENTITY_TYPE::ePlayer, 7, Value::map({{"nGender", 1}}));
    const double player = drawnHeight(*figure);
    ASSERT_GT(player, 0);
    const auto expectFits = [&](const mysteryEntity& entity, double scale, const std::string& what) {
        const double ratio = drawnHeight(entity) / player;
        EXPECT_TRUE(ratio > 0.5 * scale && ratio < 1.6 * scale) << what << " stands " << ratio << " times the player";
    };
    int64_t logicId = 91000;
    for (const MysteryNpcRow& row : mysteryNpcConfig) {
        if (!isBattleFigure(row.spine_name)) continue;
        expectFits(*make<mysteryNpc>(MS_ENTITY_TYPE::eNpc, ++logicId, row), row.spine_scale, row.name);
    }
    for (const MysteryMonsterRow& row : mysteryMonsterConfig) {
        if (!isBattleFigure(row.spine_name)) continue;
        expectFits(*make<mysteryMonster>(MS_ENTITY_TYPE::eMonster, ++logicId, row, 0), 1, row.name);
    }
}

TEST_F(MysteryEntityTest, ABlockIsCountedOnceAndItsReleaseHookSeesTheNodeFree) {
    struct Watcher : mysteryNpc {
        using mysteryNpc::mysteryNpc;
        void onEntityBlockCancle(int node) override {
            // The node's state is recorded at the moment of the call, which shows whether the
            // block was already lifted when the hook ran.
            freed.push_back({node, getDupInstance()->checkNodeIsBlock(node)});
        }
        std::vector<std::pair<int, bool>> freed;
    };
    const Ref<Watcher> npc = make<Watcher>(MS_ENTITY_TYPE::eNpc, 90101, mysteryNpcConfig.at(1), 0);
    place(npc, 0, 0, A);
    EXPECT_TRUE(instance->checkNodeIsBlock(A));
    // Setting the node already held must change nothing. A release and a second count here would
    // add an entry to freed and break the comparison below.
    npc->setBlockPosId(A);
    npc->setBlockPosId(B);
    EXPECT_FALSE(instance->checkNodeIsBlock(A));
    EXPECT_TRUE(instance->checkNodeIsBlock(B));
    EXPECT_EQ(npc->freed, (std::vector<std::pair<int, bool>>{{A, false}})) << "once, and after the release";
    npc->setBlockPosId(0);
    EXPECT_FALSE(instance->checkNodeIsBlock(B));
    // Setting 0 has already given B back, so one more release has no block to take away and
    // throws.
    EXPECT_THROW(instance->releaseEntityBlock(B), std::exception) << "nothing released twice";

    // A follower stops blocking.
    npc->setBlockPosId(C);
    const Ref<mysteryPlayer> figure = make<mysteryPlayer>(MS_ENTITY_TYPE::ePlayer, 7);
    place(figure);
    figure->addFollower(*npc);
    // Adding the same follower again leaves one entry. The ranks start at 1, and an id that does
    // not follow yields nullopt rather than 0.
    figure->addFollower(*npc);
    EXPECT_EQ(figure->getFollowers().size(), 1u);
    EXPECT_FALSE(instance->checkNodeIsBlock(C));
    EXPECT_EQ(figure->getFollowIdx(90101), 1);
    EXPECT_EQ(figure->getFollowIdx(404), std::nullopt);
}

// Being carried makes the walker a child of the boat, whose depth then decides for both, so it
// leaves the sorter until it is detached.
TEST_F(MysteryEntityTest, EntitiesSortWhileOnTheMapButNotOnACarrier) {
    DepthSorter& sorter = service<DepthSorter>();
    mysteryNpc& boat = place(make<mysteryNpc>(MS_ENTITY_TYPE::eNpc, 90102, mysteryNpcConfig.at(1997), 0), 500, 0);
    mysteryNpc& walker = place(make<mysteryNpc>(MS_ENTITY_TYPE::eNpc, 90103, mysteryNpcConfig.at(1), 0), 520, 10);
    EXPECT_FALSE(sorter.has(904, boat)) << "carriers do not sort";
    EXPECT_TRUE(sorter.has(904, walker));
    walker.attachToEntity(boat);
    EXPECT_TRUE(walker.isInCarry());
    EXPECT_EQ(walker.getParent(), &boat);
    EXPECT_FALSE(sorter.has(904, walker));
    walker.dettachFromEntity();
    EXPECT_EQ(walker.getParent(), &stage());
    // On the boat at (500, 0) the walker's position is relative to another parent; detaching has
    // to convert it back, or it would jump from (520, 10).
    EXPECT_EQ(walker.getPosition(), Vec2(520, 10)) << "it keeps its place on the screen";
    EXPECT_TRUE(sorter.has(904, walker));
    // Every frame the figure lower on the screen is drawn in front.
    mysteryNpc& lower = place(make<mysteryNpc>(MS_ENTITY_TYPE::eNpc, 90108, mysteryNpcConfig.at(2), 0), 520, 5);
    // The drawing order is refreshed by the frame, not by setting a position, hence a step before
    // each comparison. At y 5 against 10 the lower figure is in front; at y 20 it falls behind.
    step();
    EXPECT_GT(lower.getLocalZOrder(), walker.getLocalZOrder());
    lower.setPositionY(20);
    step();
    EXPECT_LT(lower.getLocalZOrder(), walker.getLocalZOrder());
    instance->removeEntityByLogicId(90103);
    EXPECT_FALSE(sorter.has(904, walker));
}

TEST_F(MysteryEntityTest, ARunningEntityPlaysNoActionAndSkipsNoCallback) {
    mysteryNpc& npc = place(make<mysteryNpc>(MS_ENTITY_TYPE::eNpc, 90104, mysteryNpcConfig.at(1), 0));
    wait(0.1);
    EXPECT_EQ(npc.getCurActionType(), MS_ENTITY_ACT_TYPE::eIdle) << "no birth animation: straight to idle";
    int done = 0;
    npc.doAction(MS_ENTITY_ACT_TYPE::eBorn, false, {&npc, [&] { ++done; }});
    // The callback runs inside doAction itself, with no frame in between.
    EXPECT_EQ(done, 1) << "an empty name ends at once";

    int arrived = 0;
    // 300 pixels at speed 100 take 3 seconds, so the wait of 3.2 below leaves a small margin.
    npc.moveBySpeed(100, {{300, 0}}, false, false, {&npc, [&] { ++arrived; }});
    EXPECT_TRUE(npc.isRunning());
    // The idle request is turned away during the walk: the action stays eRun, and done is still 1
    // because this callback has not run.
    npc.doAction(MS_ENTITY_ACT_TYPE::eIdle, true, {&npc, [&] { ++done; }});
    EXPECT_EQ(done, 1);
    EXPECT_EQ(npc.getCurActionType(), MS_ENTITY_ACT_TYPE::eRun);
    wait(3.2);
    EXPECT_FALSE(npc.isRunning());
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(npc.getPosition(), Vec2(300, 0));
    EXPECT_EQ(npc.getDirction(), 3);

    // The fourth argument makes the move immediate. Both calls put the entity at its target at
    // once, but callers that wait for the callback get it from moveBySpeed alone.
    npc.moveBySpeed(100, {{0, 0}}, false, true, {&npc, [&] { ++arrived; }});
    EXPECT_EQ(arrived, 2) << "an immediate move by speed still arrives";
    npc.movetoPtList({{1, {50, 50}}}, false, true, {&npc, [&] { ++arrived; }});
    EXPECT_EQ(arrived, 2) << "an immediate move along segments does not";
    EXPECT_EQ(npc.getPosition(), Vec2(50, 50));
}

// At speed 10 the 1000 pixels would take 100 seconds, so the monster is certainly still walking
// when it dies. It remains in the instance at 0.7 seconds and is gone by 1.7, and its node is
// freed with it.
TEST_F(MysteryEntityTest, AMonsterKilledWhileWalkingStillDiesAndFreesItsNode) {
    mysteryMonster& walker = place(monster(90105), 0, 0, B);
    walker.moveBySpeed(10, {{1000, 0}});
    ASSERT_TRUE(walker.isRunning());
    walker.die();
    EXPECT_FALSE(walker.isRunning()) << "dying ends the walk";
    EXPECT_TRUE(instance->checkNodeIsBlock(B)) << "the node stays blocked until the monster has gone";
    wait(0.7);
    EXPECT_TRUE(instance->getEntityByLogicId(90105));
    wait(1.0);
    EXPECT_EQ(instance->getEntityByLogicId(90105), nullptr);
    EXPECT_FALSE(instance->checkNodeIsBlock(B));
    // The record of the entity outlives the entity, which is how the instance can still tell its
    // state and count the kill.
    ASSERT_TRUE(instance->getEntityExtData(90105));
    EXPECT_EQ(instance->getEntityExtData(90105)->state, MS_ENTITY_STATE::eDie);
    EXPECT_EQ(instance->getEntityExtData(90105)->dis_miss, 2);
    EXPECT_EQ(instance->calcKillEntityCount(), 1);
}

// The action has a name, "die", but the skeleton has no such clip, so the end of the death cannot
// depend on a clip finishing. Unlike the monster above, this npc frees its node as soon as die is
// called.
TEST_F(MysteryEntityTest, ADeathWhoseClipTheFigureLacksStillEnds) {
    mysteryNpc& npc = place(make<mysteryNpc>(MS_ENTITY_TYPE::eNpc, 90110, mysteryNpcConfig.at(2101), 0), 0, 0, C);
    ASSERT_EQ(npc.getEntityActionName(MS_ENTITY_ACT_TYPE::eDie), "die");
    npc.die();
    EXPECT_FALSE(instance->checkNodeIsBlock(C));
    wait(3);
    EXPECT_EQ(instance->getEntityByLogicId(90110), nullptr);
}

// Each rank cuts 60 pixels off the end of the leader's path. Of 200 pixels, rank 1 keeps 140 and
// rank 2 keeps 80, which ends within the first segment and drops the middle point. Rank 4 would
// need 240, so the start alone is left.
TEST_F(MysteryEntityTest, FollowersTrailSixtyPixelsARank) {
    const std::vector<Vec2> path{{0, 0}, {100, 0}, {200, 0}};
    EXPECT_EQ(mysteryPlayer::calFollowPos(1, path), (std::vector<Vec2>{{0, 0}, {100, 0}, {140, 0}}));
    EXPECT_EQ(mysteryPlayer::calFollowPos(2, path), (std::vector<Vec2>{{0, 0}, {80, 0}}));
    EXPECT_EQ(mysteryPlayer::calFollowPos(4, path), (std::vector<Vec2>{{0, 0}})) << "too short: it stays";
    // The point is measured back from the second point towards the first: 100 - 160 = -60, past
    // the first one. Two equal points give no direction, and the point itself comes back.
    EXPECT_EQ(mysteryPlayer::calcTargetLenPt({0, 0}, {100, 0}, 160), Vec2(-60, 0)) << "beyond A";
    EXPECT_EQ(mysteryPlayer::calcTargetLenPt({5, 5}, {5, 5}, 60), Vec2(5, 5));
}

TEST_F(MysteryEntityTest, TheStepsBadgeAndTheBodyFollowThePlayersData) {
    mysteryPlayer& other = place(make<mysteryPlayer>(MS_ENTITY_TYPE::ePlayer, 8, Value::map({{"name", "云中"}})));
    EXPECT_EQ(other.getSpineName(), "110");
    EXPECT_EQ(other.getNameLabel()->getString(), "云中");
    other.updateCurState(1, 3);
    EXPECT_EQ(other.getPlayerCurState(), 1);
    EXPECT_EQ(other.getCurStateLeftStep(), 3);
    // A changed body holds until updatePlayerSpine picks the body from the player's data again.
    // With no nGender in the data that is "110", whereas gender 1 gave "120" in the first test.
    other.changeBody("mystery_npc1");
    EXPECT_EQ(other.getSpineName(), "mystery_npc1");
    other.updatePlayerSpine();
    EXPECT_EQ(other.getSpineName(), "110");
}

TEST_F(MysteryEntityTest, AnAwardShownAsTakenIdlesAsTakenAndTakesNoTaps) {
    // The id is marked as taken before the award is made and placed, so the award finds the mark
    // from the start.
    instance->addGetedAwardId(90106);
    mysteryAward& taken = place(make<mysteryAward>(MS_ENTITY_TYPE::eAward, 90106, mysteryAwardConfig.at(4)));
    EXPECT_TRUE(taken.isGeted());
    EXPECT_EQ(taken.getEntityActionName(MS_ENTITY_ACT_TYPE::eIdle), "idle_geted");
    EXPECT_FALSE(taken.isClickEnabled());
    instance->addGetedAwardId(90107);
    mysteryAward& jade = place(make<mysteryAward>(MS_ENTITY_TYPE::eAward, 90107, mysteryAwardConfig.at(1002)));
    EXPECT_FALSE(jade.isGeted()) << "only normal awards show as taken";
    EXPECT_EQ(jade.getEntityActionName(MS_ENTITY_ACT_TYPE::eIdle), "idle1");
    EXPECT_TRUE(jade.isClickEnabled());
}

// The limit sits in onClickPanel, ahead of onEntityClick and of the announcement, so a dropped
// click triggers neither.
TEST_F(MysteryEntityTest, ClicksWithinSevenTenthsOfASecondCountOnce) {
    struct Counter : mysteryAward {
        using mysteryAward::mysteryAward;
        void onEntityClick() override { ++clicks; }
        int clicks = 0;
    };
    const Ref<Counter> award = make<Counter>(MS_ENTITY_TYPE::eAward, 90109, mysteryAwardConfig.at(1));
    place(award);
    Overheard<int> announced(GlobalEvent::MYSTERY_CLICK_ENTITY);
    award->onClickPanel();
    wait(0.5);
    award->onClickPanel();
    EXPECT_EQ(award->clicks, 1);
    // The third click comes 0.8 seconds after the first but 0.3 after the dropped one. It counts,
    // so a dropped click does not start the interval anew.
    wait(0.3);
    award->onClickPanel();
    EXPECT_EQ(award->clicks, 2);
    EXPECT_EQ(announced.take(), 2u);
}

// An empty optional means that no result is recorded yet. A picture stays open after a wrong
// result (0) and closes on 1, while an attendant gear closes on any of the recorded results tried,
// even 0.
TEST_F(MysteryEntityTest, GearKindsWorkAgainByTheirRules) {
    using K = MS_COM_TRIGGER_TYPE;
    const std::tuple<K, std::optional<int>, bool> cases[] = {{K::eLoading, 1, true},
                                                             {K::eSelectQestion, 0, true},
                                                             {K::ePicture, std::nullopt, true},
                                                             {K::ePicture, 0, true},
                                                             {K::ePicture, 1, false},
                                                             {K::eWordQues, 1, false},
                                                             {K::eAttandant, std::nullopt, true},
                                                             {K::eAttandant, 0, false},
                                                             {K::eAttandant, 2, false}};
    for (const auto& [kind, recorded, again] : cases) {
        // The -1 serves the failure message alone, to tell a missing result from a recorded 0.
        EXPECT_EQ(mysteryComTrigger::worksAgain(kind, recorded), again) << int(kind) << " " << recorded.value_or(-1);
    }
}

// The arguments after the id start with the config row's id, except for the player, who gets a map
// of data. The factory returns the base type, so the casts check the class actually built.
TEST_F(MysteryEntityTest, TheFactoryMakesTheClassOfEachKind) {
    EXPECT_TRUE(dynamic_cast<mysteryPlayer*>(
        mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::ePlayer, 7, {Value::map({{"nGender", 1}})}).get()));
    EXPECT_TRUE(dynamic_cast<mysteryMonster*>(
        mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::eMonster, 90001, {2405, 6}).get()));
    EXPECT_TRUE(
        dynamic_cast<mysteryAward*>(mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::eAward, 90002, {1}).get()));
    EXPECT_TRUE(
        dynamic_cast<mysteryNpc*>(mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::eNpc, 90003, {301, 2}).get()));
    const Ref<mysteryEntity> gear =
        mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::eComTrigger, 90004, {403, 1, 7, 2, 0});
    ASSERT_TRUE(dynamic_cast<mysteryComTrigger*>(gear.get()));
    EXPECT_EQ(gear->getContentSize(), Size(230, 200));
    EXPECT_EQ(gear->getDirction(), 1) << "0 counts as 1";
    // A row id that the table lacks and a kind outside the enum's known values both give null, so
    // callers have to check the result.
    EXPECT_EQ(mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::eMonster, 90005, {404404}), nullptr);
    EXPECT_EQ(mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE(9), 90006), nullptr);
}

}  // namespace
