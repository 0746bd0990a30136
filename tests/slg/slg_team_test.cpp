/*
 * Checks how a troop's record turns into what the client shows of it: the countdown, the gathered
 * amount, the name and the target. Two builders set the shared clock, fill a record with a march
 * line or a gathering entry, and construct an SlgTeam from it, whose figures the tests then read.
 * The clock has to be set before the construction, because the figures are already counted when
 * the constructor returns. Later clock changes reach a troop through calcurTime.
 */
#include <cfloat>
#include <climits>

#include <gmock/gmock.h>

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "lib/TimeEx.h"
#include "support/GameTest.h"
#include "ui/deploy/DeployDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgTeam.h"

namespace {

using State = SLG_TEAM_STATE;

/// A precious mine of the shipped table, 32 400 an hour at its base.
constexpr int kPreciousMine = 3911;

class MarchQueue : public GameTest {
protected:
    // The target sits at tile 61049 for any state passed in, so a test varies just the state and
    // the times.
    static SlgTeam marching(State state, double start, double end, double now) {
        TimeUtil.setCurTimeStamp(now);
        SlgTeamInfo record{.id = 1, .state = state};
        record.line_state.push_back({.start_time = start, .end_time = end, .opp_info = {.pos = 61049}});
        return SlgTeam(record);
    }
    // The tile is given twice, in the entry and in its target. `mine` is the id by which the
    // mine's row is looked up, and `owns` is what the troop holds before this gathering adds to
    // it.
    static SlgTeam gathering(int mine, double start, double end, int64_t speed, int64_t owns, double now) {
        TimeUtil.setCurTimeStamp(now);
        SlgTeamInfo record{.id = 2, .state = State::Gatter};
        record.collect_state.push_back({.pos = 62050,
                                        .start_time = start,
                                        .end_time = end,
                                        .speed = speed,
                                        .owns = owns,
                                        .opp_info = {.opp_type = SLG_UNIT_TYPE::Mine, .id = mine, .pos = 62050}});
        return SlgTeam(record);
    }
};

TEST_F(MarchQueue, AMarchCountsDownInWholeSecondsAndStopsAtItsEnd) {
    // 44.6 seconds are left and show as 45. The passed time is 60 - 45 + 1 = 16, so the bar stands
    // at 16 of 60, about 26.7 percent.
    const SlgTeam early = marching(State::Atk, 1000, 1060, 1015.4);
    EXPECT_EQ(early.nTime, 45);
    EXPECT_EQ(early.nPassTime, 16);
    EXPECT_NEAR(early.fPassPerCent, 16.0 / 60 * 100, 1e-9);

    // 15 seconds after the end the countdown rests at 1, not at 0 or below, and the passed time
    // stops at the full 60.
    const SlgTeam late = marching(State::Back, 1000, 1060, 1075);
    EXPECT_EQ(late.nTime, 1);
    EXPECT_EQ(late.nPassTime, 60);
    EXPECT_EQ(late.fPassPerCent, 100);

    const SlgTeam home = marching(State::BackHome, 1000, 1060, 1030);
    EXPECT_EQ(home.nTime, 1);
    EXPECT_EQ(home.nPassTime, 0);
    EXPECT_EQ(home.fPassPerCent, 100) << "a state without a duration has reached its end";

    // Built at 1030, the troop counts 31: a whole number of seconds left still gets one added. Had
    // the idle state let calcurTime count again at 1050, the result would be 11.
    SlgTeam idle = marching(State::Atk, 1000, 1060, 1030);
    idle.state = State::Idle;
    TimeUtil.setCurTimeStamp(1050);
    idle.calcurTime();
    EXPECT_EQ(idle.nTime, 31) << "an editable troop keeps the last countdown";

    SlgTeamInfo lost{.id = 3, .state = State::Atk};
    EXPECT_EQ(SlgTeam(lost).nTime, 0) << "a march without its line keeps the reset values";
}

TEST_F(MarchQueue, GatheringYieldsByTheHourOrRisingByTheMinute) {
    // At the very start the same extra second gives 601 for a span of 600, while the passed time
    // is still 0.
    const SlgTeam start = gathering(1, 1000, 1600, 0, 0, 1000);
    EXPECT_EQ(start.nTime, 601);
    EXPECT_EQ(start.nPassTime, 0);
    EXPECT_EQ(start.fPassPerCent, 0);

    // 3600 an hour is one a second, so 90 seconds add 90 to the 100 owned. The total is for the
    // whole span, which is exactly one hour.
    const SlgTeam normal = gathering(1, 1000, 4600, 3600, 100, 1090);
    EXPECT_EQ(normal.nCurCollectRes, 190);
    EXPECT_EQ(normal.nTotalCollectRes, 100 + 3600);
    const SlgTeam done = gathering(1, 1000, 4600, 3600, 100, 5000);
    EXPECT_EQ(done.nCurCollectRes, done.nTotalCollectRes);
    // Without a row even the 100 already owned is not counted in.
    EXPECT_EQ(gathering(999999, 1000, 4600, 3600, 100, 1090).nCurCollectRes, 0) << "a mine without a row";

    // Three steps at one a second: each whole minute adds a step, and the amount never falls.
    double last = -1;
    // The rate is 1 in the first minute, 2 in the second and 3 from the third on. At 150 seconds
    // that makes 60 + 120 + 30 * 3 = 270; at 260 the rate is still 3, so 360 + 80 * 3 = 600.
    for (const auto& [elapsed, amount] : std::vector<std::pair<double, double>>{
             {30, 30}, {60, 60}, {90, 120}, {150, 270}, {180, 360}, {200, 420}, {260, 600}}) {
        const double now = SlgTeam::preciousMineYield(elapsed, 1, 3);
        EXPECT_DOUBLE_EQ(now, amount) << elapsed;
        EXPECT_GE(now, last);
        last = now;
    }
    // The shipped precious mine: 9 a second at its base, whatever the entry's own speed.
    const SlgTeam precious = gathering(kPreciousMine, 1000, 4600, 1, 5, 1090);
    // One full minute at 9 and half a minute at 18 give 540 + 540, and the 5 owned make 1085. The
    // entry's speed of 1 plays no part.
    EXPECT_EQ(precious.nCurCollectRes, 5 + 60 * 9 + 30 * 2 * 9);
}

TEST_F(MarchQueue, AMarchOrAGatheringAtTheEndsOfItsNumbersCountsWithinTheirTypes) {
    // The seconds left are far beyond an int, and converting such a double directly would be
    // undefined, so the count has to be limited first.
    EXPECT_EQ(marching(State::Atk, 1000, DBL_MAX, 1015).nTime, INT_MAX);
    // What is owned already fills the type, so one more unit would overflow the sum. Both the
    // current amount and the total stay at INT64_MAX.
    const SlgTeam endless = gathering(1, 1000, DBL_MAX, 3600, INT64_MAX, 1090);
    EXPECT_EQ(endless.nTime, INT_MAX);
    EXPECT_EQ(std::pair(endless.nCurCollectRes, endless.nTotalCollectRes), std::pair(INT64_MAX, INT64_MAX));
    EXPECT_EQ(gathering(kPreciousMine, 1000, 4600, 1, INT64_MAX, 1090).nCurCollectRes, INT64_MAX);
}

TEST_F(MarchQueue, NamesAndTargets) {
    // The defence troop's fixed name wins over the one in its record. It has no march line either,
    // and its target is the player's own castle.
    SlgTeamInfo defence{.id = SlgBaseCom::getDefTeamId(), .state = State::Def, .name = "自取之名"};
    const SlgTeam guard(defence);
    EXPECT_EQ(guard.name, "守城队伍5");
    ASSERT_TRUE(guard.getTeamUnitInfo());
    EXPECT_EQ(guard.getTeamUnitInfo()->opp_type, SLG_UNIT_TYPE::Castle);
    EXPECT_EQ(guard.getTeamUnitInfo()->pos, Game.slgCom->getSelfPos());
    EXPECT_EQ(SlgTeam(SlgTeamInfo{.id = 2}).name, "队伍2");
    EXPECT_EQ(SlgTeam(SlgTeamInfo{.id = 3, .name = "先锋"}).name, "先锋");
    // Unnamed, a troop is named after the first attendant of its world line-up.
    const BaseAttendantRow& leader = *BaseAttendantConfig.begin();
    DeployRecord lineup = Game.deployDB->getDeploySLGList(4);
    // All five places are emptied before the leader goes into the first, so the expected name
    // cannot come from an attendant left there earlier.
    lineup.pos.assign(5, 0);
    lineup.pos.front() = leader.id;
    Game.deployDB->setDeploySLGList(4, lineup);
    EXPECT_EQ(SlgTeam(SlgTeamInfo{.id = 4}).name, leader.name + "的队伍");

    // A march has an attack tile and no gathering tile, and a gathering the reverse. The location
    // takes whichever of the two the state offers.
    const SlgTeam attack = marching(State::Atk, 1000, 1060, 1010);
    EXPECT_EQ(attack.getTeamAckPos(), 61049);
    EXPECT_EQ(attack.getTeamLocationPos(), 61049);
    EXPECT_FALSE(attack.getTeamCollectPos());
    const SlgTeam gather = gathering(1, 1000, 1600, 0, 0, 1000);
    EXPECT_EQ(gather.getTeamCollectPos(), 62050);
    EXPECT_EQ(gather.getTeamLocationPos(), 62050);
    EXPECT_EQ(gather.getTeamUnitInfo()->opp_type, SLG_UNIT_TYPE::Mine);
    EXPECT_FALSE(gather.getTeamAckPos());
    EXPECT_FALSE(SlgTeam(SlgTeamInfo{.id = 4, .state = State::Gatter}).getTeamUnitInfo()) << "no entry, no target";
    EXPECT_FALSE(SlgTeam(SlgTeamInfo{.id = 4}).checkAttendentInTeam(1));
}

}  // namespace
