#include "server/Feature.h"
#include "server/features/player.h"
#include "support/EngineTest.h"

namespace server {
namespace {

struct GuildRolls : EngineTest {
    Rules rules;
    World world{rules, {}};
    Player& demo = world.playerOf(World::kDemoAccount);
    Player& novice = world.playerOf(World::kNoviceAccount);
    static constexpr int64_t kGuild = 990001;

    static std::vector<int64_t> uidsOf(const std::vector<Player*>& players) {
        std::vector<int64_t> uids;
        for (const Player* each : players) uids.push_back(each->uid());
        return uids;
    }
    std::vector<int64_t> members(World& in, int64_t guild = kGuild) { return uidsOf(playersOfLeague(in, guild)); }
};

TEST_F(GuildRolls, AGuildsPlayersFollowJoinsAndQuitsRefusedOrKeptAndASavedWorld) {
    using testing::ElementsAre;
    using testing::IsEmpty;
    const auto move = [&](Player& who, int64_t guild, bool refused) {
        return world.transact([&] {
            setLeague(who, guild);
            require(!refused, ResultCode::Failed);
        });
    };
    EXPECT_THAT(members(world, 0), IsEmpty());
    EXPECT_EQ(move(novice, kGuild, false), 0);
    EXPECT_EQ(move(demo, kGuild, false), 0);
    EXPECT_THAT(members(world), ElementsAre(demo.uid(), novice.uid()));

    // A refused quit keeps the member, and a refused join adds nobody.
    EXPECT_NE(move(demo, 0, true), 0);
    EXPECT_NE(move(world.rival(2), kGuild, true), 0);
    EXPECT_THAT(members(world), ElementsAre(demo.uid(), novice.uid()));

    // A member who leaves for another guild is of that one alone.
    EXPECT_EQ(move(demo, kGuild + 1, false), 0);
    EXPECT_THAT(members(world), ElementsAre(novice.uid()));
    EXPECT_THAT(members(world, kGuild + 1), ElementsAre(demo.uid()));

    // A saved world finds them again, the guilds that its seeds made among them.
    const int64_t seeded = leagueOf(world.rival(1));
    ASSERT_NE(seeded, 0);
    const std::vector<int64_t> seededMembers = members(world, seeded);
    World again(rules, world.save());
    EXPECT_THAT(members(again), ElementsAre(novice.uid()));
    EXPECT_THAT(members(again, kGuild + 1), ElementsAre(demo.uid()));
    EXPECT_EQ(members(again, seeded), seededMembers);
    EXPECT_THAT(seededMembers, testing::Contains(world.rival(1).uid()));
}

}  // namespace
}  // namespace server
