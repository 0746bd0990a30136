/*
 * Follows the activation of game functions from the client's request to the server's record and
 * back after a new login. The fixture adds three rows to the shipped table before it logs in, then
 * empties the jade balance so that each test decides what can be paid.
 */
#include "config/GameSystemConfig.h"
#include "data/GameSystemCom.h"
#include "engine/platform/Files.h"
#include "protocol/game_system.h"
#include "support/Journey.h"

namespace {

constexpr int kSpring = 9001;
constexpr int kSecondSpring = 9002;
constexpr int kBazaar = 9003;
const AttrTriple kJade{E_CURRENCY_ATTR::MYSTERY_JADE};

/// A young account in a game that has three more functions than usual.
struct Activation : Journey {
    // The empty name leaves the login for later, since the extra rows must be in the table before
    // the account enters.
    Activation() : Journey("") {
        GameSystemConfig.substitute(files().read(GameSystemConfig.file()).value() + R"(
{"id": 9001, "from_server": 2, "active_cost": [[1, 15, 2]]}
{"id": 9002, "from_server": 2, "pre_sys_id": 9001}
{"id": 9003, "from_server": 1, "condition": [[1, 15, 50]]})");
        login("novice");
        setHolding(kJade.withNum(0));
    }

    bool activate(int systemId) {
        bool activated = false;
        // The callback runs on success, so a refusal shows as the untouched false once the short
        // wait is over.
        Game.gameSystemCom->reqBuildingOpen(systemId, {this, [&] { activated = true; }});
        wait(0.1);
        return activated;
    }
    static bool isOpen(int systemId) { return Game.gameSystemCom->isOpenBySystemId(systemId); }
};

TEST_F(Activation, IsCheckedChargedOnceAndRemembered) {
    // Without jade none can open: 9001 costs 2, 9002 needs 9001 first, and 9003 has a condition of
    // 50.
    EXPECT_FALSE(activate(kSecondSpring) || activate(kBazaar) || activate(kSpring));
    EXPECT_FALSE(isOpen(kSecondSpring) || isOpen(kBazaar) || isOpen(kSpring));
    EXPECT_EQ(toasts().at(0), "尚未满足激活条件");

    me().grant({kJade.withNum(5)});
    EXPECT_TRUE(activate(kSpring) && isOpen(kSpring));
    EXPECT_FALSE(activate(kSpring));
    // Of the 5 jade one activation took 2; the refused repeat took nothing.
    EXPECT_EQ(me().holds(kJade), 3);

    // Clears the client's copy alone, so what is open after the login must have come from the
    // server.
    Game.resetData();
    EXPECT_FALSE(isOpen(kSpring));
    relogin();
    EXPECT_TRUE(isOpen(kSpring));
}

TEST_F(Activation, TheServerPushesWhatItOpensByItself) {
    me().grant({kJade.withNum(50)});
    wait(2);
    EXPECT_TRUE(isOpen(kBazaar));
}

}  // namespace
