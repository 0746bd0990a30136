// The queue's study lets a third item of each queue run: what waits in either starts the moment the study's level
// comes, whether the study is finished early or its level is granted, and the client hears of it with that change.
#include <gmock/gmock.h>

#include "protocol/home.h"
#include "server/features/player.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "types/HallBuildingType.h"

namespace {

using enum E_BUILDING_OPT;

constexpr int kDesk = 81, kQueueTech = 113, kSpringTech = 101;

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

    // A second before its end the rest lies within the free time, and the study is finished at once.
    server.world().setTime(study->complete_time - 1);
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

}  // namespace
