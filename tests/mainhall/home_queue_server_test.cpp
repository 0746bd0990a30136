// The queue's study lets a third item of each queue run: what waits in either starts the moment the study's level
// comes, whether the study is finished early or its level is granted, and the client hears of it with that change.
#include <gmock/gmock.h>

#include "protocol/home.h"
#include "protocol/slg.h"
#include "server/features/player.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "types/HallBuildingType.h"

namespace {

using enum E_BUILDING_OPT;

constexpr int kDesk = 81, kQueueTech = 113, kSpringTech = 101;
constexpr int kNotDue = 31020005;

const HomeQueueItem* itemOf(const std::vector<HomeQueueItem>& queue, int id) {
    const auto item = std::ranges::find(queue, id, &HomeQueueItem::id);
    return item == queue.end() ? nullptr : &*item;
}

class HomeQueues : public Journey {
protected:
    HomeQueues() : Journey("") {
        arrange([&] { server::setValue(demo.player(), {E_ROLE_ATTR::VIP, 6}); });
    }
    /// The last queue of buildings that the client was told, and of studies.
    std::vector<HomeQueueItem> toldBuildings() {
        const auto told = demo.pushes(cmd::HomeBuildings);
        return told.empty() ? std::vector<HomeQueueItem>{} : told.back().upgrade_queue;
    }
    std::vector<HomeQueueItem> toldStudies() {
        const auto told = demo.pushes(cmd::HomeTechs);
        return told.empty() ? std::vector<HomeQueueItem>{} : told.back().tech_queue;
    }
    /// The item was told as starting now.
    void expectStartsNow(const std::vector<HomeQueueItem>& queue, int id, const HomeQueueItem& waiting) {
        const HomeQueueItem* item = itemOf(queue, id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->complete_time, server.world().now() + waiting.total_time) << id << " starts now";
    }

    Bot demo{server, server::World::kDemoAccount};
};

TEST_F(HomeQueues, WhatWaitsStartsAsTheQueueStudyIsFinishedEarly) {
    demo.ask(cmd::HomeTechOpt, {kQueueTech, toInt(UPGRADE), counted(AttrList{})});
    ASSERT_EQ(demo.lastCode(), 0);
    const s2c_home_info before = demo.ask(cmd::HomeInfo);
    const HomeQueueItem* desk = itemOf(before.upgrade_queue, kDesk);
    const HomeQueueItem* study = itemOf(before.tech_queue, kQueueTech);
    ASSERT_TRUE(desk && study);
    ASSERT_EQ(desk->complete_time, 0) << "the desk waits behind two raises";
    ASSERT_GT(study->complete_time, 0) << "the queue's study runs";
    const HomeQueueItem waiting = *desk;

    // VIP 6 frees the last 30 minutes: a second more is refused, and with 30 minutes left the study finishes at once.
    server.world().setTime(study->complete_time - 1801);
    demo.ask(cmd::HomeTechOpt, {kQueueTech, toInt(FINISH), counted(AttrList{})});
    ASSERT_EQ(demo.lastCode(), kNotDue);
    server.world().setTime(study->complete_time - 1800);
    demo.ask(cmd::HomeTechOpt, {kQueueTech, toInt(FINISH), counted(AttrList{})});
    ASSERT_EQ(demo.lastCode(), 0);
    expectStartsNow(toldBuildings(), kDesk, waiting);
}

TEST_F(HomeQueues, WhatWaitsInEitherQueueStartsAsTheQueueStudysLevelIsGranted) {
    for (const int tech : {kSpringTech, kQueueTech}) {
        demo.ask(cmd::HomeTechOpt, {tech, toInt(UPGRADE), counted(AttrList{})});
        ASSERT_EQ(demo.lastCode(), 0) << tech;
    }
    const s2c_home_info before = demo.ask(cmd::HomeInfo);
    const HomeQueueItem* desk = itemOf(before.upgrade_queue, kDesk);
    const HomeQueueItem* study = itemOf(before.tech_queue, kQueueTech);
    ASSERT_TRUE(desk && study);
    ASSERT_EQ(desk->complete_time, 0) << "the desk waits behind two raises";
    ASSERT_EQ(study->complete_time, 0) << "the queue's study waits behind two studies";
    const HomeQueueItem waitingDesk = *desk, waitingStudy = *study;

    arrange([&] { demo.player().grant({{E_ROLE_ATTR_TYPE::SLG_TECH, kQueueTech, 1}}); });
    expectStartsNow(toldBuildings(), kDesk, waitingDesk);
    expectStartsNow(toldStudies(), kQueueTech, waitingStudy);
}

TEST_F(HomeQueues, TheFreeTimeIsTheVipRowsAndIsToldAsTheLevelChanges) {
    // The recharge page's rows: 5 minutes at VIP 0 and 1, then 5 more a level.
    struct Case {
        int vip;
        int64_t seconds;
    };
    for (const Case& each : {Case{0, 300}, Case{1, 300}, Case{2, 600}, Case{4, 1200}, Case{8, 2400}}) {
        const size_t told = demo.pushes(cmd::WorldParams).size();
        arrange([&] { server::setValue(demo.player(), {E_ROLE_ATTR::VIP, each.vip}); });
        const auto pushed = demo.pushes(cmd::WorldParams);
        ASSERT_EQ(pushed.size(), told + 1) << "VIP " << each.vip << " is told at once";
        EXPECT_EQ(pushed.back().build_free, each.seconds) << each.vip;
        EXPECT_EQ(pushed.back().tech_free, each.seconds) << each.vip;
    }
    // VIP experience raises the level as a recharge does, and the new time comes with it.
    arrange([&] { server::setValue(demo.player(), {E_ROLE_ATTR::VIP, 0}); });
    arrange([&] { server::setValue(demo.player(), {E_ROLE_ATTR::VIP_EXP, 0}); });
    arrange([&] { demo.player().grant({{E_ROLE_ATTR::VIP_EXP, 2000}}); });
    EXPECT_EQ(demo.pushes(cmd::WorldParams).back().build_free, 1200) << "VIP 4";

    // A raise with 20 minutes left finishes free, whatever the cave: the speed-up without items.
    const int64_t gold = demo.player().holds(E_CURRENCY_ATTR::GOLD_AND_DIAMOND);
    const std::vector<HomeQueueItem> queue = demo.ask(cmd::HomeInfo).upgrade_queue;
    const auto running = std::ranges::find_if(queue, [](const HomeQueueItem& item) { return item.complete_time > 0; });
    ASSERT_NE(running, queue.end());
    server.world().setTime(running->complete_time - 1201);
    demo.ask(cmd::HomeBuildingOpt, {running->id, toInt(SPEED_UP), counted(AttrList{})});
    EXPECT_EQ(demo.lastCode(), kNotDue);
    server.world().setTime(running->complete_time - 1200);
    demo.ask(cmd::HomeBuildingOpt, {running->id, toInt(SPEED_UP), counted(AttrList{})});
    EXPECT_EQ(demo.lastCode(), 0);
    EXPECT_EQ(itemOf(demo.ask(cmd::HomeInfo).upgrade_queue, running->id), nullptr);
    EXPECT_EQ(demo.player().holds(E_CURRENCY_ATTR::GOLD_AND_DIAMOND), gold);
}

TEST_F(HomeQueues, AStudyTakesItsWholeSecondsPastTheNoiseOfFractions) {
    // At cave 25 studies run 3600/10000 faster: the 9284550 s of a spring study's 23rd level take 6826875 s
    // exactly, which a count in fractions makes a hair more.
    constexpr int kCaveLevel = 25, kStudyLevel = 22;
    arrange([&] {
        server::Player& p = demo.player();
        const auto raise = [&](const AttrTriple& thing) { p.grant({thing.withNum(thing.num - p.holds(thing))}); };
        raise({E_ROLE_ATTR_TYPE::BUILDING, toInt(E_BUILDING_TYPE::DONGFU), kCaveLevel});
        raise({E_ROLE_ATTR_TYPE::BUILDING, 8, 30});
        raise({E_ROLE_ATTR_TYPE::SLG_TECH, kSpringTech, kStudyLevel});
        for (const int resource : {1, 2, 3}) p.grant({{E_ROLE_ATTR_TYPE::RESOURCE, resource, 100'000'000}});
    });
    ASSERT_EQ(demo.ask(cmd::WorldParams).tech_speed, 3600);
    demo.ask(cmd::HomeTechOpt, {kSpringTech, toInt(UPGRADE), counted(AttrList{})});
    ASSERT_EQ(demo.lastCode(), 0);
    const s2c_home_info home = demo.ask(cmd::HomeInfo);
    const HomeQueueItem* study = itemOf(home.tech_queue, kSpringTech);
    ASSERT_NE(study, nullptr);
    EXPECT_EQ(study->total_time, 6826875);
}

}  // namespace
