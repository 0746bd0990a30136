#include "protocol/mystery.h"
#include "server/features/mystery.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "ui/mystery/CCMysteryCapterCom.h"
#include "ui/mystery/CCMysteryScene.h"
#include "ui/mystery/mysteryLogic/MysteryConfigHelper.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "ui/mystery/mysteryLogic/entity/mysteryAward.h"
#include "ui/mystery/mysteryLogic/entity/mysteryMonster.h"
#include "ui/mystery/mysteryLogic/entity/mysteryPlayer.h"

namespace {

constexpr int kDungeon = 7;
/// Nodes of the dungeon's area.
constexpr int kEntry = 80001, kNext = 80002;

/// The mid-game player, who has passed dungeons 6 and 7, in a run of dungeon 7.
class MysteryLogic : public Journey {
protected:
    MysteryInstance* enter(int dungeonId = kDungeon) {
        Game.mysteryLogicCom->reqEnterMysteryDup(dungeonId, {&owner, [this] { ++loaded; }});
        player.wait(0.5);
        return instance();
    }
    MysteryInstance* instance() const { return Game.mysteryLogicCom->getCurInstance(); }
    server::MysteryProgress& progress() { return me().state<server::MysteryProgress>(); }
    size_t sent(int command) const { return server.received(command).size(); }
    /// A refused instance message, and the frames for its refresh.
    void failOnce() {
        refuse(cmd::MysteryAddPassedNode.id);
        Game.mysteryLogicCom->reqAddPassedNode(kEntry);
        player.wait(0.5);
    }

    Owner owner;
    int loaded = 0;
};

TEST_F(MysteryLogic, EnteringBuildsTheInstanceFromTheServersState) {
    MysteryInstance* running = enter();
    ASSERT_TRUE(running);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(running->getDupId(), kDungeon);
    EXPECT_TRUE(running->isRuning());
    EXPECT_TRUE(running->isCostSteps());
    EXPECT_EQ(Game.mysteryLogicCom->getCurMysteryId(), kDungeon);
    EXPECT_EQ(Game.mysteryCom->getCurRunningId(), kDungeon) << "the server pushes its progress";
    EXPECT_EQ(progress().run.players.at(0).pos, kEntry);
    EXPECT_GT(progress().run.left_count, 0);
    EXPECT_EQ(Game.mysteryLogicCom->getCurMysteryItems(), std::vector<MysteryItemData>{});

    // Another dungeon is refused while this one runs, and a locked one always.
    Game.mysteryLogicCom->reqEnterMysteryDup(8);
    player.wait(0.5);
    EXPECT_EQ(instance(), running);
    EXPECT_EQ(sent(cmd::MysteryLoadData.id), 1u);
}

TEST_F(MysteryLogic, RefusalsRebuildThreeTimesAndTheFourthQuits) {
    ASSERT_TRUE(enter());
    for (int refresh = 1; refresh <= 3; ++refresh) {
        failOnce();
        ASSERT_TRUE(instance()) << refresh;
        EXPECT_TRUE(instance()->isRuning());
        EXPECT_EQ(Game.mysteryLogicCom->getRefreshCount(), refresh);
    }
    EXPECT_EQ(sent(cmd::MysteryLoadData.id), 4u);
    failOnce();
    EXPECT_EQ(sent(cmd::MysteryQuit.id), 1u);
    EXPECT_EQ(progress().runing_id, 0);
    EXPECT_EQ(instance(), nullptr);
    EXPECT_EQ(Game.mysteryLogicCom->getRefreshCount(), 0);

    // A new enter counts afresh.
    ASSERT_TRUE(enter());
    failOnce();
    EXPECT_EQ(Game.mysteryLogicCom->getRefreshCount(), 1);
    MysteryInstance* before = instance();
    enter();
    EXPECT_EQ(instance(), before) << "an enter of the running dungeon only resumes it";
    EXPECT_EQ(Game.mysteryLogicCom->getRefreshCount(), 0) << "but counts afresh";
}

TEST_F(MysteryLogic, OneBurstOfRefusalsRebuildsOnce) {
    ASSERT_TRUE(enter());
    server.mishaps.refuse(cmd::MysteryAddPassedNode.id, ResultCode::Failed, 3);
    for (int node : {kEntry, kNext, kEntry}) Game.mysteryLogicCom->reqAddPassedNode(node);
    player.wait(0.5);
    EXPECT_EQ(sent(cmd::MysteryLoadData.id), 2u);
    EXPECT_EQ(Game.mysteryLogicCom->getRefreshCount(), 1);
    ASSERT_TRUE(instance());
    EXPECT_TRUE(instance()->isRuning());

    // A refusal that comes while a reconnect's refresh is on its way adds none either.
    refuse(cmd::MysteryAddPassedNode.id);
    Game.mysteryLogicCom->reqAddPassedNode(kEntry);
    Game.mysteryLogicCom->refreshDup();
    player.wait(0.5);
    EXPECT_EQ(sent(cmd::MysteryLoadData.id), 3u);
    EXPECT_EQ(Game.mysteryLogicCom->getRefreshCount(), 1);
}

TEST_F(MysteryLogic, AReplyForAReplacedInstanceIsDropped) {
    ASSERT_TRUE(enter());
    delay(cmd::MysteryAddPassedNode.id, 2);
    Game.mysteryLogicCom->reqAddPassedNode(kNext);
    Game.mysteryLogicCom->refreshDup();
    player.wait(0.5);
    MysteryInstance* rebuilt = instance();
    ASSERT_TRUE(rebuilt);
    player.wait(2.5);
    EXPECT_EQ(rebuilt->getPosNodeState(kNext), std::nullopt);
    EXPECT_EQ(Game.mysteryLogicCom->getRefreshCount(), 0) << "a reconnect's refresh is not counted";

    // The same reply for the instance that asked marks the node.
    Game.mysteryLogicCom->reqAddPassedNode(kNext);
    player.wait(0.5);
    EXPECT_EQ(instance()->getPosNodeState(kNext), MS_POS_NODE_STATE::ePass);
}

TEST_F(MysteryLogic, APausedDungeonSendsNothingAndIsKeptFiveMinutesFromItsLastPause) {
    ASSERT_TRUE(enter());
    Game.mysteryLogicCom->leaveSceneAfterPause();
    ASSERT_TRUE(Game.mysteryLogicCom->tryToPauseDup());
    EXPECT_FALSE(Game.mysteryLogicCom->tryToPauseDup());
    Game.mysteryLogicCom->reqAddPassedNode(kEntry);
    player.wait(0.5);
    EXPECT_EQ(sent(cmd::MysteryAddPassedNode.id), 0u) << "a paused instance sends nothing";

    Game.mysteryLogicCom->leaveSceneAfterPause();
    passTime(200);
    int resumed = 0;
    EXPECT_TRUE(Game.mysteryLogicCom->resumeDup({&owner, [&] { ++resumed; }}));
    EXPECT_EQ(resumed, 1);
    ASSERT_TRUE(Game.mysteryLogicCom->tryToPauseDup());
    Game.mysteryLogicCom->leaveSceneAfterPause();
    passTime(150);
    EXPECT_TRUE(instance()) << "the first pause's timer went with the resume";
    passTime(160);
    EXPECT_EQ(instance(), nullptr);

    // The server's dungeon runs on: resuming loads it anew.
    EXPECT_TRUE(Game.mysteryLogicCom->resumeDup({&owner, [&] { ++resumed; }}));
    player.wait(0.5);
    ASSERT_TRUE(instance());
    EXPECT_EQ(resumed, 2);
}

TEST_F(MysteryLogic, QuittingLeavesTheInstanceOnlyWhenAsked) {
    ASSERT_TRUE(enter());
    int quit = 0;
    Game.mysteryLogicCom->reqQuitMysteryDup(true, {&owner, [&] { ++quit; }});
    player.wait(0.5);
    EXPECT_EQ(quit, 1);
    EXPECT_TRUE(instance());
    EXPECT_EQ(Game.mysteryCom->getCurRunningId(), 0);

    // With nothing running on the server no 32101 goes, and the instance is left at once.
    Game.mysteryLogicCom->reqQuitMysteryDup(false, {&owner, [&] { ++quit; }});
    player.wait(0.5);
    EXPECT_EQ(sent(cmd::MysteryQuit.id), 1u);
    EXPECT_EQ(quit, 1);
    EXPECT_EQ(instance(), nullptr);
    EXPECT_FALSE(Game.mysteryLogicCom->resumeDup());
}

TEST_F(MysteryLogic, ALogoutTakesTheDungeonsSceneAwayWithItsInstance) {
    ASSERT_TRUE(enter());
    player.waitUntil([&] { return instance()->getDupScene() && instance()->getDupScene()->isShown(); });
    const Weak<CCMysteryScene> left = instance()->getDupScene();
    // The module's own reset at a logout, where no view closing of the screen's own takes the scene away (as where
    // an older main scene still lies under the running one).
    Game.mysteryLogicCom->clear();
    EXPECT_EQ(instance(), nullptr);
    EXPECT_FALSE(left && left->isShown()) << "a scene whose instance is gone would still hear the dungeon's events";
    relogin();

    // The next run's walk is heard by its own scene alone.
    ASSERT_TRUE(enter());
    player.waitUntil([&] { return instance()->getDupScene() && instance()->getDupScene()->isShown(); });
    ASSERT_TRUE(instance()->getOwner());
    EXPECT_TRUE(instance()->getOwner()->moveToNode2(kNext, false, false, {}));
    player.wait(3);
    EXPECT_EQ(instance()->getOwner()->getCurPosId(), kNext);
}

TEST_F(MysteryLogic, PushesChangeTheRunningInstance) {
    ASSERT_TRUE(enter());
    Overheard<int> added(GlobalEvent::MYSTERY_ADD_NEW_ITEM), taken(GlobalEvent::MYSTERY_DEL_ITEM);
    arrange([&] {
        me().push(cmd::MysteryUpdateItem, {.new_list = {{.id = 1, .num = 2}, {.id = 3, .num = 1}}});
        me().push(cmd::MysteryUpdateItem, {.del_list = {{.id = 1, .num = 1}}});
        me().push(cmd::MysterySoldierNum, {.soldier_num = 40});
        me().push(cmd::MysteryLeftCount, {.left_count = 0});
    });
    EXPECT_EQ(Game.mysteryLogicCom->getCurMysteryItemCount(1), 1);
    EXPECT_EQ(Game.mysteryLogicCom->getCurMysteryItemCount(3), 1);
    EXPECT_EQ(added.take(), 1u);
    EXPECT_EQ(taken.take(), 1u);
    EXPECT_EQ(instance()->getSoldierNum().first, 40);
    EXPECT_EQ(instance()->getLeftCount(), 0);
    EXPECT_TRUE(instance()->isRuning()) << "no step left is no failure yet";

    arrange([&] { me().push(cmd::MysteryGearOpen, {.logic_id = 90132, .res = 1}); });
    EXPECT_EQ(instance()->getInstructExcResult(90132), 1);
    arrange([&] { me().push(cmd::MysteryKillMonster, {.logic_id = 80248, .star = 2}); });
    EXPECT_EQ(instance()->getKillMonsterStar(80248), 2);
    arrange([&] { me().push(cmd::MysteryKillMonster, {.code = ResultCode::Failed}); });
    EXPECT_EQ(instance()->getState(), MS_INSTANCE_STATE::eStop) << "a refused kill stops the instance";
    instance()->resume();

    arrange([&] { me().push(cmd::MysteryLeftCount, {.left_count = -1}); });
    EXPECT_TRUE(instance()->isPausing()) << "steps below 0 end the run";
    instance()->resume();
    arrange([&] { me().push(cmd::MysterySoldierNum, {.soldier_num = 0}); });
    EXPECT_TRUE(instance()->isPausing()) << "so do soldiers at 0 where they cost";
}

TEST_F(MysteryLogic, AFigureArrivingPassesItsLastNodeAndLaunchesWhatLiesNear) {
    MysteryInstance* running = enter();
    ASSERT_TRUE(running);
    // The state's own figure is the owner.
    const Ref<mysteryPlayer> figure = running->getOwner();
    ASSERT_TRUE(figure);
    EXPECT_EQ(running->getEntityByLogicId(me().uid()), figure.get());
    EXPECT_EQ(running->getEntityExtData(me().uid()), nullptr) << "only other entities are remembered";
    EXPECT_THROW(running->setOwner(*figure), std::exception);

    // The scene-ready sequence has brought it to the entry, which launched the monster's process two nodes on.
    Overheard<int> passes(GlobalEvent::MYSTERY_PASS_POS);
    EXPECT_EQ(figure->getCurPosId(), kEntry);
    EXPECT_EQ(running->getPosNodeState(kEntry), MS_POS_NODE_STATE::eWalk);
    EXPECT_TRUE(running->isLogicNodeAlreadyRun(80013));
    running->onEntityMoveToNode(*figure, kNext);
    player.wait(0.5);
    EXPECT_EQ(figure->getLastPosId(), kEntry);
    EXPECT_EQ(running->getPosNodeState(kEntry), MS_POS_NODE_STATE::ePass);
    EXPECT_EQ(running->getPosNodeState(kNext), MS_POS_NODE_STATE::eWalk);
    EXPECT_EQ(server.received(cmd::MysteryAddPassedNode.id), std::vector<Value>{Value::list({kEntry})});
    EXPECT_EQ(progress().run.passed_pos, std::vector<int>{kEntry});
    EXPECT_EQ(passes.take(), 1u);

    running->removeEntityByLogicId(me().uid());
    EXPECT_EQ(running->getEntityByLogicId(me().uid()), nullptr);
}

TEST_F(MysteryLogic, TheServerJudgesEveryStepAndTake) {
    ASSERT_TRUE(enter());
    const int steps = progress().run.left_count;
    Game.mysteryLogicCom->reqPlayerMove({kNext});
    player.wait(0.5);
    EXPECT_EQ(progress().run.players.at(0).pos, kNext);
    EXPECT_EQ(progress().run.left_count, steps - 1);
    EXPECT_EQ(instance()->getLeftCount(), steps - 1) << "the server pushes the steps left";
    EXPECT_EQ(Game.mysteryLogicCom->getRefreshCount(), 0);

    // A path that skips a link is refused, and the refusal rebuilds the instance.
    Game.mysteryLogicCom->reqPlayerMove({80005});
    player.wait(0.5);
    EXPECT_EQ(progress().run.players.at(0).pos, kNext);
    EXPECT_EQ(Game.mysteryLogicCom->getRefreshCount(), 1);
}

}  // namespace

/// The figure, a monster and an award of dungeon 7 on a stage of the test, the server judging each over the wire.
class MysteryEntities : public MysteryLogic {
protected:
    static constexpr int64_t kMonster = 80248, kAward = 80251;
    static constexpr int kMonsterNode = 80003;

    template <class T>
    T& place(const Ref<mysteryEntity>& entity, int x, int y, int block = 0) {
        stage().addChild(entity);
        instance()->addEntity(entity, x, y, block);
        return static_cast<T&>(*entity);
    }
    /// An entity that the dungeon's script placed, put on the stage so that its actions run.
    template <class T>
    T& onStage(int64_t logicId) {
        player.waitUntil([&] { return instance()->getEntityByLogicId(logicId) != nullptr; }, 2);
        mysteryEntity* entity = instance()->getEntityByLogicId(logicId);
        if (!entity->getParent()) stage().addChild(Ref<Node>(entity));
        return static_cast<T&>(*entity);
    }
    /// The figure that entering placed on the entry node.
    mysteryPlayer& placeFigure() {
        if (!instance()->getOwner()) throw std::runtime_error("entering placed no figure of the player");
        return onStage<mysteryPlayer>(instance()->getOwner()->getLogicId());
    }
    /// The monster that the figure's arrival beside it calls: the server learns of it, and it blocks its node.
    mysteryMonster& placeMonster() { return onStage<mysteryMonster>(kMonster); }
};

TEST_F(MysteryEntities, AWalkAThreeStarKillAndAnAwardPassThroughTheServer) {
    progress().kill_stars[kDungeon][kMonster] = 3;
    ASSERT_TRUE(enter());
    ASSERT_EQ(progress().run.killed_monster.size(), 1u) << "the stars of earlier runs come with the state";
    EXPECT_EQ(progress().run.killed_monster.at(0).star, 3);
    EXPECT_EQ(instance()->getKillMonsterStar(kMonster), 3) << "the instance loads them";
    mysteryPlayer& figure = placeFigure();

    // A walk goes only once the server has accepted it.
    EXPECT_FALSE(figure.moveToNode2(kEntry)) << "it stands there";
    Overheard<int> roads(GlobalEvent::MYSTERY_MOVE_TO);
    ASSERT_TRUE(figure.moveToNode2(kNext));
    EXPECT_FALSE(figure.isRunning());
    player.wait(0.2);
    EXPECT_TRUE(figure.isRunning());
    EXPECT_FALSE(figure.moveToNode2(80009)) << "no walk while walking";
    player.wait(2);
    EXPECT_EQ(figure.getCurPosId(), kNext);
    EXPECT_EQ(figure.getLastPosId(), kEntry);
    const MysteryPoint arrived = instance()->getConfig().getNodePos(kNext).value();
    EXPECT_EQ(figure.getPosition(), Vec2(arrived.x, arrived.y)) << "it stands on the node";
    EXPECT_EQ(progress().run.players.at(0).pos, kNext);
    EXPECT_EQ(roads.take(), 1u);

    // Beside the monster, a three-star record kills it with one 32202 and no fight.
    mysteryMonster& monster = placeMonster();
    EXPECT_FALSE(instance()->checkCanMoveToNode(kNext, kMonsterNode)) << "the monster blocks its node";
    monster.onClickPanel();
    monster.onClickPanel();
    player.wait(0.2);
    EXPECT_EQ(sent(cmd::MysteryKillMonster.id), 1u);
    EXPECT_TRUE(monster.isBeginAck());
    player.wait(1.0);
    EXPECT_TRUE(instance()->getEntityByLogicId(kMonster)) << "the effects, then the death, 0.8 s apart";
    player.wait(2.5);
    EXPECT_EQ(instance()->getEntityByLogicId(kMonster), nullptr);
    EXPECT_EQ(instance()->getEntityExtData(kMonster)->dis_miss, 2);
    EXPECT_EQ(figure.getCurPosId(), kMonsterNode) << "the figure takes the freed node, with the server's consent";
    EXPECT_EQ(progress().run.players.at(0).pos, kMonsterNode);

    // A normal award picked up goes, and the instance keeps it as taken.
    // The monster's death calls the award.
    auto& award = onStage<mysteryAward>(kAward);
    player.wait(2);
    ASSERT_EQ(award.getCurActionType(), MS_ENTITY_ACT_TYPE::eIdle);
    const Ref<mysteryEntity> held(&award);
    award.onClickPanel();
    player.wait(2);
    EXPECT_EQ(progress().run.got_award, std::vector<int64_t>{kAward});
    EXPECT_FALSE(held->isAlive());
    EXPECT_EQ(instance()->getEntityByLogicId(kAward), nullptr);
    EXPECT_TRUE(instance()->isAwardGeted(kAward));
}

TEST_F(MysteryEntities, AFoughtKillEarnsStarsAndADeadMonsterIsNotKilledTwice) {
    ASSERT_TRUE(enter());
    mysteryPlayer& figure = placeFigure();
    figure.moveToNode2(kNext);
    player.wait(2.5);
    mysteryMonster& monster = placeMonster();

    // The server fights the section's enemies with the attendant line-up.
    Game.mysteryLogicCom->reqMysteryKillMonster(kMonster);
    player.wait(0.5);
    ASSERT_EQ(progress().run.killed_monster.size(), 1u);
    const int stars = progress().run.killed_monster.at(0).star;
    EXPECT_GT(stars, 0) << "the mid-game line-up beats the first chapter's enemies";
    EXPECT_EQ(progress().kill_stars[kDungeon][kMonster], stars);
    EXPECT_EQ(instance()->getKillMonsterStar(kMonster), stars) << "the kept push handler records it";
    Game.mysteryLogicCom->reqMysteryKillMonster(kMonster);
    player.wait(0.5);
    EXPECT_EQ(progress().run.killed_monster.size(), 1u) << "a dead monster is not killed twice";
    // The refusal rebuilds the dungeon, so the monster placed above belongs to the instance it replaced.
    (void)monster;
}

TEST_F(MysteryEntities, ALostFightArmsTheMonsterAgain) {
    ASSERT_TRUE(enter());
    mysteryPlayer& figure = placeFigure();
    figure.moveToNode2(kNext);
    player.wait(2.5);
    mysteryMonster& monster = placeMonster();

    // Back from a lost fight the monster stands and can be challenged again.
    instance()->resume();
    instance()->addKilledMonster({.logic_id = kMonster, .star = 0});
    monster.onFightAnswered();
    EXPECT_TRUE(monster.isAlive());
    EXPECT_FALSE(monster.isBeginAck());
}

TEST_F(MysteryEntities, OnlyTheOwnFigureTellsTheHudOfItsStates) {
    ASSERT_TRUE(enter());
    mysteryPlayer& own = placeFigure();
    auto& other = place<mysteryPlayer>(
        mysteryEntityFactory::getDupEntity(MS_ENTITY_TYPE::ePlayer, me().uid() + 1, {Value::map({{"nGender", 2}})}),
        300, 700);
    Overheard<int> added(GlobalEvent::MYSTERY_ADD_STATE_EFFECT);
    Overheard<int> ended(GlobalEvent::MYSTERY_DEL_STATE_EFFECT);
    other.updateCurState(1, 3);
    EXPECT_EQ(added.take(), 0u);
    own.updateCurState(1, 3);
    own.updateCurState(1, 2);
    EXPECT_EQ(added.take(), 1u) << "the steps alone announce nothing";
    own.updateCurState(0, 0);
    EXPECT_EQ(ended.take(), 1u);
    EXPECT_EQ(added.take(), 0u);
}
