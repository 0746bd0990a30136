// A world saved before located monsters left the map at the end of their told time holds monsters whose time was told
// and that nothing lists to leave: once loaded, each leaves at its time, or at once when that has passed.
#include "config/WorldMapConfig.h"
#include "server/Server.h"
#include "server/features/world.h"
#include "support/EngineTest.h"

namespace {

/// The located monsters' tiles, furthest from the demo castle first, away from the marches that the rivals make.
std::vector<int> locatedMonsters(server::Server& server) {
    const int home = server::readSide(server.player()).pos;
    std::vector<int> tiles;
    for (const auto& [grid, bucket] : server::readObjects(server.world()).monsters) {
        for (const auto& [key, monster] : bucket) {
            const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
            if (row && row->type == SLG_MON_TYPE::Locate) tiles.push_back(key);
        }
    }
    std::ranges::sort(tiles, std::greater{}, [home](int key) { return calcGridDistance(key, home); });
    return tiles;
}

const WorldMonsterRecord* monsterAt(server::Server& server, int key) {
    return findInBuckets(server::readObjects(server.world()).monsters, key);
}

struct WorldSaves : EngineTest {};

TEST_F(WorldSaves, ALocatedMonsterWhoseTimeWasToldBeforeItsLeavingWasKeptLeavesAtItsTime) {
    Value saved;
    int soon = 0, past = 0, untold = 0;
    double leaves = 0;
    {
        server::Server before;
        const std::vector<int> located = locatedMonsters(before);
        ASSERT_GE(located.size(), 3u);
        std::tie(soon, past, untold) = std::tuple(located[0], located[1], located[2]);
        const double now = double(before.world().now());
        leaves = now + 600;
        server::WorldObjects& objects = server::objectsOf(before.world());
        server::changeInBuckets(objects.monsters, soon)->end_time = leaves;
        server::changeInBuckets(objects.monsters, past)->end_time = now - 30;
        objects.leaving.clear();
        saved = before.world().save();
    }
    // As the world was written then: with no list of leaving monsters at all.
    Value world = saved["world"];
    Value objects = world["WorldObjects"];
    ASSERT_TRUE(objects["leaving"].isMap());
    objects.set("leaving", Value());
    world.set("WorldObjects", objects);
    saved = Value::map({{"world", world}, {"players", saved["players"]}});

    server::Server after({.world = &saved});
    const auto passTo = [&](double time) {
        after.world().setTime(int64_t(time));
        after.world().tick();
    };
    ASSERT_TRUE(monsterAt(after, past) && monsterAt(after, soon));
    passTo(double(after.world().now()) + 1);
    EXPECT_FALSE(monsterAt(after, past)) << "one whose time has passed leaves at the next second";
    EXPECT_TRUE(monsterAt(after, soon));

    passTo(leaves - 5);
    ASSERT_TRUE(monsterAt(after, soon)) << "it stays until its time";
    const WorldMonsterRecord* back = monsterAt(after, past);
    ASSERT_TRUE(back) << "one that left stands again later, as a fallen one does";
    EXPECT_EQ(back->end_time, 0) << "with no time told";

    passTo(leaves + 1);
    EXPECT_FALSE(monsterAt(after, soon));
    EXPECT_TRUE(monsterAt(after, untold)) << "one whose time was never told stays";
}

}  // namespace
