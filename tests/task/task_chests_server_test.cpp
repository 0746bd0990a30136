// The award chests of a VIP player from system parameter 123 on start by themselves, one at a time, the lowest
// waiting one first; below that level only the player's own start does.
#include <gmock/gmock.h>

#include <optional>

#include "config/CultivatedChestConfig.h"
#include "config/DhConfig.h"
#include "config/SystemParamConfig.h"
#include "protocol/task.h"
#include "server/features/player.h"
#include "server/features/task.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "types/AttrType.h"

namespace {

class ChestsOfAVip : public Journey {
protected:
    ChestsOfAVip() : Journey("") { demo.emplace(server, server::World::kDemoAccount); }
    server::Player& me() { return server.player(server::World::kDemoAccount); }
    server::TaskBook& book() { return me().state<server::TaskBook>(); }
    /// The slots whose chest has started.
    std::vector<int> started() {
        std::vector<int> slots;
        for (const auto& [slot, chest] : book().chests) {
            if (chest.start_time != 0) slots.push_back(slot);
        }
        return slots;
    }
    /// The slots shown running by the last chest list pushed.
    std::vector<int> toldStarted() {
        const auto told = demo->pushes(cmd::SlgAwardBoxes);
        std::vector<int> slots;
        if (told.empty()) return slots;
        for (const auto& chest : told.back().culti_chest) {
            if (chest.start_time != 0) slots.push_back(chest.order);
        }
        return slots;
    }
    void setVip(int level) {
        arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, level}); });
    }
    std::optional<Bot> demo;
};

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

TEST_F(ChestsOfAVip, TheLowestWaitingChestStartsWheneverNoneRunsFromTheParametersLevel) {
    ASSERT_EQ(book().chests.size(), 3u);
    ASSERT_EQ(systemParam<int>(kChestsStartThemselvesParam), 3);
    // VIP 2 logged in with three waiting chests: they wait for the player.
    EXPECT_THAT(started(), IsEmpty());
    EXPECT_THAT(demo->ask(cmd::SlgAwardBoxes).culti_chest, Each(Field(&SlgAwardBoxWire::start_time, 0)));

    // Reaching VIP 3 starts the first, and tells it.
    setVip(3);
    EXPECT_THAT(started(), ElementsAre(1));
    EXPECT_THAT(toldStarted(), ElementsAre(1));
    // Opened at once for gold, it is followed by the next.
    demo->ask(cmd::SlgAwardBoxOpCmd, {book().chests.at(1).id, int(SlgAwardBoxOp::OpenForGold)});
    ASSERT_EQ(demo->lastCode(), 0);
    EXPECT_THAT(started(), ElementsAre(2));
    EXPECT_THAT(toldStarted(), ElementsAre(2));
    // A chest whose time is up runs no more: the list the client asks for shows the next one running.
    server.world().setTime(book().chests.at(2).end_time);
    const auto listed = demo->ask(cmd::SlgAwardBoxes).culti_chest;
    EXPECT_THAT(started(), ElementsAre(2, 3));
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed.back().start_time, server.world().now());
    // One runs: another ask changes nothing.
    const int64_t third = book().chests.at(3).end_time;
    demo->ask(cmd::SlgAwardBoxes);
    EXPECT_EQ(book().chests.at(3).end_time, third);
}

TEST_F(ChestsOfAVip, AChestPlacedWhileNoneRunsAndOneWaitingAtLoginStart) {
    setVip(3);
    // At login: the waiting chests of a VIP player start.
    demo.reset();
    arrange([&] {
        for (auto& [slot, chest] : book().chests) chest.start_time = chest.end_time = 0;
    });
    demo.emplace(server, server::World::kDemoAccount);
    EXPECT_THAT(started(), ElementsAre(1));

    // A chest that the value places while none runs starts as it comes.
    arrange([&] { book().chests.clear(); });
    const int64_t need = DhConfig.at(server::rankOf(me())).need_culti;
    ASSERT_GT(need, 0);
    arrange([&] { me().grant({{E_BASE_ATTR::DH_EXP, need}}); });
    ASSERT_EQ(book().chests.size(), 1u);
    EXPECT_THAT(started(), ElementsAre(1));
    EXPECT_THAT(toldStarted(), ElementsAre(1));

    // Below the level a placed chest waits for the player.
    setVip(2);
    arrange([&] { book().chests.clear(); });
    arrange([&] { me().grant({{E_BASE_ATTR::DH_EXP, need}}); });
    ASSERT_EQ(book().chests.size(), 1u);
    EXPECT_THAT(started(), IsEmpty());
    demo->ask(cmd::SlgAwardBoxes);
    EXPECT_THAT(started(), IsEmpty());
}

}  // namespace
