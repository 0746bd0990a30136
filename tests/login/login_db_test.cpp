/*
 * Checks which login data outlives a restart, namely the device id and the list of saved accounts,
 * and how two protocol versions are compared. The fixture's save moves time on before it writes,
 * and saved restarts the game before it reads, so the lists compared below come from storage.
 */
#include "data/LocalDB.h"
#include "data/LoginDB.h"
#include "support/GameTest.h"

using testing::ElementsAre;

namespace {

struct LoginData : GameTest {
    void save(const std::string& uid) {
        step(10);
        Game.loginDB->setLoginInfo({.uid = uid, .psw = "secret", .rem = true, .token = "secret"}, {}, true);
    }
    /// "slot:uid", the most recent first, as the next start reads them.
    std::vector<std::string> saved() {
        restart();
        std::vector<std::string> slots;
        // "LoginSInfo" is ten characters long, so substr(10) leaves the slot number: "LoginSInfo2"
        // gives "2".
        for (const SavedAccount& each : Game.loginDB->getSavedAcntList())
            slots.push_back(each.key.substr(10) + ":" + each.uid);
        return slots;
    }
};

TEST_F(LoginData, TheDeviceIdLasts) {
    const std::string id = Game.loginDB->getDeviceId();
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-zA-Z]{10}752000"));
    step(100);
    restart();
    EXPECT_EQ(Game.loginDB->getDeviceId(), id);
}

TEST_F(LoginData, FiveAccountsAreSavedWithoutTheirSecretsAndNoneOverwritesALiveOne) {
    for (const char* uid : {"a", "b", "c", "a"}) save(uid);
    EXPECT_EQ(Game.localDB->getStringForKey("LoginSInfo2"),
              R"({key="LoginSInfo2",uid="b",acnt="",psw="",rem=1,auto=0,agent=0,sign="",ltime=1741752020})");
    EXPECT_THAT(saved(), ElementsAre("1:a", "3:c", "2:b"));
    EXPECT_EQ(Game.loginDB->getAccount(), "a");
    EXPECT_EQ(Game.loginDB->getLoginSign(), "");

    // The argument is a position in the list, counted from 1, and not a slot: 1 removes a, which
    // leaves c and b, so 3 then finds nothing and c survives.
    Game.loginDB->deleteSaved(1);
    Game.loginDB->deleteSaved(3);
    EXPECT_THAT(toasts(), ElementsAre("没有这条账号记录"));
    Game.localDB->setStringForKey("LoginSInfo4", "{damaged");
    // d takes the freed slot 1, e the damaged slot 4 and f the empty slot 5; with five accounts
    // alive, g replaces b, the oldest, in slot 2.
    for (const char* uid : {"d", "e", "f", "g"}) save(uid);
    EXPECT_THAT(saved(), ElementsAre("2:g", "5:f", "4:e", "1:d", "3:c"));
}

TEST_F(LoginData, AnotherProtocolVersionIsToasted) {
    Game.loginDB->setSvrProtocolVer("5D5E76E7");
    EXPECT_TRUE(Game.loginDB->checkSvrAndCliProtocolVer());
    Game.loginDB->setSvrProtocolVer("5D5E76E8");
    EXPECT_FALSE(Game.loginDB->checkSvrAndCliProtocolVer());
    EXPECT_EQ(toasts().size(), 1u);
}

}  // namespace
