// The world moves the same whether or not a player watches: a span of the home's queues, a study that lets more of
// them run and the newcomer's prayer, lived with the player online and the clock stepped a second at a time across
// each moment that something falls due, ends in the same world as the span lived with the player away while the
// server runs, or while it is stopped, the player logging in at its end.
#include <gmock/gmock.h>

#include "config/RecoverConfig.h"
#include "config/SlgBuildLvConfig.h"
#include "config/SlgTechLvConfig.h"
#include "engine/core/Json.h"
#include "protocol/home.h"
#include "server/Server.h"
#include "server/features/home.h"
#include "server/features/player.h"
#include "support/Bot.h"
#include "support/EngineTest.h"

namespace {

using enum E_BUILDING_OPT;

constexpr int kSmithy = 21, kStore = 31, kDesk = 81, kBigSpring = 41, kSmallSpring = 42;
constexpr int kWardTech = 3, kQueueTech = 113, kSpringTech = 101;
constexpr int kMapGuide = 280, kGroupBuy = 1042;
constexpr int64_t kPrayerSeconds = 1'500;
constexpr int64_t kSpan = 2'200;
constexpr int64_t kVigourSpentBefore = 3'000;

/// How the span is lived.
enum class Watch {
    /// Online from its start, the clock stepped a second at a time across each moment that something falls due.
    Online,
    /// Away while the server runs through the same seconds.
    Away,
    /// Away while the server is stopped: its clock jumps from the start to the end.
    Stopped,
};

const char* nameOf(Watch watch) {
    switch (watch) {
        case Watch::Online: return "online";
        case Watch::Away: return "away";
        case Watch::Stopped: return "stopped";
    }
    return "";
}

struct Outcome {
    /// The whole saved world at the end, before the login and after it.
    Value beforeLogin, world;
    s2c_home_info home;
    /// The seconds that the clock showed, as the server polled.
    std::vector<int64_t> seconds;
};

/// Where two saved values differ, as paths, but for those named.
void differences(const Value& a, const Value& b, const std::string& path, const std::set<std::string>& ignored,
                 std::vector<std::string>& found) {
    if (a == b || ignored.contains(path)) return;
    if (a.isMap() && b.isMap()) {
        // Each entry by its own key, a number or a text, so that maps keyed by numbers are compared too.
        std::vector<Value> keys;
        for (const Value* map : {&a, &b}) {
            for (const auto& [key, value] : map->entries()) {
                if (std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
            }
        }
        for (const Value& key : keys) differences(a[key], b[key], path + "." + key.toString(), ignored, found);
    } else if (a.isList() && b.isList() && a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i) {
            differences(a[i], b[i], path + "[" + std::to_string(i) + "]", ignored, found);
        }
    } else {
        found.push_back(path + ": " + toJson(a) + " / " + toJson(b));
    }
}

/// The value with what lies at the path changed; a number in the path counts in a list.
Value edited(const Value& value, std::span<const Value> path, FunctionRef<Value(const Value&)> change) {
    if (path.empty()) return change(value);
    if (value.isList()) {
        Value list = Value::list();
        for (size_t i = 0; i < value.size(); ++i) {
            list.push(int64_t(i) == path.front().asInt64() ? edited(value[i], path.subspan(1), change) : value[i]);
        }
        return list;
    }
    Value map = value;
    map.set(path.front(), edited(value[path.front()], path.subspan(1), change));
    return map;
}

/// The saved world with each player's recovering counters as a reading at the time gives them, since they are counted
/// as they are read.
Value readAt(const Value& world, int64_t now) {
    Value read = world;
    for (size_t at = 0; at < world["players"].size(); ++at) {
        const Value path[] = {"players", int64_t(at), "RecoveringCounters", "counters"};
        if (!world["players"][at]["RecoveringCounters"].isMap()) continue;
        read = edited(read, path, [now](const Value& counters) {
            Value counted = Value::map();
            for (const auto& [subtype, counter] : counters.entries()) {
                RecoveringCount count{counter["value"].asInt64(), counter["nextAt"].asInt64()};
                if (const RecoverRow* rule = RecoverConfig.find(subtype.asInt()))
                    count = recoveredBy(*rule, count, now);
                counted.set(subtype, Value::map({{"value", count.value}, {"nextAt", count.nextAt}}));
            }
            return counted;
        });
    }
    return read;
}

int64_t rateOf(E_BUILDING_TYPE type, int level) {
    return SlgBuildLvConfig.at(SlgBuildLvRow::idOf(type, level)).limitValue(E_BUILDING_LIMIT_TYPE::OUTPUT);
}

const HomeQueueItem* itemOf(const std::vector<HomeQueueItem>& queue, int id) {
    const auto item = std::ranges::find(queue, id, &HomeQueueItem::id);
    return item == queue.end() ? nullptr : &*item;
}

const HomeBuilding& buildingOf(const s2c_home_info& home, int id) {
    return *std::ranges::find(home.building, id, &HomeBuilding::id);
}

int levelOf(const s2c_home_info& home, int tech) {
    const auto found = std::ranges::find(home.tech_info, tech, &HomeTech::id);
    return found == home.tech_info.end() ? 0 : found->lv;
}

struct AwayPlayer : EngineTest {
    AwayPlayer() {
        const server::Rules rules;
        const Value seeded = server::World(rules, {}).save();
        server::Server server({.world = &seeded});
        start = server.world().now();
        const auto arrange = [&](FunctionRef<void()> change) { EXPECT_EQ(server.world().transact(change), 0); };
        {
            Bot demo(server, server::World::kDemoAccount);
            // Room for four raises and three studies.
            arrange([&] { server::setValue(demo.player(), {E_ROLE_ATTR::VIP, 6}); });
            // The smithy and the store rise, the desk waits behind them and the small spring behind it; the
            // ward's and the spring's studies run, and the one that lets a third item of each queue run waits.
            demo.ask(cmd::HomeBuildingOpt, {kSmallSpring, toInt(UPGRADE), counted(AttrList{})});
            EXPECT_EQ(demo.lastCode(), 0);
            for (const int tech : {kSpringTech, kQueueTech}) {
                demo.ask(cmd::HomeTechOpt, {tech, toInt(UPGRADE), counted(AttrList{})});
                EXPECT_EQ(demo.lastCode(), 0) << tech;
            }
            // What the springs have made so far is taken, the prayer runs into the span, and the vigour recovers.
            demo.ask(cmd::HomeCollect, {toInt(E_BUILDING_TYPE::SPRING), 0});
            arrange([&] { server::grantNewcomerPrayer(demo.player(), start + kPrayerSeconds); });
            // The vigour was spent before, so that some of it comes back in the span.
            server.world().setTime(start - kVigourSpentBefore);
            arrange([&] { demo.player().charge({{E_ROLE_ATTR_TYPE::RECOVER, toInt(E_ROLE_RECOVER_ATTR::VIT), 30}}); });
            server.world().setTime(start);
            before = demo.ask(cmd::HomeInfo);
        }
        server.poll();
        demoAt = int64_t(server.player(server::World::kDemoAccount).uid() - server.world().players().front().uid());
        // The group buy has not opened though its condition holds, nor the world map's guide begun though its
        // function is open, as when a condition comes to hold while the player is away.
        saved = server.world().save();
        for (const auto& [feature, list, id] :
             {std::tuple{"OpenedFunctions", "ids", kGroupBuy}, std::tuple{"GuideState", "triggered", kMapGuide}}) {
            const Value path[] = {"players", demoAt, feature, list};
            saved = edited(saved, path, [id](const Value& ids) {
                Value without = Value::list();
                for (const Value& each : ids.items()) {
                    if (each.asInt() != id) without.push(each);
                }
                return without;
            });
        }
    }

    /// Lives the span from the saved world. The player logs in at its end, unless online all along, and asks for its
    /// home as a client does after a login. Away, the clock shows the seconds that it showed online; stopped, the
    /// server saved the world at the start and loads it at the end, as a server of before would have left it.
    Outcome live(Watch watch, const std::vector<int64_t>& seconds = {}) {
        const int64_t end = start + kSpan;
        Value restarted;
        if (watch == Watch::Stopped) {
            server::Server stopping({.world = &saved});
            stopping.world().setTime(end);
            restarted = stopping.world().save();
        }
        server::Server server({.world = watch == Watch::Stopped ? &restarted : &saved});
        Outcome outcome;
        const auto show = [&](int64_t second) {
            server.world().setTime(second);
            server.poll();
            outcome.seconds.push_back(second);
        };
        std::optional<Bot> demo;
        if (watch == Watch::Online) {
            demo.emplace(server, server::World::kDemoAccount);
            // Each moment that the queues or the prayer name, the clock goes across one second at a time.
            for (int64_t at = start; at < end;) {
                const s2c_home_info home = demo->ask(cmd::HomeInfo);
                int64_t due = start + kPrayerSeconds > at ? start + kPrayerSeconds : end;
                for (const auto* queue : {&home.upgrade_queue, &home.tech_queue}) {
                    for (const HomeQueueItem& item : *queue) {
                        if (item.complete_time > at) due = std::min(due, item.complete_time);
                    }
                }
                for (int64_t second = std::max(at + 1, due - 2); second <= std::min(due + 2, end); ++second) {
                    show(second);
                }
                at = outcome.seconds.back();
            }
        } else if (watch == Watch::Away) {
            for (const int64_t second : seconds) show(second);
        }
        show(end);
        outcome.beforeLogin = server.world().save();
        if (!demo) demo.emplace(server, server::World::kDemoAccount);
        outcome.home = demo->ask(cmd::HomeInfo);
        outcome.world = server.world().save();
        return outcome;
    }

    int64_t start = 0;
    /// The demo account's place among the players.
    int64_t demoAt = 0;
    Value saved;
    s2c_home_info before;
};

TEST_F(AwayPlayer, TheWorldEndsTheSameWhetherOrNotThePlayerWatches) {
    const Outcome online = live(Watch::Online);
    const s2c_home_info& home = online.home;
    const std::vector<HomeQueueItem>& queued = before.upgrade_queue;
    const std::vector<HomeQueueItem>& studied = before.tech_queue;
    const auto runs = [](const std::vector<HomeQueueItem>& queue, int id) {
        return itemOf(queue, id) && itemOf(queue, id)->complete_time > 0;
    };
    ASSERT_TRUE(runs(queued, kSmithy) && runs(queued, kStore));
    ASSERT_TRUE(itemOf(queued, kDesk) && itemOf(queued, kSmallSpring));
    ASSERT_EQ(itemOf(queued, kDesk)->complete_time, 0) << "the desk waits";
    ASSERT_EQ(itemOf(queued, kSmallSpring)->complete_time, 0) << "the small spring waits";
    ASSERT_TRUE(runs(studied, kWardTech) && runs(studied, kSpringTech));
    ASSERT_TRUE(itemOf(studied, kQueueTech));
    ASSERT_EQ(itemOf(studied, kQueueTech)->complete_time, 0) << "the queue's study waits";

    // The figures of the span lived online. The queue's study starts as the ward's ends, and once it ends a third
    // item of the queue runs: the desk, whose raise starts then; the small spring's starts as the smithy's ends.
    const int64_t end = start + kSpan, prayerEnds = start + kPrayerSeconds;
    const int64_t springStudied = itemOf(studied, kSpringTech)->complete_time;
    const int64_t queueStudied = itemOf(studied, kWardTech)->complete_time + itemOf(studied, kQueueTech)->total_time;
    const int64_t smithyEnds = itemOf(queued, kSmithy)->complete_time;
    ASSERT_LT(springStudied, queueStudied);
    ASSERT_LT(queueStudied, smithyEnds);
    const int64_t smallEnds = smithyEnds + itemOf(queued, kSmallSpring)->total_time;
    ASSERT_LT(prayerEnds, smallEnds);
    ASSERT_LT(itemOf(queued, kStore)->complete_time, end);
    ASSERT_EQ(home.upgrade_queue.size(), 1u);
    ASSERT_TRUE(itemOf(home.upgrade_queue, kDesk));
    EXPECT_EQ(itemOf(home.upgrade_queue, kDesk)->complete_time, queueStudied + itemOf(queued, kDesk)->total_time);
    EXPECT_TRUE(home.tech_queue.empty());
    for (const int id : {kSmithy, kStore, kSmallSpring}) {
        EXPECT_EQ(buildingOf(home, id).lv, buildingOf(before, id).lv + 1) << id;
    }
    EXPECT_EQ(buildingOf(home, kBigSpring).lv, buildingOf(before, kBigSpring).lv);
    for (const int tech : {kWardTech, kSpringTech, kQueueTech}) {
        EXPECT_EQ(levelOf(home, tech), levelOf(before, tech) + 1) << tech;
    }

    // Each spring has made its level's rate over that level's own span, with the spring study's gain of each span,
    // and with the prayer's share of its 300 an hour, which the two springs make together, until the prayer ends.
    const auto gainOf = [](int level) {
        return double(SlgTechLvConfig.at(SlgTechLvRow::idOf(kSpringTech, level)).dev_attr.front().num) / 10'000;
    };
    const int small = buildingOf(before, kSmallSpring).lv, big = buildingOf(before, kBigSpring).lv;
    const auto rate = [](int level) { return rateOf(E_BUILDING_TYPE::SPRING, level); };
    const double share = double((300 * 10'000 + rate(small) + rate(big) - 1) / (rate(small) + rate(big))) / 10'000;
    const double gain = gainOf(levelOf(before, kSpringTech)), studiedGain = gainOf(levelOf(before, kSpringTech) + 1);
    struct Span {
        int level;
        int64_t from, to;
        double gain;
        bool praying;
    };
    const auto made = [&](const std::vector<Span>& spans) {
        double total = 0;
        for (const Span& span : spans) {
            total += double(rate(span.level)) * (1 + span.gain + (span.praying ? share : 0)) *
                     double(span.to - span.from) / 3'600;
        }
        return total;
    };
    const auto holds = [&](int id) {
        const HomeBuilding& building = buildingOf(home, id);
        return double(building.resource_had) + made({{building.lv, building.resource_time, end, studiedGain, false}});
    };
    ASSERT_EQ(buildingOf(before, kSmallSpring).resource_had, 0);
    ASSERT_EQ(buildingOf(before, kBigSpring).resource_had, 0);
    EXPECT_NEAR(holds(kSmallSpring),
                made({{small, start, springStudied, gain, true},
                      {small, springStudied, prayerEnds, studiedGain, true},
                      {small, prayerEnds, smallEnds, studiedGain, false},
                      {small + 1, smallEnds, end, studiedGain, false}}),
                3);
    EXPECT_NEAR(holds(kBigSpring),
                made({{big, start, springStudied, gain, true},
                      {big, springStudied, prayerEnds, studiedGain, true},
                      {big, prayerEnds, end, studiedGain, false}}),
                3);

    // The clock had work for the features that keep the player's guides, counters and functions too.
    for (const char* kept : {"GuideState", "RecoveringCounters", "OpenedFunctions"}) {
        EXPECT_NE(toJson(online.world["players"][demoAt][kept]), toJson(saved["players"][demoAt][kept])) << kept;
    }
    // And the same world, the home and every other record of every feature, whether the player was away while the
    // server ran or while it was stopped, before the login and after it; only the time of the login differs. Of a
    // server that was stopped, the player's own records: the world's marches and monsters move only while it runs.
    for (const Watch watch : {Watch::Away, Watch::Stopped}) {
        SCOPED_TRACE(nameOf(watch));
        const Outcome away = live(watch, online.seconds);
        const std::string player = formatText(".players[%d]", demoAt);
        // Before the login the counters are compared as a reading gives them; the login reads them, and after it
        // they match as stored.
        const Value watchedBefore = readAt(online.beforeLogin, end), unwatchedBefore = readAt(away.beforeLogin, end);
        for (const auto& [when, watched, unwatched] : {std::tuple{"before the login", &watchedBefore, &unwatchedBefore},
                                                       std::tuple{"after it", &online.world, &away.world}}) {
            std::vector<std::string> found;
            if (watch == Watch::Away) {
                differences(*watched, *unwatched, "", {player + ".Account.lastSeenAt"}, found);
            } else {
                differences((*watched)["players"][demoAt], (*unwatched)["players"][demoAt], player,
                            {player + ".Account.lastSeenAt"}, found);
            }
            EXPECT_THAT(found, testing::IsEmpty()) << when;
        }
        EXPECT_EQ(toJson(toValue(away.home)), toJson(toValue(home)));
    }
}

}  // namespace
