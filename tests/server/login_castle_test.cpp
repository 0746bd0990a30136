/*
 * Overwrites the name in the demo castle's map record directly, then logs the player in twice and
 * expects the map to show the player's own name after each login.
 */
#include "config/WorldMapConfig.h"
#include "server/Feature.h"
#include "server/features/player.h"
#include "server/features/world.h"
#include "support/EngineTest.h"

namespace server {
namespace {

TEST(LoginCastle, ALoginPutsTheCastlesRecordAnewOnlyWhereTheMapShowsItOtherwise) {
    const Rules rules;
    World world(rules, {});
    Player& demo = world.playerOf(World::kDemoAccount);
    const int pos = readSide(demo).pos;
    ASSERT_NE(pos, 0);
    // Looks the castle up anew at each call, by big grid and then by position, so a replaced
    // record is seen; at() throws if either entry is gone.
    const auto shownName = [&] {
        const auto& bucket = readObjects(world).castles.at(converGridKeyToBigGrid(pos));
        return bucket.at(pos).name;
    };
    ASSERT_EQ(shownName(), nameOf(demo));

    // A record saved with a figure of its own takes the castle's at the login.
    changeInBuckets(objectsOf(world).castles, pos)->name = "旧名";
    world.setOnline(demo, true);
    EXPECT_EQ(shownName(), nameOf(demo));
    // The second login meets a record that already agrees, and the name must stay as it is.
    world.setOnline(demo, false);
    world.setOnline(demo, true);
    EXPECT_EQ(shownName(), nameOf(demo));
}

}  // namespace
}  // namespace server
