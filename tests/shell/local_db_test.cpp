/*
 * Checks what Game.localDB keeps and where: values set for a key, and pairs that go to the
 * encrypted games.db. A restart stands between writing and reading where the point is that data
 * lasts. The other tests cover keys with special treatment, a player whose data is not there yet,
 * and a damaged database.
 */
#include "data/LocalDB.h"

#include "data/Installation.h"
#include "engine/platform/Files.h"
#include "support/GameTest.h"

namespace {

using LocalDBTest = GameTest;
using testing::HasSubstr;
using testing::Not;

TEST_F(LocalDBTest, ValuesLastAcrossARestartAndPairsAreEncrypted) {
    // A key full of quotes and SQL has to be stored as mere text and found again unchanged.
    const std::string awkwardKey = "it's'); DROP TABLE USERINFO; --";
    Game.localDB->setIntForKey("svrId", 7);
    // An empty optional writes nothing, so the 7 stays.
    Game.localDB->setIntForKey("svrId", std::nullopt);
    Game.localDB->insertUsrValue("deviceid", 1);
    // The second insert replaces the first, and the number comes back as text.
    Game.localDB->insertUsrValue("deviceid", 20250312);
    Game.localDB->insertUsrValue(awkwardKey, "a \"secret\"");
    restart();

    EXPECT_EQ(Game.localDB->getIntForKey("svrId"), 7);
    EXPECT_EQ(Game.localDB->getUsrValue("deviceid"), "20250312");
    EXPECT_EQ(Game.localDB->getUsrValue(awkwardKey), "a \"secret\"");
    // Reads the raw bytes of the file, where the stored word must not appear in plain form.
    EXPECT_THAT(files().read(files().getWritablePath() + "games.db").value(), Not(HasSubstr("secret")));
}

TEST_F(LocalDBTest, VersionsAndSavedAccountsGoToTheKeyValueStore) {
    EXPECT_EQ(Game.localDB->getUsrValue("neverSet"), std::nullopt);
    // Unlike an ordinary unset key, which gives no value, this one gives an empty text.
    EXPECT_EQ(Game.localDB->getUsrValue("LoginSInfo3"), "");
    EXPECT_EQ(Game.localDB->getUsrValue("res_ver_2"), installation().ClientAppVersion);
    Game.localDB->insertUsrValue("myLoginSInfo1", "qinghe");
    EXPECT_EQ(Game.localDB->getStringForKey("myLoginSInfo1"), "qinghe");
}

TEST_F(LocalDBTest, NothingIsKeptForAPlayerWhoseDataHasNotArrived) {
    Game.localDB->setPlayerIntValue("seen", 1);
    // The value was not kept under the bare key either, so it cannot pass to another player.
    EXPECT_EQ(Game.localDB->getIntForKey("seen"), 0);
    EXPECT_EQ(Game.localDB->getPlayerIntValue("seen"), std::nullopt);
    EXPECT_FALSE(Game.localDB->isResetDailyRecord("seen"));
}

TEST_F(LocalDBTest, ADamagedDatabaseIsNamedAndReplaced) {
    // These bytes are no database. The restart makes the game open the file afresh instead of
    // going on with the one it had open.
    files().write("games.db", std::string(4096, 'x'));
    restart();
    // The database opens when it is first used, which the launch does not wait for.
    Game.localDB->insertUsrValue("deviceid", "new");
    EXPECT_TRUE(logged("games.db"));
    EXPECT_EQ(Game.localDB->getUsrValue("deviceid"), "new");
}

}  // namespace
