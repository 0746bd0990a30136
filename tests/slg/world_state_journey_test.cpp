/*
 * Feeds world-map records to a signed-in client and checks the state that `Game.slgCom` keeps, the
 * toasts it shows and the global events it raises. A test either pushes a record through `push`,
 * or calls a `req...` method and waits a moment for the server's answer, then reads the result
 * back from the same component. State carries over between the pushes of one test, so their order
 * is part of what is tested. Event counters are emptied with `take()` before the step they are
 * meant to measure. The last fixture signs in as another account, one whose castle is not placed
 * yet.
 */
#include <cfloat>
#include <climits>

#include <gmock/gmock.h>

#include "Game.h"
#include "config/WorldMapConfig.h"
#include "lib/TimeEx.h"
#include "server/features/world.h"
#include "support/Journey.h"
#include "support/Overheard.h"
#include "types/GlobalEvent.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/deploy/DeployDB.h"
#include "ui/slg/SlgBaseCom.h"

namespace {

using testing::Contains;
using testing::Not;

class WorldState : public Journey {
protected:
    // Looked up through `Game` on every call rather than kept, so a test that signs in again reads
    // the component that is current then.
    SlgBaseCom& slg() { return *Game.slgCom; }
    // `Reply` is deduced from the command alone, because `type_identity_t` keeps the record out of
    // deduction. The record is then converted to the command's own reply type, whether it is given
    // in braces or as a variable.
    template <class Reply>
    void push(const Command<Reply>& command, const std::type_identity_t<Reply>& record) {
        // Captured by reference, and the record is often a temporary of the caller's statement, so
        // the lambda must run before that statement ends.
        arrange([&] { me().push(command, record); });
    }
    static SlgTeamInfo troop(int id, SLG_TEAM_STATE state, std::string name = {}) {
        return {.id = id, .state = state, .name = std::move(name)};
    }
    // In seconds. Attack times are built as offsets from it: `t + 30` is half a minute ahead.
    double now() const { return TimeUtil.getCurTimeStamp(); }
};

// The record names only troop 2, yet the list must hold five: 1, 3, 4 and 5 are filled in as idle.
TEST_F(WorldState, MyMapInfoMakesFiveTroopsAndARefusalKeepsThem) {
    push(cmd::SlgMyMapInfo, {.pos = 60048, .queue = {troop(2, SLG_TEAM_STATE::Atk, "先锋")}});
    ASSERT_EQ(slg().getTeamList().size(), 5u);
    for (const int id : {1, 3, 4, 5}) EXPECT_EQ(slg().getTeamInfo(id).state, SLG_TEAM_STATE::Idle) << id;
    EXPECT_EQ(slg().getTeamInfo(2).state, SLG_TEAM_STATE::Atk);
    EXPECT_TRUE(slg().checkHasTeamOutSide());

    // The refusal is set up before the request goes out, and the wait lets the answer arrive.
    // Without the wait, the checks below would pass before anything could have been overwritten.
    refuse(cmd::SlgMyMapInfo, 31101001);
    slg().reqMyMapInfo();
    wait(0.2);
    EXPECT_EQ(slg().getTeamInfo(2).state, SLG_TEAM_STATE::Atk);
    EXPECT_EQ(slg().getTeamInfo(2).name, "先锋");
    EXPECT_EQ(slg().getSelfPos(), 60048);
}

TEST_F(WorldState, AKilledLevelBeyondTheTablesMonstersLetsEveryOneOfThemBeAttacked) {
    // The highest of the monsters that the killed level gates; the team monsters, which it does not gate, reach 30.
    constexpr int highest = 20;
    // The highest level that may be attacked is one above the killed one: 3 gives 4.
    push(cmd::SlgMonKillInfo, {.lv = 3});
    EXPECT_EQ(slg().getCanAckMaxMonsterLv(), 4);
    // `INT_MAX` shows that the bound is applied before the one is added, as `INT_MAX + 1` would
    // overflow. Level 21 shows that a value just past the table is held to the same 21.
    for (const int level : {INT_MAX, highest + 1}) {
        push(cmd::SlgMonKillInfo, {.lv = level});
        EXPECT_EQ(slg().getCanAckMaxMonsterLv(), highest + 1) << level;
    }
    // Adding one to -1 would give 0; the result is held at 1, so the first level stays open.
    push(cmd::SlgMonKillInfo, {.lv = -1});
    EXPECT_EQ(slg().getCanAckMaxMonsterLv(), 1);
}

// Troop 3 goes from `Back` to `Idle` and is told; troop 5 goes from `Def` to `Idle` without having
// been outside, and is not.
TEST_F(WorldState, ATroopComingHomeFromTheFieldIsToldOnce) {
    push(cmd::SlgTeamUpdate, {.queue = {troop(3, SLG_TEAM_STATE::Back, "甲"), troop(5, SLG_TEAM_STATE::Def, "守")}});
    push(cmd::SlgTeamUpdate, {.queue = {troop(3, SLG_TEAM_STATE::Idle, "甲"), troop(5, SLG_TEAM_STATE::Idle, "守")}});
    // The same idle state again is no change, so the count of tips must stay at one.
    push(cmd::SlgTeamUpdate, {.queue = {troop(3, SLG_TEAM_STATE::Idle, "甲")}});
    EXPECT_EQ(std::ranges::count(toasts(), "甲已回城"), 1);
    EXPECT_THAT(toasts(), Not(Contains("守已回城")));
}

// A troop seated in a team (`Team_Atk`) waits at home as an idle or a defending one does: the tip tells a troop that
// comes back to any of them from outside, and no move among them.
TEST_F(WorldState, ATroopIsToldHomeOnlyWhenItComesBackFromOutside) {
    using enum SLG_TEAM_STATE;
    struct Case {
        SLG_TEAM_STATE from, to;
        bool told;
    };
    // Both ends of a move decide. `Back` to `Idle` is told, but `Back` to `Def` or to `Team_Back`
    // is not; `Atk` to `Team_Atk` is told, but `Idle` to `Team_Atk` is not.
    for (const auto& [from, to, told] :
         {Case{Back, Idle, true}, Case{Team_Back, Team_Atk, true}, Case{Team_Fight, Idle, true},
          Case{Atk, Team_Atk, true}, Case{Team_Atk, Idle, false}, Case{Idle, Team_Atk, false}, Case{Def, Idle, false},
          Case{Back, Def, false}, Case{Back, Team_Back, false}}) {
        // Each pair of states gives a different name, so a tip left by an earlier case cannot be
        // counted for this one.
        const std::string name = formatText("队%s-%s", int(from), int(to));
        // This push is itself a move, from the end state of the case before. In the present order
        // none of these moves is a homecoming; a new or moved case should keep it so, or an extra
        // tip with the new name may appear.
        push(cmd::SlgTeamUpdate, {.queue = {troop(2, from, name)}});
        push(cmd::SlgTeamUpdate, {.queue = {troop(2, to, name)}});
        EXPECT_EQ(std::ranges::count(toasts(), name + "已回城"), told ? 1 : 0) << name;
    }
}

TEST_F(WorldState, TheScriptedAttacksTroopsIgnoreOrdinaryUpdatesUntilItEnds) {
    // Marks troop 1 as belonging to the scripted attack (`bIsNewPlayer`), so the ordinary update
    // that follows cannot set it idle.
    push(cmd::SlgNewbieTeamUpdate, {.queue = {troop(1, SLG_TEAM_STATE::Atk, "新手")}});
    push(cmd::SlgTeamUpdate, {.queue = {troop(1, SLG_TEAM_STATE::Idle)}});
    EXPECT_EQ(slg().getTeamInfo(1).state, SLG_TEAM_STATE::Atk);
    EXPECT_TRUE(slg().getTeamInfo(1).bIsNewPlayer);
    // An empty queue ends the scripted attack. The same ordinary update that was ignored above now
    // takes effect.
    push(cmd::SlgNewbieTeamUpdate, {});
    push(cmd::SlgTeamUpdate, {.queue = {troop(1, SLG_TEAM_STATE::Idle)}});
    EXPECT_EQ(slg().getTeamInfo(1).state, SLG_TEAM_STATE::Idle);
}

TEST_F(WorldState, AnEditableTroopWithAnEmptyPlaceIsRedWhileAttendantsAreFree) {
    ASSERT_TRUE(slg().checkTeamOpen(1));
    ASSERT_FALSE(Game.attendantDB->getAttendantsList().empty());
    Overheard<> red(GlobalEvent::SLG_TEAM_DEPLOY_RED_DOT);
    push(cmd::SlgTeamUpdate, {.queue = {troop(1, SLG_TEAM_STATE::Idle)}});
    EXPECT_TRUE(slg().isTeamDeployRed(1));
    // Five zeros are five empty places, the first half of the condition; the free attendants
    // asserted above are the other half.
    EXPECT_EQ(Game.deployDB->getDeploySLGList(1).pos, std::vector<int>(5, 0));
    // Drops the events raised so far, so that the next count holds only those of the move to
    // `Atk`.
    red.take();
    push(cmd::SlgTeamUpdate, {.queue = {troop(1, SLG_TEAM_STATE::Atk)}});
    EXPECT_FALSE(slg().isTeamDeployRed(1));
    EXPECT_EQ(red.take(), 1u);
    // Repeating the state leaves the red dot as it was, so no event may follow.
    push(cmd::SlgTeamUpdate, {.queue = {troop(1, SLG_TEAM_STATE::Atk)}});
    EXPECT_EQ(red.take(), 0u);
    EXPECT_FALSE(slg().isTeamDeployRed(4)) << "a locked or unknown troop is never red";
}

TEST_F(WorldState, ParametersAreConvertedAndTheirEventsFollowTheChanges) {
    Overheard<> equip(GlobalEvent::ON_EQUIP_MAX_LV_CHANGE);
    Overheard<> soldiers(GlobalEvent::ON_SOLDIER_MAX_CHANGE);
    Overheard<SlgParamsChange> params(GlobalEvent::ON_SLG_PARAMS_CHANGE);
    // Bonuses are in ten-thousandths. A speed becomes a factor on time, 10000 / (10000 + bonus):
    // 2500 gives 0.8 and 10000 gives 0.5. A yield becomes 1 + bonus / 10000: 500 gives 1.05 and
    // 2000 gives 1.2. `res_max` is kept as it comes.
    s2c_slg_params wire{.build_speed = 2500,
                        .expedition_speed = 10000,
                        .loading = 500,
                        .collect_speed = {{0, 5000}, {2, 1000}},
                        .res_per_hour = {{1, 2000}},
                        .res_max = {{1, 70000}},
                        .soldier_max = 3000,
                        .equip_limit = 40};
    push(cmd::WorldParams, wire);
    const SlgParams& kept = slg().getParams();
    EXPECT_DOUBLE_EQ(kept.build_speed, 0.8);
    EXPECT_DOUBLE_EQ(kept.expedition_speed, 0.5);
    EXPECT_DOUBLE_EQ(kept.loading, 1.05);
    EXPECT_DOUBLE_EQ(kept.productionOf(1), 1.2);
    // A kind without an entry has the neutral factor 1, not 0.
    EXPECT_DOUBLE_EQ(kept.productionOf(4), 1);
    EXPECT_EQ(kept.capacityOf(1), 70000);
    // Silver takes the entry of key 0: 100 × 1.5 = 150. Resource 2 takes only its own, 100 × 1.1 =
    // 110, with nothing added from key 0, and resource 3 has none and stays at 100.
    EXPECT_DOUBLE_EQ(slg().calcCollectSpeed({E_CURRENCY_ATTR::SILVER, 100}), 150);
    EXPECT_DOUBLE_EQ(slg().calcCollectSpeed({E_ROLE_ATTR_TYPE::RESOURCE, 2, 100}), 110);
    EXPECT_DOUBLE_EQ(slg().calcCollectSpeed({E_ROLE_ATTR_TYPE::RESOURCE, 3, 100}), 100);
    equip.take();
    soldiers.take();
    params.take();

    // Only the build speed differs from the record before, so the equipment and soldier events
    // must stay silent while the general one fires once with both the old and the new values. A
    // bonus of 0 gives 10000 / 10000 = 1.
    wire.build_speed = 0;
    push(cmd::WorldParams, wire);
    EXPECT_EQ(equip.take(), 0u);
    EXPECT_EQ(soldiers.take(), 0u);
    ASSERT_EQ(params.events.size(), 1u);
    EXPECT_DOUBLE_EQ(params.events[0].old.build_speed, 0.8);
    EXPECT_DOUBLE_EQ(params.events[0].now.build_speed, 1);

    // Bonuses at the top of their type keep the rule, in the range of a factor.
    constexpr int64_t kTop = INT64_MAX;
    push(cmd::WorldParams, s2c_slg_params{.build_speed = kTop,
                                          .tech_speed = kTop,
                                          .expedition_speed = kTop,
                                          .loading = kTop,
                                          .collect_speed = {{0, kTop}},
                                          .res_per_hour = {{1, kTop}}});
    // The bonus is turned into a double before the 10000 is added; in `int64_t` the sum would
    // overflow.
    EXPECT_DOUBLE_EQ(kept.build_speed, 10000 / (double(kTop) + 10000));
    EXPECT_DOUBLE_EQ(kept.expedition_speed, kept.build_speed);
    EXPECT_DOUBLE_EQ(kept.loading, (double(kTop) + 10000) / 10000);
    EXPECT_DOUBLE_EQ(kept.productionOf(1), kept.loading);
}

TEST_F(WorldState, AMarchTakesTheParameterRuleAndNeverLessThanTheShortest) {
    // An empty record clears any bonus that the account had, so the times below rest on the base
    // speed alone.
    push(cmd::WorldParams, s2c_slg_params{});
    // 0.2 tiles a second with no bonus: ten tiles take fifty seconds; a neighbour takes the five-second least.
    EXPECT_EQ(slg().calcWorldLineWalkTime(convetGridToKey(10, 10), convetGridToKey(20, 13)), 50);
    EXPECT_EQ(slg().calcWorldLineWalkTime(convetGridToKey(10, 10), convetGridToKey(11, 11)), 5);
    // A bonus of 10000 gives the factor 0.5, which halves the fifty seconds to 25.
    push(cmd::WorldParams, s2c_slg_params{.expedition_speed = 10000});
    EXPECT_EQ(slg().calcWorldLineWalkTime(convetGridToKey(10, 10), convetGridToKey(20, 13)), 25);
}

TEST_F(WorldState, SpecialCountsMergeByArea) {
    // Tells an area that is not kept (`nullopt`) from one kept with a count of 0; the checks below
    // need both.
    const auto countIn = [&](int area) -> std::optional<int> {
        const auto& kept = slg().getSpecialInfo().spec_monster;
        const auto found = std::ranges::find(kept, area, &SlgAreaCount::area_id);
        if (found == kept.end()) return std::nullopt;
        return found->num;
    };
    push(cmd::SlgWorldSpecNum, {.spec_monster = {{2, 4}, {3, 1}}, .monster_list = {20101, 20101, 20102}});
    // Merged by area: 2 goes from 4 to 5, a 0 for the known area 3 removes it, and a 0 for the
    // unknown area 6 is kept as 0. The monster list is not merged: the new one replaces the old,
    // with its duplicates dropped.
    push(cmd::SlgWorldSpecNum, {.spec_monster = {{3, 0}, {2, 5}, {6, 0}}, .monster_list = {20103, 20103}});
    EXPECT_EQ(countIn(2), 5);
    EXPECT_EQ(countIn(3), std::nullopt);
    EXPECT_EQ(countIn(6), 0);
    EXPECT_EQ(slg().getSpecialInfo().monster_ids, std::vector<int>{20103});
}

TEST_F(WorldState, OnlyLandsOfTheOpenSetFollowTheRound) {
    NotifiedView& view = openView<NotifiedView>();
    // The round's state applies only to the lands in `open_list`; 2 and 4 read as `NotOpen`
    // whatever `fl_state` says.
    push(cmd::SlgCaveState, {.round = 2, .fl_state = SLG_CAVE_OPEN_STATE::Preview, .open_list = {1, 3}});
    EXPECT_EQ(view.take(GlobalEvent::SLG_CAVE_STATE_CHANGE), 1u);
    EXPECT_EQ(slg().getCaveOpenState(1), SLG_CAVE_OPEN_STATE::Preview);
    EXPECT_EQ(slg().getCaveOpenState(2), SLG_CAVE_OPEN_STATE::NotOpen);
    push(cmd::SlgCaveState, {.round = 2, .fl_state = SLG_CAVE_OPEN_STATE::Open, .open_list = {1, 3}});
    EXPECT_TRUE(slg().checkCaveOpen(3));
    EXPECT_EQ(slg().getCaveOpenState(4), SLG_CAVE_OPEN_STATE::NotOpen);
    EXPECT_EQ(slg().getCaveTurn(), 2);
}

TEST_F(WorldState, TheNextOutputIsTheNextOfTheDaysThreeTimes) {
    // The outputs come at 08:00, 12:00 and 18:00 UTC+8; after the last, the next is 00:01 tomorrow.
    const double midnight = double(TimeUtil.getZeroTime());
    double atNoon = midnight + 43200 - now();
    // Past noon the difference is negative, so the next day's noon is taken: at 15:00, -10800 +
    // 86400 = 75600 seconds.
    if (atNoon < 0) atNoon += server::World::kSecondsPerDay;
    passTime(atNoon);
    // Midnight is read again because the time passed may have crossed into the next day, which
    // leaves `midnight` a day behind.
    const double noon = double(TimeUtil.getZeroTime()) + 43200;
    EXPECT_NEAR(slg().getCaveNextOutputTime(), noon + 21600 - now(), 0.001);
    EXPECT_NEAR(slg().getCaveNextOutputTime(), 21600, 2);
    // With `true`, the outputs left today are skipped and the time runs to 00:01 tomorrow: 86400 +
    // 60 seconds after today's midnight.
    EXPECT_NEAR(slg().getCaveNextOutputTime(true), double(TimeUtil.getZeroTime()) + 86400 + 60 - now(), 0.001);
    // Ten seconds past 18:00 no output is left today, so the plain call now gives tomorrow's 00:01
    // too.
    passTime(21600 + 10);
    EXPECT_NEAR(slg().getCaveNextOutputTime(), double(TimeUtil.getZeroTime()) + 86400 + 60 - now(), 0.001);
}

TEST_F(WorldState, IncomingAttacksAreCountedDownAndAnnouncedOnce) {
    // The home scene asked for the attacks as it came in; its answer must not replace the pushed ones.
    wait(1);
    NotifiedView& view = openView<NotifiedView>();
    const double t = now();
    push(cmd::SlgBeAck, {.info = {{.id = 0, .ack_time = t + 30, .ack_start_time = t - 30}}});
    wait(1);
    EXPECT_EQ(view.take(GlobalEvent::SLG_BE_ACK_BEGIN), 1u);
    EXPECT_TRUE(slg().isBeAttack());
    ASSERT_EQ(slg().getBeAckInfo().size(), 1u);
    // The attack lasts 60 seconds and half of them are gone at `t`. 53.3 stands for 32 of 60, and
    // the tolerance of 2 points for a little over a second either way.
    EXPECT_NEAR(slg().getBeAckInfo()[0].fPassPerCent, 53.3, 2);

    // A total of 0 or less from the server counts as fully elapsed rather than dividing by it.
    push(cmd::SlgBeAck, {.info = {{.id = 0, .ack_time = t + 30, .ack_start_time = t - 30},
                                  {.id = SlgNewPlayerBeAckTeam, .ack_time = t + 20, .ack_start_time = t + 20},
                                  {.id = 3, .ack_time = t + 30, .ack_start_time = t}}});
    wait(1);
    // The castle was already under attack, so a longer list is a change of state and not a new
    // beginning.
    EXPECT_EQ(view.take(GlobalEvent::SLG_BE_ACK_BEGIN), 0u);
    EXPECT_GE(view.take(GlobalEvent::SLG_BE_ACK_STATE_CHANGE), 1u);
    // The attack on troop 3 is over as soon as the troop is at home.
    ASSERT_EQ(slg().getBeAckInfo().size(), 2u);
    EXPECT_DOUBLE_EQ(slg().getBeAckInfo()[1].fPassPerCent, 100);
    EXPECT_TRUE(slg().checkTeamBeAck(SlgNewPlayerBeAckTeam));
    EXPECT_FALSE(slg().checkTeamBeAck(3));

    // Goes past both ends, `t + 20` and `t + 30`. Two attacks run out, but the end is told once,
    // for the list as a whole.
    passTime(40);
    wait(1);
    EXPECT_TRUE(slg().getBeAckInfo().empty());
    EXPECT_EQ(view.take(GlobalEvent::SLG_BE_ACK_END), 1u);
    EXPECT_FALSE(slg().isBeAttack());

    // One that arrives at the end of time counts down from the most seconds that a countdown holds.
    push(cmd::SlgBeAck, {.info = {{.id = 0, .ack_time = DBL_MAX, .ack_start_time = -1}}});
    wait(1);
    ASSERT_EQ(slg().getBeAckInfo().size(), 1u);
    // The count is an `int`, and converting a double beyond its range is undefined, so the seconds
    // left must be bounded before the conversion.
    EXPECT_EQ(slg().getBeAckInfo()[0].nTime, INT_MAX);
}

TEST_F(WorldState, AnAttackOnTheGarrisonIsDroppedWhileIGarrisonNoOne) {
    const double t = now();
    push(cmd::SlgBeAck, {.info = {{.id = SlgHelpTeamId, .ack_time = t + 30, .ack_start_time = t}}});
    // Read straight after the push, with no wait: the entry must not be taken in at all, rather
    // than removed by a later tick.
    EXPECT_TRUE(slg().getBeAckInfo().empty());
}

TEST_F(WorldState, AQueryThatFindsAPendingEventFetchesIt) {
    // The hunt needs this item; without it the same request is refused, as in
    // `ARefusedHuntChangesNothing`.
    grant({AttrTriple::item(TREASURE_MAP_ITEM[1], 1)});
    slg().reqTreasureMapOp(11);
    wait(0.2);
    ASSERT_TRUE(slg().isInfindTreasure());
    // This request ends the hunt and leaves an event pending, which is what the query below has to
    // find.
    slg().reqTreasureMapOp(2);
    wait(0.2);
    EXPECT_FALSE(slg().isInfindTreasure());
    EXPECT_NE(slg().getTreasureEventData().event_id, 0);
    // Counted just before the query, because the event may have been fetched already; only the one
    // further request is the query's doing.
    const size_t before = server.received(cmd::SlgTreasureEvent).size();
    slg().reqTreasureMapOp(0);
    wait(0.2);
    EXPECT_EQ(server.received(cmd::SlgTreasureEvent).size(), before + 1);
}

TEST_F(WorldState, ARefusedHuntChangesNothing) {
    setHolding(AttrTriple::item(TREASURE_MAP_ITEM[1], 0));
    slg().reqTreasureMapOp(11);
    wait(0.2);
    EXPECT_FALSE(slg().isInfindTreasure());
    EXPECT_THAT(toasts(), Contains(testing::HasSubstr("藏宝图")));
}

TEST_F(WorldState, TheEndOfAHuntIsToldWithItsTile) {
    NotifiedView& view = openView<NotifiedView>();
    push(cmd::SlgTreasureMap, {.pos = 61050});
    EXPECT_TRUE(slg().isInfindTreasure());
    // A tile of 0 ends the hunt. The record no longer says where the hunt was, so the event
    // depends on the tile kept from the push before.
    push(cmd::SlgTreasureMap, {.pos = 0});
    EXPECT_EQ(view.take(GlobalEvent::DEL_MAP_TREASURE_OBJ), 1u);
    EXPECT_FALSE(slg().isInfindTreasure());
}

TEST_F(WorldState, FavouritesAreEditedOnTheServerAndMergedByTile) {
    slg().reqAddFavorite({.pos = 61050, .opt = 0, .markName = "灵泉", .type = 1});
    wait(0.2);
    ASSERT_EQ(slg().getFavoriteList().size(), 1u);
    EXPECT_EQ(slg().getFavoriteList()[0].mark_name, "灵泉");
    // Same tile, so the entry is renamed in place and the list stays at one. `opt` is 0 to add, 2
    // to rename and 1 to remove.
    slg().reqAddFavorite({.pos = 61050, .opt = 2, .markName = "旧泉", .type = 1});
    wait(0.2);
    ASSERT_EQ(slg().getFavoriteList().size(), 1u);
    EXPECT_EQ(slg().getFavoriteList()[0].mark_name, "旧泉");
    slg().reqAddFavorite({.pos = 61050, .opt = 1});
    wait(0.2);
    EXPECT_TRUE(slg().getFavoriteList().empty());
    // The arguments go out in the order tile, operation, name, type; a removal sends the empty
    // defaults for the last two.
    EXPECT_EQ(server.received(cmd::SlgAddFavorite).back(), Value::list({61050, 1, "", 0}));
}

TEST_F(WorldState, LogoutLeavesNothingForTheNextAccount) {
    push(cmd::SlgMyMapInfo, {.pos = 61050, .queue = {troop(2, SLG_TEAM_STATE::Atk)}});
    push(cmd::SlgTreasureMap, {.pos = 62050});
    // The monster list comes from the server in its own time, and `front()` on an empty vector is
    // undefined.
    player.waitUntil([&] { return !slg().getSpecialInfo().monster_ids.empty(); });
    slg().saveSelectedMonId(slg().getSpecialInfo().monster_ids.front());
    slg().reqUseLuoPan(2);
    wait(0.3);
    // The state must be there before the logout, or finding it empty afterwards would prove
    // nothing.
    ASSERT_TRUE(slg().getLuoPanPos().has_value()) << "the compass found a tile";
    // The new account has no castle, so anything but `NotInit`, tile 0 and idle troops would be
    // left over from the old one.
    relogin("novice");
    EXPECT_FALSE(slg().getLuoPanPos().has_value()) << "the next account's compass points nowhere yet";
    EXPECT_EQ(slg().getSelfCastleState(), SLG_MY_CASTLE_STATE::NotInit);
    EXPECT_EQ(slg().getSelfPos(), 0);
    EXPECT_FALSE(slg().isInfindTreasure());
    EXPECT_EQ(slg().getTeamInfo(2).state, SLG_TEAM_STATE::Idle);
}

}  // namespace

namespace {

struct NoviceWorld : Journey {
    NoviceWorld() : Journey("novice") {}
};

TEST_F(NoviceWorld, PlacingTheCastleSilencesTheNextMoveAndOnlyThat) {
    SlgBaseCom& slg = *Game.slgCom;
    ASSERT_EQ(slg.getSelfCastleState(), SLG_MY_CASTLE_STATE::NotInit);
    int placed = 0;
    // The result is optional: `true` when a request was sent, `nullopt` when there was nothing to
    // ask. It is compared with `true` because a bare truth check would also accept an optional
    // that holds `false`.
    EXPECT_EQ(slg.reqInitWorlCastle(Task(this, [&] { ++placed; })), true);
    // Set as soon as the request is made and cleared by its answer; meanwhile the castle's new
    // tile must not be announced as a move.
    EXPECT_TRUE(slg.isPlacingCastle());
    wait(0.2);
    EXPECT_EQ(placed, 1);
    EXPECT_FALSE(slg.isPlacingCastle());
    ASSERT_NE(slg.getSelfPos(), 0);
    EXPECT_EQ(slg.getSelfCastleState(), SLG_MY_CASTLE_STATE::Nomarl);
    EXPECT_THAT(toasts(), Not(Contains(testing::HasSubstr("洞府已迁至"))));

    // Placed once, it runs the callback at once and asks nothing.
    const size_t asked = server.received(cmd::SlgWorldPosState).size();
    EXPECT_EQ(slg.reqInitWorlCastle(Task(this, [&] { ++placed; })), std::nullopt);
    // Checked before the wait, which shows that the callback ran inside the call itself.
    EXPECT_EQ(placed, 2);
    wait(0.2);
    EXPECT_EQ(server.received(cmd::SlgWorldPosState).size(), asked);

    // A refused move changes nothing; a granted one is told and its tile kept.
    const int home = slg.getSelfPos();
    // The castle's own tile is the move that is sure to be refused.
    slg.reqMoveCastle(home);
    wait(0.2);
    EXPECT_EQ(slg.getSelfPos(), home);
    grant({{E_CURRENCY_ATTR::GOLD, 500}});
    const SlgGrid tile = convertKeyToGrid(home);
    // A tile may be refused, so those from 2 to 11 to the left are tried until one is granted. The
    // wait in each round matters: the condition reads the kept tile, which changes only once the
    // answer is in.
    for (int dx = 2; dx < 12 && slg.getSelfPos() == home; ++dx) {
        slg.reqMoveCastle(convetGridToKey(tile.x - dx, tile.y));
        wait(0.2);
    }
    ASSERT_NE(slg.getSelfPos(), home);
    // Taken from the kept tile rather than the last one asked for, so the toast is checked against
    // where the castle really stands.
    const SlgGrid moved = convertKeyToGrid(slg.getSelfPos());
    EXPECT_THAT(toasts(), Contains(formatText("洞府已迁至（%s，%s）", moved.x, moved.y)));
}

}  // namespace
