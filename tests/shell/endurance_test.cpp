#include "Game.h"
#include "engine/scene/Scheduler.h"
#include "protocol/mail.h"
#include "support/Journey.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleDeployData.h"
#include "ui/deploy/deployParams.h"

namespace {

class Endurance : public Journey {
protected:
    /// Nodes, timers and listeners, once all that is passing has passed.
    std::array<size_t, 3> countLiving() {
        player.wait(5);
        return {Node::liveCount(), scheduler().timerCount(), eventDispatcher().listenerCount()};
    }
    /// Opens and closes each view once, and gives the number of rounds.
    int visitViews() {
        constexpr const char* kEntries[] = {"btnBag", "btnAttendant", "btnMail", "btnFriend", "panChat", "panPower"};
        for (const char* entry : kEntries) player.tap(entry, 0.1).back(0.1);
        return std::size(kEntries);
    }
};

TEST_F(Endurance, ClosedViewsLeaveNothingBehind) {
    constexpr int kRounds = 1000;
    // Full stores, so that the home city's buildings lay out no further drops while the rounds go by.
    passTime(7 * 86'400);
    visitViews();
    const auto before = countLiving();
    for (int rounds = 0; rounds < kRounds;) rounds += visitViews();
    EXPECT_EQ(countLiving(), before);
}

TEST_F(Endurance, LoginsLeaveNothingBehind) {
    relogin();
    const auto before = countLiving();
    for (int round = 0; round < 20; ++round) relogin();
    EXPECT_EQ(countLiving(), before);
}

TEST_F(Endurance, AClientEndedBeforeItsReplyFindsWhatTheServerDidOnItsNextStart) {
    const AttrTriple compensation = AttrTriple::item(10032);
    const int64_t held = me().holds(compensation);
    player.tap("btnMail").tapText("维护补偿");
    server.mishaps.drop(cmd::MailExtract);
    player.tapText("领取附件", 0.1);
    ASSERT_EQ(server.received(cmd::MailExtract).size(), 1u);
    restart();
    EXPECT_EQ(holds(compensation), held + 5);
    player.tap("btnMail").tapText("维护补偿");
    EXPECT_TRUE(player.sees("已领取"));
}

TEST_F(Endurance, AFightsParametersGoWithTheGameAfterItsLineUpWasEdited) {
    player.tap("btnDungeon").wait(1).tap("panDetail/btn/panel").wait(4);
    const std::weak_ptr<deployParams> params = Game.battleDB->getDeployData()->deployParams;
    player.tap("Panel_me/btnDeploy").wait(1).back();
    ASSERT_FALSE(params.expired());
    restart();
    EXPECT_TRUE(params.expired());
}

}  // namespace
