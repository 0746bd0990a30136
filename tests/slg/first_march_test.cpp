// A new role's castle stands apart and holds soldiers, and its first troop takes them as it marches out, so that the
// first march of the world map's guide, which goes from the line-up straight to the march, does not leave empty.
#include <gmock/gmock.h>

#include "config/AttendantRules.h"
#include "config/WorldMapConfig.h"
#include "protocol/deploy.h"
#include "protocol/player.h"
#include "protocol/slg.h"
#include "server/features/attendant.h"
#include "server/features/home.h"
#include "server/features/world.h"
#include "slg/OpenTroops.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "types/PlayerType.h"

namespace {

constexpr const char* kAccount = "first-march";

class FirstMarch : public Journey {
protected:
    FirstMarch() : Journey("") {}
};

TEST_F(FirstMarch, ANewRolesFirstTroopMarchesWithSoldiersFromHome) {
    Bot newcomer(server, kAccount);
    newcomer.ask(cmd::CreateRole, {Gender::Female, "初次出征"});
    ASSERT_TRUE(newcomer.passTheOpening());
    server::Player& role = server.player(kAccount);
    const int64_t atHome = server::homeSoldiersOf(role);
    EXPECT_EQ(atHome, server::worldParamsOf(role).soldier_max) << "a new castle is full";
    EXPECT_EQ(atHome, 3000) << "as the first level's row of the cave says";
    role.grant({{E_ROLE_ATTR_TYPE::BUILDING, 1, 1}});
    openTroops(role, {1});
    newcomer.ask(cmd::SlgWorldPosState, {2});  // the castle is placed as the map first opens
    const int castle = newcomer.ask(cmd::SlgMyMapInfo).pos;
    ASSERT_NE(castle, 0);
    // The castle is placed where no other castle's figure reaches over it, so that the map shows it as its own.
    for (const auto& [grid, castles] : server::readObjects(server.world()).castles) {
        for (const auto& [key, other] : castles) {
            if (key != castle) EXPECT_GT(calcGridDistance(key, castle), 2) << other.name << " stands beside it";
        }
    }

    const int tid = server::strongestAttendants(role, 1).at(0);
    newcomer.ask(cmd::DeployQueue, {1, 1, counted(std::vector<int>{tid}), counted(std::vector<int64_t>{}),
                                    counted(std::vector<int64_t>{})});
    ASSERT_EQ(newcomer.lastCode(), 0);
    EXPECT_EQ(server::attendantOf(role, tid).soldiers, 0) << "a line-up alone takes none";

    newcomer.ask(cmd::SlgWar, {castle + 1, 1});
    ASSERT_EQ(newcomer.lastCode(), 0);
    const server::Attendant& marching = server::attendantOf(role, tid);
    const int64_t led = AttendantRules::calcSoldierMax(tid, marching.level, marching.breach);
    ASSERT_GT(led, 0);
    EXPECT_EQ(marching.soldiers, led);
    EXPECT_EQ(server::homeSoldiersOf(role), atHome - led);
    const auto told = newcomer.pushes(cmd::SlgAddSoldiers);
    ASSERT_EQ(told.size(), 1u) << "the client hears of it as of a refill";
    EXPECT_EQ(told.front().id, 1);
    EXPECT_THAT(told.front().att_soldier_info,
                testing::ElementsAre(testing::Field(&rec_att_soldier::soldier_num, led)));
}

}  // namespace
