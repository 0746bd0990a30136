#include "server/Feature.h"
#include "support/EngineTest.h"

namespace server {
namespace {

constexpr Command<NoReply> Rang{90111};

/// An alarm that a player sets, and how often it rang.
struct ClockAlarm {
    int64_t at = 0;
    int rung = 0;
    FIELDS(at, rung)
};

/// Who each schedule looked at, in order: not a saved record's business, so kept beside the records.
struct Looks {
    std::map<std::string, std::vector<int64_t>> byName;
};

/// The schedule "Bell" rings each player's alarm on its second; "Watch" only reads the alarm, opening it for changing
/// as a careless reader would, and comes after it in the same second.
void defineAlarms(Feature& feature) {
    feature.onSecond([](World& world) {
        world.forEachDue("Bell", [&world](Player& p) {
            world.derived<Looks>().byName["Bell"].push_back(p.uid());
            ClockAlarm& alarm = p.state<ClockAlarm>();
            if (alarm.at != 0 && alarm.at <= world.now()) {
                ++alarm.rung;
                alarm.at = 0;
                p.push(Rang, {});
            }
            return alarm.at;
        });
        world.forEachDue("Watch", [&world](Player& p) {
            world.derived<Looks>().byName["Watch"].push_back(p.uid());
            (void)p.state<ClockAlarm>();
            return int64_t(0);
        });
    });
}

struct ClockSchedules : EngineTest {
    Rules rules{defineAlarms};
    World world{rules, {}};
    Player& demo = world.playerOf(World::kDemoAccount);
    Player& novice = world.playerOf(World::kNoviceAccount);

    /// Who each schedule looks at in the next second.
    std::map<std::string, std::vector<int64_t>> second() {
        world.derived<Looks>().byName.clear();
        world.setTime(world.now() + 1);
        world.tick();
        world.takePushes();
        return std::exchange(world.derived<Looks>().byName, {});
    }
    std::vector<int64_t> everyone() {
        std::vector<int64_t> uids;
        for (const Player& each : world.players()) uids.push_back(each.uid());
        return uids;
    }
};

TEST_F(ClockSchedules, ALookComesOnItsPlayersSecondAndAfterItsRecordsChangeAndAtFirstOnEveryone) {
    using Seen = std::map<std::string, std::vector<int64_t>>;
    // Nothing is known of anyone at the first second.
    EXPECT_EQ(second(), (Seen{{"Bell", everyone()}, {"Watch", everyone()}}));
    EXPECT_EQ(second(), Seen{});

    // A record changed outside any request: both look once at its player, whose alarm then waits for its second.
    novice.state<ClockAlarm>().at = world.now() + 3;
    EXPECT_EQ(second(), (Seen{{"Bell", {novice.uid()}}, {"Watch", {novice.uid()}}}));
    EXPECT_EQ(second(), Seen{});
    // Ringing pushes, which the schedule after it hears of in the same second.
    EXPECT_EQ(second(), (Seen{{"Bell", {novice.uid()}}, {"Watch", {novice.uid()}}}));
    // Read as a careful reader does, which lists nobody.
    EXPECT_EQ(std::as_const(novice).state<ClockAlarm>().rung, 1);
    EXPECT_EQ(second(), Seen{});

    // A refused request that opened a record for changing lists its player as well, in the order of the players.
    EXPECT_NE(world.transact([&] {
        novice.state<ClockAlarm>();
        demo.state<ClockAlarm>();
        refuse(ResultCode::Failed);
    }),
              0);
    EXPECT_EQ(second(), (Seen{{"Bell", {demo.uid(), novice.uid()}}, {"Watch", {demo.uid(), novice.uid()}}}));

    // A second that comes late rings what fell due meanwhile, the player offline.
    demo.state<ClockAlarm>().at = world.now() + 100;
    second();
    world.setTime(world.now() + 500);
    second();
    EXPECT_EQ(std::as_const(demo).state<ClockAlarm>().rung, 1);
    EXPECT_EQ(std::as_const(demo).state<ClockAlarm>().at, 0);
}

TEST_F(ClockSchedules, ASavedWorldIsLookedAtWholeAtItsFirstSecondSoThatWhatFellDueWhileStoppedHappens) {
    second();
    novice.state<ClockAlarm>().at = world.now() + 10;
    second();
    const Value saved = world.save();

    World again(rules, saved);
    again.setTime(again.now() + 60);
    again.derived<Looks>().byName.clear();
    again.tick();
    EXPECT_EQ(again.derived<Looks>().byName["Bell"].size(), again.players().size());
    EXPECT_EQ(again.playerOf(World::kNoviceAccount).state<ClockAlarm>().rung, 1);
}

TEST_F(ClockSchedules, AnOfflineHomesRaiseEndsOnItsOwnSecond) {
    // Read from the save, which opens nothing for changing: a reading that did would have the home looked at anyway.
    const auto home = [&]() -> Value {
        const Value saved = world.save();
        for (const Value& each : saved["players"].items()) {
            if (each["Account"]["name"].text() == World::kDemoAccount) return each["Home"];
        }
        fail("no demo");
    };
    second();
    ASSERT_FALSE(demo.isOnline());
    const Value before = home();
    const int64_t level = before["buildings"][21]["lv"].asInt();
    ASSERT_GT(level, 0);
    int64_t ends = 0;
    for (const Value& item : before["queue"].items()) {
        if (item["id"].asInt() == 21) ends = item["complete_time"].asInt();
    }
    ASSERT_GT(ends, world.now() + 1);

    world.setTime(ends - 2);
    second();
    EXPECT_EQ(home()["buildings"][21]["lv"].asInt(), level);
    second();
    EXPECT_EQ(home()["buildings"][21]["lv"].asInt(), level + 1);
}

}  // namespace
}  // namespace server
