/*
 * Drives the client's home model through pushed records and through requests answered by an
 * in-process server, then checks what the model reports against the config tables and the server's
 * own state. The model tests push hand-written records, so their results follow from the numbers
 * in the test; the server tests send a request, wait for the reply and pushes to land, and read
 * both ends. Time moves by passTime, which the accrual, recovery, queue and protection checks
 * depend on. A value needed as a baseline is read before the request or push that changes it,
 * because the model then holds just the new one.
 */
#include <climits>
#include <gmock/gmock.h>

#include "Game.h"
#include "config/HomeViewConfig.h"
#include "config/SlgBuildLvConfig.h"
#include "config/SlgTechLvConfig.h"
#include "config/StringTable.h"
#include "config/VipConfig.h"
#include "data/GameSystemCom.h"
#include "lib/TimeEx.h"
#include "protocol/home.h"
#include "server/Server.h"
#include "server/features/game_system.h"
#include "server/features/home.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "ui/common/UIManager.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mainhall/HomeView.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"

namespace {

using enum E_BUILDING_OPT;

// Fixture for reading the model after chosen pushes. Tests start from the seeded demo base (cave
// at level 8, smithy 21 running, desk 81 waiting) unless holdOnly replaces its buildings.
class HomeModel : public Journey {
protected:
    CCBuildingCom& home() { return *Game.ccBuildingCom; }
    template <class Reply>
    void push(const Command<Reply>& command, const std::type_identity_t<Reply>& record) {
        arrange([&] { me().push(command, record); });
    }
    int64_t now() const { return int64_t(TimeUtil.getCurTimeStamp()); }
    /// Only these buildings, as a fresh model would hold them after a building push.
    void holdOnly(const std::vector<HomeBuilding>& buildings) {
        // Clearing comes before the push so that ids absent from the list have no record at all,
        // which the tests of gaps and missing types depend on.
        home().clear();
        push(cmd::HomeBuildings, {.building = buildings});
    }
    /// The spring's base rate per hour at a level.
    static int64_t springRate(int level) {
        // This is the table's figure before gains; callers multiply it by
        // getBuildingOutputSpeed(1) to get what a spring really makes in an hour.
        return SlgBuildLvConfig.at(SlgBuildLvRow::idOf(E_BUILDING_TYPE::SPRING, level))
            .limitValue(E_BUILDING_LIMIT_TYPE::OUTPUT);
    }
};

TEST_F(HomeModel, TheTablesHoldEveryBuildingLevelTechAndTier) {
    EXPECT_EQ(SlgBuildOpenConfig.getIds().size(), 29u);
    EXPECT_EQ(SlgBuildOpenConfig.at(21).name, "盘古铁");
    // Row ids are type * 100 + level, so 830 is level 30 of type 8. With 131 missing just below,
    // level 30 is the top for type 1.
    for (int type = 1; type <= 8; ++type) EXPECT_TRUE(SlgBuildLvConfig.find(type * 100 + 30)) << type;
    EXPECT_FALSE(SlgBuildLvConfig.find(131));
    const SlgBuildLvRow& cave2 = SlgBuildLvConfig.at(102);
    EXPECT_EQ(cave2.need_time, 600);
    EXPECT_EQ(cave2.limitsOf(E_BUILDING_LIMIT_TYPE::BUILDING_UNLOCK).size(), 5u);
    EXPECT_EQ(cave2.limitValue(E_BUILDING_LIMIT_TYPE::SOLDIER), 3500);
    EXPECT_EQ(cave2.map_imgName, "slg_actor101");
    EXPECT_EQ(SlgTechLvConfig.at(105).up_need_tech.size(), 2u);
    EXPECT_EQ(SlgTechTreeTechTypeList->at(0).size(), 46u);
    EXPECT_EQ(SlgTechTreeTechTypeList->at(1).size(), 35u);
    EXPECT_EQ(HomeViewConfig.at(toInt(E_BUILDING::GUSHU)).sub_buildings, (std::vector<int>{51, 52, 53, 54, 55, 56}));
    EXPECT_EQ(HomeViewConfig.at(toInt(E_BUILDING::JULINGTAI)).widget, "cangBaoGePanel");
    // The second spring opens with the cave's third level.
    EXPECT_THAT(SlgBuildOpenLvOpenIdList->at(3), testing::Contains(42));
}

TEST_F(HomeModel, TheFullRequestFillsEveryBuildingTheQueuesAndTheBase) {
    // Locked plots have records too: 44 is not unlocked, yet the count equals the 29 ids of the
    // opening table.
    EXPECT_EQ(home().getBuildings().size(), 29u);
    EXPECT_EQ(home().getBuildingData(11).lv, 8);
    EXPECT_FALSE(home().isUnlocked(44));
    EXPECT_EQ(home().getBuildingState(21), E_BUILDING_STATE::PROCESSING);
    EXPECT_EQ(home().getBuildingState(81), E_BUILDING_STATE::WAITING);
    EXPECT_EQ(home().getBuildingWatingIndex(81), 1);
    EXPECT_EQ(home().getBuildingState(11), E_BUILDING_STATE::IDLE);
    EXPECT_EQ(home().getTechState(3), E_BUILDING_STATE::PROCESSING);
    EXPECT_EQ(home().getTechData(12).lv, 2);
    EXPECT_EQ(home().getSoldierNum(), 4000);
    EXPECT_GT(home().getSafeLeftTime(), 0);
    EXPECT_EQ(home().getResourceNum(1), 128'400);
    // The cave's next level takes its row's time at the world's build speed.
    EXPECT_EQ(home().getBuildingData(11).needTime,
              int64_t(std::ceil(double(SlgBuildLvConfig.at(108).need_time) * Game.slgCom->getParams().build_speed)));
}

TEST_F(HomeModel, TheRepresentativeBuildingStopsAtTheFirstGapAndTiesGoLow) {
    holdOnly({{41, 3}, {42, 5}, {43, 5}, {45, 9}});
    // Ids are read upward from 41 and end at the missing 44, so the level 9 of 45 does not count.
    // Among 41 to 43 the highest level is 5, held by both 42 and 43, and the lower id wins.
    EXPECT_EQ(home().getFirstBuildingId(E_BUILDING_TYPE::SPRING), 42);
    // A type without records reads as level 1.
    EXPECT_EQ(home().getFirstBuildingId(E_BUILDING_TYPE::TREE), 51);
    EXPECT_TRUE(home().checkBuildingLv(E_BUILDING_TYPE::TREE, 1));
    EXPECT_FALSE(home().checkBuildingLv(E_BUILDING_TYPE::TREE, 2));
    EXPECT_EQ(home().getBuildingData(51).lv, 1);
    EXPECT_FALSE(home().getBuildingData(51).isUnlocked);
    EXPECT_EQ(home().findBuildingData(51), nullptr);
}

TEST_F(HomeModel, OutputAccruesAtHalfRateInRuinAndBeforeThisClientSawTheRuinEnd) {
    const double rate = double(springRate(2)) * home().getBuildingOutputSpeed(1);
    const int64_t cap = SlgBuildLvConfig.at(402).limitValue(E_BUILDING_LIMIT_TYPE::MAX_NUM);
    // The last two fields are the output already stored and the time it has been counted from. 41
    // has run three hours, 42 has no start time and so makes nothing while keeping its capacity,
    // and 43 at level 0 has neither output nor capacity.
    holdOnly({{41, 2, 0, now() - 3 * 3600}, {42, 2, 0, 0}, {43, 0, 0, now()}});
    EXPECT_EQ(home().getBuildingOutput(41),
              (std::pair<int64_t, int64_t>{int64_t(std::min(rate * 3, double(cap))), cap}));
    EXPECT_EQ(home().getBuildingOutput(42), (std::pair<int64_t, int64_t>{0, cap}));
    EXPECT_EQ(home().getBuildingOutput(43), (std::pair<int64_t, int64_t>{0, 0}));

    // 700 of 1000 lost is a ruin at 30 percent; a point comes back each full minute.
    push(cmd::HomeProsperity, {.reduce_prosperity = 700, .ttl_prosperity = 1000, .last_recover_time = now()});
    // At 300 of 1000 the base is still a ruin, so the 30 percent mark itself belongs to the ruin;
    // 302 of 1000, after two recovered minutes, is above it.
    EXPECT_TRUE(home().isBuildingRuins());
    // Asked about the spring itself the answer is no, although its output is halved below: the
    // halving follows the state of the whole base and not that of the single building.
    EXPECT_FALSE(home().isBuildingRuins(41));
    // The three hours lie before the push that reported the ruin, yet they are halved whole,
    // because the model counts the span up to the ruin's end at one rate: rate * 3 becomes rate *
    // 3 / 2.
    EXPECT_EQ(home().getBuildingOutput(41).first, int64_t(rate * 3 / 2));

    passTime(125);
    EXPECT_EQ(home().getCurProsperity(), 302);
    EXPECT_FALSE(home().isBuildingRuins());
    // Three hours and two minutes before the client saw the ruin end count half, what follows in full.
    const double halfSpan = rate * (3 * 3600 + 125) / 2 / 3600;
    // The tolerance is one minute of output, which absorbs the difference between the moment the
    // ruin ends and the moment the client notices it.
    EXPECT_NEAR(double(home().getBuildingOutput(41).first), halfSpan, rate / 60);
    // (Within the ten minutes before the seeded study and upgrades finish, whose pushes would start the span anew.)
    passTime(600);
    // Ten more minutes at the full rate add rate * 600 / 3600, which is rate / 6, on top of the
    // halved span, with the capacity still as the ceiling.
    EXPECT_NEAR(double(home().getBuildingOutput(41).first), std::min(halfSpan + rate / 6, double(cap)), rate / 60);
}

TEST_F(HomeModel, TheOutputOfAKindAddsItsProducersAtTheBottomOfTheirType) {
    holdOnly({{41, 2, INT64_MIN, now()}, {42, 2, INT64_MIN, now()}});
    wait(1.5);
    // Two stores at INT64_MIN cannot be added without overflow, so the sum has to stop at the
    // bottom of the type instead of wrapping round to a large positive number.
    EXPECT_EQ(home().getBuildingTypeOutput(E_BUILDING_TYPE::SPRING).first, INT64_MIN);
}

TEST_F(HomeModel, TheFatigueStaysInRangeWhateverFreshnessTheServerCounts) {
    const auto freshness = [](int64_t value) {
        // The attribute goes straight into the player data without passing the server, so values
        // that no real account would reach can be tried.
        Game.playerDB->onProtocol(s2c_update_player_attr{
            {{.type = E_ROLE_ATTR_TYPE::RECOVER, .subtype = toInt(E_ROLE_RECOVER_ATTR::FATIGUE), .value = value}}});
        return CCBuildingCom::getFatigue();
    };
    const int64_t cap = CCBuildingCom::getMaxFatigue();
    EXPECT_EQ(freshness(30), cap - 30);
    // Fatigue is the cap less the freshness. Taking INT64_MIN away from the cap would pass the top
    // of the type, so it stops at INT64_MAX; the opposite end still fits and comes out as a plain
    // negative number, not raised to zero.
    EXPECT_EQ(freshness(INT64_MIN), INT64_MAX);
    EXPECT_EQ(freshness(INT64_MAX), cap - INT64_MAX);
}

TEST_F(HomeModel, ProsperityRecoversAPointPerFullMinuteAndCountsDownToFull) {
    push(cmd::HomeProsperity, {.reduce_prosperity = 5, .ttl_prosperity = 1000, .last_recover_time = now() - 125});
    // 125 seconds hold two full minutes, so two of the five lost points are back: 1000 - 5 + 2 =
    // 997.
    EXPECT_EQ(home().getCurProsperity(), 997);
    // The three points still missing count 60 seconds each, giving 180. The five seconds already
    // run of the current minute are not taken off, and the tolerance of 1 would not let 175 pass.
    EXPECT_NEAR(double(home().getProsperityNextRecoverFullTime()), 180, 1);
    push(cmd::HomeProsperity, {.reduce_prosperity = 0, .ttl_prosperity = 1000, .last_recover_time = now()});
    EXPECT_FALSE(home().isBuildingRuins());

    // Counts at the ends of their type leave the prosperity and the time it is full again within it.
    push(cmd::HomeProsperity,
         {.reduce_prosperity = INT64_MAX, .ttl_prosperity = INT64_MAX, .last_recover_time = now()});
    EXPECT_EQ(home().getCurProsperity(), 0);
    // The moment of being full is held at INT64_MAX, and the time left is that moment less the
    // present, so neither the 60 seconds per point nor the addition to the clock may overflow.
    EXPECT_EQ(home().getProsperityNextRecoverFullTime(), INT64_MAX - int64_t(now()));
    push(cmd::HomeProsperity, {.reduce_prosperity = -1, .ttl_prosperity = INT64_MAX, .last_recover_time = -1});
    // A negative loss would lift the current figure one above the total, past the top of the type;
    // it stays at the total instead.
    EXPECT_EQ(home().getCurProsperity(), INT64_MAX);
}

/// The fly queue as each resource push leaves it, before the HUD plays and resets it.
class FlyQueueSeen : public Owner {
public:
    FlyQueueSeen() {
        eventDispatcher().addListener(GlobalEvent::ON_RESOURCES_UPDATE,
                                      {this, [this](const Event&) {
                                           // The queue is copied before it is reset, so one entry
                                           // of seen holds the gains of one push. With the copy
                                           // and reset swapped the entries would be zeros, and
                                           // without the reset gains would pile up over pushes.
                                           seen.push_back(Game.ccBuildingCom->getAnmResQueue());
                                           Game.ccBuildingCom->resetAnmResQueue();
                                       }});
    }
    std::vector<std::array<int64_t, 4>> seen;
};

TEST_F(HomeModel, AResourcePushAddsOnlyGainsToTheFlyQueue) {
    FlyQueueSeen queue;
    push(cmd::HomeResources, {{{1, 128'460}}});
    push(cmd::HomeResources, {{{1, 128'000}, {2, 176'300}}});
    // Slot n holds resource n + 1. The first push lifts resource 1 from 128'400 to 128'460, a gain
    // of 60. The second lowers it by 460, which leaves 0 in its slot and not a negative number,
    // while resource 2 gains 100.
    EXPECT_THAT(queue.seen,
                testing::ElementsAre(std::array<int64_t, 4>{60, 0, 0, 0}, std::array<int64_t, 4>{0, 100, 0, 0}));
    EXPECT_EQ(home().getResourceNum(1), 128'000);
}

TEST_F(HomeModel, SoldierPowerFollowsTheLevelHeldAndRoundsUp) {
    // One soldier is worth 2.6 at level 0 and 2.88 at level 1.
    push(cmd::HomeSoldiers, {.soldier_num = 500, .soldier_lv = 0});
    // The argument is a number of soldiers and the level comes from the last push: 3 * 2.6 = 7.8
    // rounds up to 8, and further down 10 * 2.88 = 28.8 rounds up to 29. The 500 soldiers held
    // play no part.
    EXPECT_EQ(home().calcSoldierPower(3), 8);
    EXPECT_EQ(home().calcSoldierPower(0), 0);
    push(cmd::HomeSoldiers, {.soldier_num = 500, .soldier_lv = 1});
    EXPECT_EQ(home().calcSoldierPower(10), 29);
    push(cmd::HomeSoldiers, {.soldier_num = 500, .soldier_lv = 999});
    // A level as far out as 999 gives a power of 0 instead of failing, so callers must be ready
    // for a zero with soldiers at hand.
    EXPECT_EQ(home().calcSoldierPower(10), 0);
}

TEST_F(HomeModel, TheCanBeRobbedAmountIsNeverNegativeNorAboveTheCapacity) {
    const int64_t capacity = home().getResCapacity(1);
    // Twice the capacity tests the upper bound and an empty store the lower one in a single push.
    push(cmd::HomeResources, {{{1, capacity * 2}, {2, 0}}});
    const AttrList& rob = home().getCanBeRobRes();
    ASSERT_GE(rob.size(), 2u);
    const int64_t kept = home().getBuildingLimitNumByIdAndType(31, E_BUILDING_LIMIT_TYPE::PROTECT_NUM, 1);
    // The stock is first cut to the capacity and then reduced by what building 31 protects. For
    // the empty resource 2 the same subtraction could go below zero, hence the floor at 0.
    EXPECT_EQ(rob[0].num, std::max<int64_t>(capacity - kept, 0));
    EXPECT_EQ(rob[1].num, 0);
}

TEST_F(HomeModel, TheLeftTimeQueryAsksForTheQueueAgainOnceAWaitingItemIsDue) {
    // Without the home scene, whose bubbles ask the same once a second.
    Game.uiManager->getLayer<HomeView>()->destroy();
    wait(0.1);
    const size_t asked = server.received(cmd::HomeBuildings).size();
    home().getBuildingUpgradeLeftTime(31);
    // Building 31 is not in the queue, so asking about it sends nothing; the count taken above
    // stays the baseline for the rest of the test.
    EXPECT_EQ(server.received(cmd::HomeBuildings).size(), asked);

    // A copy in which the running item has ended before the waiting one: the first query asks once.
    push(cmd::HomeBuildings, {.upgrade_queue = {{21, now() - 1, 1800}, {81, 0, 3000}}});
    const auto [left, total] = home().getBuildingUpgradeLeftTime(21);
    EXPECT_LT(left, 0);
    EXPECT_EQ(total, 1800);
    // This second query runs before the reply to the first has arrived, so the single new request
    // counted below also shows that a pending one is not repeated.
    home().getBuildingUpgradeLeftTime(81);
    wait(0.2);
    EXPECT_EQ(server.received(cmd::HomeBuildings).size(), asked + 1);
    // The server's queue came back: its items run ahead of the waiting one, so nothing more is asked.
    EXPECT_EQ(home().getBuildingQueue().size(), 3u);
    home().getBuildingUpgradeLeftTime(81);
    wait(0.2);
    EXPECT_EQ(server.received(cmd::HomeBuildings).size(), asked + 1);
    // An id that is not queued gives zeros for both, unlike a finished item, whose time left is
    // negative and whose total remains.
    EXPECT_EQ(home().getBuildingUpgradeLeftTime(99), (std::pair<int64_t, int64_t>{0, 0}));
}

TEST_F(HomeModel, NeedTimeFollowsTheWorldsBuildSpeed) {
    const int64_t before = home().getBuildingData(41).needTime;
    grant({{E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::DONGFU), 2}});
    wait(0.2);
    const double speed = Game.slgCom->getParams().build_speed;
    // The time comes from the row of the level held, here 6, not from the next one. Taking off
    // 1e-9 before rounding up keeps a floating-point error from adding a second: 600.0000000000001
    // must stay 600 and not become 601. The speed is a factor on the time, so a smaller value
    // builds faster.
    EXPECT_EQ(home().getBuildingData(41).needTime,
              int64_t(std::ceil(double(SlgBuildLvConfig.at(406).need_time) * speed - 1e-9)));
    EXPECT_LT(home().getBuildingData(41).needTime, before);
}

TEST_F(HomeModel, AProtectionKnownOnlyFromTheFullRequestIsAnnouncedWhenItEnds) {
    Overheard<> finished(GlobalEvent::ON_SAFE_TIME_FINISH);
    // Two seconds beyond the end give the announcement time to be raised. The second, empty take
    // shows that it comes once and is not repeated while the protection stays over.
    passTime(double(home().getSafeLeftTime()) + 2);
    EXPECT_EQ(finished.take(), 1u);
    passTime(5);
    EXPECT_EQ(finished.take(), 0u);
}

TEST_F(HomeModel, PricesOfTimeResourcesAndSpeedUpItems) {
    // A diamond buys each started minute: 125 seconds are two full minutes and a third begun, so
    // 3.
    EXPECT_EQ(CCBuildingCom::getUpgradeSpeedUpNSecCost(125), 3);
    EXPECT_EQ(CCBuildingCom::getUpgradeSpeedUpNSecCost(0), 0);
    // 500 spring a diamond, each triple rounded up on its own.
    EXPECT_EQ(home().getUpgradeResDiamondCost({{E_BUILDING_SOURCE::SPRING, 501}, {E_BUILDING_SOURCE::SPRING, 1}}), 3);
    // Rounding up by adding 499 before the division would overflow here, so the remainder has to
    // be handled apart from the quotient.
    EXPECT_EQ(home().getUpgradeResDiamondCost({{E_BUILDING_SOURCE::SPRING, INT64_MAX}}), INT64_MAX / 500 + 1)
        << "a shortage at the top of its type is still rounded up";

    // Tech 3 runs 900 s of 1500, the last 5 minutes free at VIP 1; the one-key cost takes the held 5-minute item
    // first, then an hour item.
    arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, 1}); });
    setHolding(AttrTriple::item(10216, 1));
    setHolding(AttrTriple::item(10217, 3));
    wait(0.2);
    ASSERT_EQ(home().getFreeTime(2), 300);
    const int64_t needed = home().getTechUpgradeLeftTime(3).first - home().getFreeTime(2);
    // More than 300 seconds must remain after the free part; otherwise the single 5-minute item
    // would do and the hour item would not appear in the expected list.
    ASSERT_GT(needed, 300);
    EXPECT_EQ(home().getBuildingFinishSpeedUpCost(2, 3, 3),
              (AttrList{AttrTriple::item(10216, 1), AttrTriple::item(10217, 1)}));
    // The remaining time would take two 5-minute items and five are offered, but the answer stops
    // at the one actually held.
    EXPECT_EQ(home().getBuildingFinishSpeedUpCost(2, 3, 2, AttrTriple::item(10216, 5)),
              AttrList{AttrTriple::item(10216, 1)});
    setHolding(AttrTriple::item(10216, 0));
    setHolding(AttrTriple::item(10217, 0));
    wait(0.2);
    // With nothing held the list still names one item, so a non-empty result does not mean that
    // the player can pay it.
    EXPECT_EQ(home().getBuildingFinishSpeedUpCost(2, 3, 3), AttrList{AttrTriple::item(10216, 1)});
    EXPECT_EQ(home().getBuildingFinishSpeedUpCost(2, 3, 1).front().num,
              CCBuildingCom::getUpgradeSpeedUpNSecCost(home().getTechUpgradeLeftTime(3).first - home().getFreeTime(2)));
}

TEST_F(HomeModel, UpgradeRulesStopAtTheTopLevelAndAtUnmetConditions) {
    holdOnly({{11, 30}, {41, 2}});
    EXPECT_FALSE(home().isCanUpgrade(11));
    EXPECT_TRUE(home().chechBuildingUpgradeCondition(41));
    holdOnly({{11, 1}, {41, 5}});
    // A spring at level 5 fails its condition beside a cave at level 1, while the level 2 spring
    // above passed beside a cave at level 30.
    EXPECT_FALSE(home().chechBuildingUpgradeCondition(41));
    EXPECT_FALSE(home().isTechUnlocked(1, 1));
}

class HomeServer : public HomeModel {};

TEST_F(HomeServer, AFinishPushesTheNewLevelBeforeItsReplySoTheRiseIsCelebrated) {
    // The listener is in place before time moves, so it would also hear the smithy's rise. The
    // single event expected later is the desk's: a finish the player asked for is celebrated, one
    // the server made on its own is not.
    Overheard<BuildingOptRecord> rose(GlobalEvent::ON_BUILDING_UPGRADE);
    passTime(1'300);
    // The server finished the smithy on its own and started the desk behind it.
    EXPECT_EQ(home().getBuildingData(21).lv, 7);
    EXPECT_EQ(home().getBuildingState(81), E_BUILDING_STATE::PROCESSING);

    const auto [left, total] = home().getBuildingUpgradeLeftTime(81);
    ASSERT_GT(left, 0);
    grant({{E_CURRENCY_ATTR::GOLD_AND_DIAMOND, 100'000}});
    // The price is worked out for two seconds more than the client counts, so the offer is not a
    // diamond short if the server sees slightly more time left.
    home().reqBuildingUpgrade(
        81, SPEED_UP, {{E_CURRENCY_ATTR::GOLD_AND_DIAMOND, CCBuildingCom::getUpgradeSpeedUpNSecCost(left + 2)}});
    wait(0.3);
    EXPECT_EQ(home().getBuildingData(81).lv, 8);
    ASSERT_EQ(rose.events.size(), 1u);
    EXPECT_EQ(rose.events[0].id, 81);
    EXPECT_EQ(home().getBuildingState(81), E_BUILDING_STATE::IDLE);
}

TEST_F(HomeServer, TheQueueRefusesBeyondItsRoomAndAnUnfinishedItemCannotBeFinished) {
    grant({{E_CURRENCY_ATTR::GOLD_AND_DIAMOND, 100'000}});
    // Cancelling a waiting item gives back its cost.
    const int64_t leaves = home().getResourceNum(2);
    home().reqBuildingUpgrade(81, CANCEL);
    wait(0.3);
    EXPECT_EQ(home().getBuildingState(81), E_BUILDING_STATE::IDLE);
    EXPECT_GT(home().getResourceNum(2), leaves);

    const size_t room = size_t(findPrvgeCount(Game.playerDB->getVip(), 8, 3) + 1);
    // The queue size is read from the model, so each order waits for its reply before the loop
    // looks again. The loop ends once the room, the privilege count plus one, is filled.
    for (const int id : {41, 51, 61, 71, 11, 91}) {
        if (home().getBuildingQueue().size() >= room) break;
        home().reqBuildingUpgrade(id, UPGRADE);
        wait(0.3);
    }
    // The refusal of 52 below proves something only when the queue is really full, so the test
    // stops here if the loop ran out of buildings first.
    ASSERT_EQ(home().getBuildingQueue().size(), room);
    home().reqBuildingUpgrade(52, UPGRADE);
    home().reqBuildingUpgrade(21, FINISH);
    wait(0.3);
    EXPECT_EQ(home().getBuildingQueue().size(), room);
    EXPECT_EQ(home().getBuildingState(52), E_BUILDING_STATE::IDLE);
    EXPECT_EQ(home().getBuildingData(21).lv, 6);
}

TEST_F(HomeServer, TheImmediateUpgradeChargesResourcesAndTime) {
    grant({{E_CURRENCY_ATTR::GOLD_AND_DIAMOND, 100'000}});
    // The quote is taken before the order, since afterwards the building is at level 5 and would
    // be priced for its next rise.
    const int64_t price = home().getBuildingUpgradeRightNowCost(42);
    const int64_t diamonds = holds({E_CURRENCY_ATTR::GOLD_AND_DIAMOND});
    home().reqBuildingUpgrade(42, UPGRADE_FINISH);
    wait(0.3);
    EXPECT_EQ(home().getBuildingData(42).lv, 5);
    EXPECT_EQ(diamonds - holds({E_CURRENCY_ATTR::GOLD_AND_DIAMOND}), price);
}

TEST_F(HomeServer, ACollectPushesTheResetOutputAndTheWholeTypeIsOneRequest) {
    Overheard<BuildingCollectRecord> collected(GlobalEvent::ON_BUILDING_COLLECT);
    const int64_t spring = home().getResourceNum(1);
    const int64_t accrued = home().getBuildingOutput(41).first + home().getBuildingOutput(42).first;
    ASSERT_GT(accrued, 0);
    home().reqCollect(41, true);
    wait(0.3);
    // A collect is sent as the type and the plot within it: 41 for the whole type becomes {4, 0},
    // and 43 alone, below, becomes {4, 3}. A 0 in the second place therefore means the whole type.
    EXPECT_EQ(server.received(cmd::HomeCollect).back(), Value(Value::list({4, 0})));
    EXPECT_NEAR(double(home().getResourceNum(1) - spring), double(accrued), double(springRate(6)) / 60);
    EXPECT_EQ(home().getBuildingData(41).res, 0);
    EXPECT_NEAR(double(home().getBuildingData(41).res_time), double(now()), 2);
    EXPECT_EQ(home().getBuildingTypeOutput(E_BUILDING_TYPE::SPRING).first, 0);
    ASSERT_EQ(collected.events.size(), 1u);
    EXPECT_TRUE(collected.events[0].isAll);

    home().reqCollect(43, false);
    wait(0.3);
    EXPECT_EQ(server.received(cmd::HomeCollect).back(), Value(Value::list({4, 3})));
}

TEST_F(HomeServer, JadeIsPaidAsFarAsItGoesAndTheBuildingOpensOnceThePriceIsMet) {
    setHolding({E_CURRENCY_ATTR::MYSTERY_JADE, 0});
    home().reqBuildingUpgrade(43, ACTIVE);
    wait(0.3);
    EXPECT_FALSE(home().isUnlocked(43));
    EXPECT_EQ(home().getJadeProgress(43), 0);
    setHolding({E_CURRENCY_ATTR::MYSTERY_JADE, 5});
    Overheard<BuildingOptRecord> operated(GlobalEvent::ON_BUILDING_UPGRADE_OPT);
    home().reqBuildingUpgrade(43, ACTIVE);
    // The reply comes first and the function opens half a second later, so a wait of 0.3 as
    // elsewhere would be too short for the check of the function.
    wait(0.8);
    EXPECT_TRUE(home().isUnlocked(43));
    // The price is one jade, so four of the five remain.
    EXPECT_EQ(holds({E_CURRENCY_ATTR::MYSTERY_JADE}), 4);
    // Activating a plot raises no upgrade-operation event, although it goes through the same
    // request as the upgrades.
    EXPECT_EQ(operated.take(), 0u);
    // The gate function opened with the building, half a second after the reply.
    EXPECT_TRUE(Game.gameSystemCom->isOpenBySystemId(home().getBuildingData(43).func_id));

    // An activation through the function service raises the plot as well.
    Game.gameSystemCom->reqBuildingOpen(home().getBuildingData(44).func_id);
    wait(0.8);
    EXPECT_TRUE(home().isUnlocked(44));
    EXPECT_TRUE(home().getBuildingData(43).res_time > 0);
}

TEST_F(HomeServer, SoldiersAreMadeForSpringAndTroopsTakeThemFromHome) {
    const int64_t spring = home().getResourceNum(1);
    home().reqMakeSoldier(100);
    wait(0.3);
    EXPECT_EQ(home().getSoldierNum(), 4100);
    EXPECT_THAT(toasts(), testing::Contains(testing::HasSubstr("符兵100名")));
    EXPECT_EQ(spring - home().getResourceNum(1),
              100 * CCBuildingCom::getMakeOneSoldierCost(home().getSoldierGrade())[0].num);
    // An order beyond what can be made is refused whole: the number stays 4100 instead of rising
    // to the possible maximum.
    home().reqMakeSoldier(1'000'000);
    wait(0.3);
    EXPECT_EQ(home().getSoldierNum(), 4100);

    // Taking 6000 from 4100 ends at 0, not at a negative number.
    arrange([&] { server::takeHomeSoldiers(me(), 6000); });
    EXPECT_EQ(home().getSoldierNum(), 0);
}

TEST_F(HomeServer, ProtectionAddsItsHoursAndItsEndIsAnnouncedAgain) {
    const int64_t end = home().getSafeTime();
    Overheard<> added(GlobalEvent::ON_ADD_SAFE_TIME);
    home().reqTurnSafe(2);
    wait(0.8);
    EXPECT_EQ(added.take(), 1u);
    // The two hours are added to the end already running, not to the present, so protection that
    // is left is not lost.
    EXPECT_EQ(home().getSafeTime(), end + 2 * 3600);
    home().reqTurnSafe(3);
    wait(0.3);
    EXPECT_EQ(home().getSafeTime(), end + 2 * 3600);
}

TEST_F(HomeServer, ARefusedOperationLeavesTheModelAndSendsNoNotice) {
    Overheard<BuildingOptRecord> operated(GlobalEvent::ON_BUILDING_UPGRADE_OPT);
    refuse(cmd::HomeBuildingOpt);
    home().reqBuildingUpgrade(11, UPGRADE);
    wait(0.3);
    EXPECT_EQ(operated.take(), 0u);
    EXPECT_EQ(home().getBuildingState(11), E_BUILDING_STATE::IDLE);
    EXPECT_EQ(home().getBuildingData(11).lv, 8);
}

/// The castle that stands for the home on the world map, as the server keeps it.
WorldCastleRecord castleOf(server::Server& server, server::Player& owner) {
    // The record is returned by value, so it shows the castle at the time of the call and has to
    // be fetched again after a change.
    const WorldCastleRecord* castle =
        findInBuckets(server::readObjects(server.world()).castles, server::readSide(owner).pos);
    return castle ? *castle : WorldCastleRecord{};
}

TEST_F(HomeServer, TheHomeAndItsCastleShowOneProsperityThatComesBackAPointAMinuteAndIsBoughtBackWhole) {
    const auto lost = [this] { return server::prosperityOf(me()).lost; };
    int64_t taken = 0;
    arrange([&] { taken = server::loseProsperity(me(), 600); });
    EXPECT_EQ(taken, 600);
    passTime(1);
    const int64_t total = home().getTotalProsperity();
    EXPECT_EQ(total, server::prosperityOf(me()).total);
    EXPECT_EQ(home().getCurProsperity(), total - lost());
    EXPECT_EQ(castleOf(server, me()).totle_prosperity, total);
    EXPECT_EQ(castleOf(server, me()).reduce_prosperity, lost());

    const int64_t before = lost();
    passTime(125);
    // Of the 125 seconds two minutes are full, so two points are back; client and server must
    // reach that figure from their own clocks.
    EXPECT_EQ(lost(), before - 2);
    EXPECT_EQ(home().getCurProsperity(), total - lost());
    // A point that comes back is told and not written: the map shows the home's figure.
    EXPECT_EQ(server::unitAt(server.world(), server::readSide(me()).pos).reduce_prosperity, lost());

    // The buy-back quotes what is missing now, restores it whole, and both show it at once.
    grant({{E_CURRENCY_ATTR::GOLD, 100}});
    const int64_t gold = holds({E_CURRENCY_ATTR::GOLD});
    home().checkBuyLingqi();
    wait(0.3);
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("slg_buy_prosperity2", 100, lost())));
    player.tapText("确定").wait(0.3);
    EXPECT_EQ(lost(), 0);
    EXPECT_EQ(home().getCurProsperity(), total);
    EXPECT_EQ(castleOf(server, me()).reduce_prosperity, 0);
    EXPECT_EQ(holds({E_CURRENCY_ATTR::GOLD}), gold - 100);
    // With nothing missing there is no quote to confirm, so a toast appears at once in place of
    // the dialog.
    home().checkBuyLingqi();
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("slg_buy_prosperity1")));
}

TEST_F(HomeServer, AWorldSavedWithACastleProsperityOfItsOwnLoadsWithTheHomes) {
    // As a world of an older server kept it: the castle's own full figure, a quarter of it lost.
    const int pos = server::readSide(me()).pos;
    WorldCastleRecord& kept = *server::changeInBuckets(server::objectsOf(server.world()).castles, pos);
    kept.totle_prosperity = 10'000;
    kept.reduce_prosperity = 2'500;
    const Value saved = server.world().save();
    server::Server reloaded({.world = &saved});
    // The second server gets a clock one second past the saved one before its first poll, so it
    // goes on from the saved moment.
    reloaded.world().setTime(server.world().now() + 1);
    reloaded.poll();
    const server::Prosperity prosperity = server::prosperityOf(reloaded.player());
    EXPECT_LT(prosperity.total, 10'000);
    EXPECT_EQ(castleOf(reloaded, reloaded.player()).totle_prosperity, prosperity.total);
    EXPECT_EQ(castleOf(reloaded, reloaded.player()).reduce_prosperity, prosperity.lost);
}

TEST_F(HomeServer, ANewcomersPrayerAddsItsAmountAnHourToEachResourceUntilItEnds) {
    EXPECT_EQ(home().getNewerPrayRes(1), 0);
    home().reqCollect(41, true);
    wait(0.3);
    // The springs at levels 6 and 4, which make this much an hour before their gains.
    const auto base = double(springRate(6) + springRate(4));
    const double usual = home().getBuildingOutputSpeed(1);
    const int64_t end = int64_t(server.world().now()) + 3'600;
    arrange([&] { server::grantNewcomerPrayer(me(), end); });
    EXPECT_EQ(home().getNewerPrayRes(1), 300);
    EXPECT_EQ(home().getNewerPrayRes(4), 15);
    const double praying = home().getBuildingOutputSpeed(1);
    // The gain is stored as a factor on the base rate and rounded up, so the share comes out at
    // 300 or a little over, but less than 301. The 1e-6 allows for floating-point error.
    EXPECT_GE(base * (praying - usual), 300 - 1e-6);
    EXPECT_LT(base * (praying - usual), 301);

    // What the server hands over is what the client counted, the prayer's share included.
    const int64_t spring = home().getResourceNum(1);
    passTime(1'800);
    const int64_t counted = home().getBuildingOutput(41).first + home().getBuildingOutput(42).first;
    EXPECT_NEAR(double(counted), base * praying / 2, double(springRate(6)) / 60);
    home().reqCollect(41, true);
    wait(0.3);
    const auto collectedAt = double(server.world().now());
    EXPECT_NEAR(double(home().getResourceNum(1) - spring), double(counted), double(springRate(6)) / 60);

    // Each login says what holds, so another account does not keep this one's prayer.
    relogin(server::World::kNoviceAccount);
    EXPECT_EQ(home().getNewerPrayRes(1), 0);
    relogin(server::World::kDemoAccount);
    EXPECT_EQ(home().getNewerPrayRes(1), 300);

    // At its end the rate falls back, and what was made until then keeps the prayer's share.
    passTime(double(end - int64_t(server.world().now())) + 2);
    EXPECT_EQ(home().getNewerPrayRes(1), 0);
    EXPECT_DOUBLE_EQ(home().getBuildingOutputSpeed(1), usual);
    const double untilTheEnd = double(springRate(6)) * praying * (double(end) - collectedAt) / 3600;
    EXPECT_NEAR(double(home().getBuildingOutput(41).first), untilTheEnd + double(springRate(6)) * usual * 2 / 3600, 5);
}

// The prayer's share is a part of what the active producers make together, so whatever moves a rate moves the others'
// too: each change keeps what the springs have made so far, and the client counts what a collect then hands over.
TEST_F(HomeServer, EveryChangeOfAProducersRateKeepsWhatTheProducersHaveMade) {
    const auto springs = [this] {
        int64_t made = 0;
        // Ids 41 to 46 are summed, so a plot opened by one change is counted from then on in the
        // later ones.
        for (int id = 41; id <= 46; ++id) made += home().getBuildingOutput(id).first;
        return made;
    };
    grant({{E_CURRENCY_ATTR::GOLD_AND_DIAMOND, 100'000}, {E_CURRENCY_ATTR::MYSTERY_JADE, 10}});
    arrange([&] { server::grantNewcomerPrayer(me(), int64_t(server.world().now()) + 30 * 86'400); });
    home().reqCollect(41, true);
    wait(0.3);
    // What both springs make in two seconds, by which the clocks of the two ends may stand apart.
    const double drift = double(springRate(6) + springRate(4)) / 1800 + 2;
    // The order matters. The ruin has to come before the buy-back, and the prayer's end stands
    // last because the earlier changes are meant to run while it holds. Eight rounds of three
    // hours make 24 hours, well inside its 30 days.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a plot opened with jade", [&] { home().reqBuildingUpgrade(43, ACTIVE); }},
        {"a plot opened by its function", [&] { arrange([&] { server::openFunction(me(), 613); }); }},
        {"a level granted", [&] { grant({{E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::SPRING), 1}}); }},
        {"an upgrade finished at once", [&] { home().reqBuildingUpgrade(42, UPGRADE_FINISH); }},
        {"a spring technology learnt", [&] { grant({{E_ROLE_ATTR_TYPE::SLG_TECH, 101, 1}}); }},
        {"the cave in ruin", [&] { arrange([&] { server::loseProsperity(me(), server::prosperityOf(me()).total); }); }},
        {"the cave bought back", [&] { arrange([&] { server::restoreProsperity(me()); }); }},
        {"the prayer's end", [&] { arrange([&] { server::grantNewcomerPrayer(me(), 0); }); }},
    };
    for (const auto& [change, make] : changes) {
        passTime(3 * 3'600);
        const int64_t made = springs();
        ASSERT_GT(made, 0) << change;
        make();
        wait(0.3);
        // The sum is compared just before and just after the change. If the new rate were applied
        // to the three hours already passed, the two would differ by far more than the drift.
        EXPECT_NEAR(double(springs()), double(made), drift) << change;
        // An empty store has room for all of it.
        setHolding(AttrTriple(E_BUILDING_SOURCE::SPRING).withNum(0));
        home().reqCollect(41, true);
        wait(0.3);
        EXPECT_NEAR(double(home().getResourceNum(1)), double(made), drift) << change;
    }
}

TEST_F(HomeServer, ANewRoleIsGrantedThePrayerForItsFirstWeek) {
    Bot newcomer(server, "newcomer1");
    ASSERT_FALSE(newcomer.pushes(cmd::HomeNewerPray).empty());
    const s2c_home_newer_pray prayer = newcomer.pushes(cmd::HomeNewerPray).back();
    ASSERT_EQ(prayer.info.size(), 4u);
    EXPECT_EQ(prayer.info.front().id, 1);
    EXPECT_EQ(prayer.info.front().value, 300);
    server.world().setTime(server.world().now() + 7 * server::World::kSecondsPerDay);
    server.poll();
    Bot later(server, "newcomer1");
    ASSERT_FALSE(later.pushes(cmd::HomeNewerPray).empty());
    // After the week the login still sends the push, but with an empty list, which is what tells a
    // client that no prayer holds.
    EXPECT_TRUE(later.pushes(cmd::HomeNewerPray).back().info.empty());
}

TEST_F(HomeServer, LogoutLeavesNothingOfTheBaseForTheNextAccount) {
    relogin(server::World::kNoviceAccount);
    EXPECT_EQ(home().getSoldierNum(), 0);
    EXPECT_TRUE(home().getBuildingQueue().empty());
    EXPECT_EQ(home().getBuildingData(11).lv, 1);
    EXPECT_EQ(home().getResourceNum(1), 3000);
}

}  // namespace

namespace {

TEST_F(HomeServer, TrainingSlotsOpenWithThePlatformsLevelAndComeWithTheFullRequest) {
    std::vector<TrainingSlot> slots;
    arrange([&] { slots = server::trainingSlotsOf(me()); });
    // A platform at level 5 opens the first three free slots; two attendants are in them.
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_NE(slots[0].att_tid, 0);
    EXPECT_EQ(slots[2].att_tid, 0);
    // A grant adds levels, so the platform goes from 5 to 8.
    grant({{E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::JULINGTAI), 3}});
    // The slots are a copy, so they have to be read again to show the one the new level opened.
    arrange([&] { slots = server::trainingSlotsOf(me()); });
    EXPECT_EQ(slots.size(), 4u);
    EXPECT_EQ(home().getBuildingJuLingTai().lv, 8);
}

}  // namespace

TEST_F(HomeServer, OutputAccruesAtHalfRateWhileTheCaveIsARuin) {
    home().reqCollect(41, true);
    wait(0.3);
    arrange([&] { server::loseProsperity(me(), home().getTotalProsperity()); });
    ASSERT_TRUE(home().isBuildingRuins());
    const int64_t spring = home().getResourceNum(1);
    passTime(300);
    const int64_t expected = home().getBuildingOutput(41).first + home().getBuildingOutput(42).first;
    const double fullRate = double(springRate(6) + springRate(4)) * home().getBuildingOutputSpeed(1) * 300 / 3600;
    home().reqCollect(41, true);
    wait(0.3);
    const auto collected = double(home().getResourceNum(1) - spring);
    // The two checks differ: this one compares the server's payout with the client's count, and
    // the next compares it with half the full rate, so both ends making the same mistake would
    // still show.
    EXPECT_NEAR(collected, double(expected), double(springRate(6)) / 60);
    EXPECT_NEAR(collected, fullRate / 2, double(springRate(6)) / 60);
}
