/*
 * Plays the treasure hunt on the world map from the dig to the end of the event it leaves: a
 * question to answer, or a guardian to fight, pay off or leave. A test first sets the server's
 * record of the player, then lets the client learn of it by a request, a direct trigger or a new
 * login. It then taps through the views and checks what was sent, what shows and what the server
 * keeps. The event stays on the server until it is settled, which is why an unsettled one can come
 * up again.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "config/StringTable.h"
#include "config/WorldMapConfig.h"
#include "engine/widget/Text.h"
#include "ui/battle/BattleDB.h"
#include "server/features/world_events.h"
#include "slg/WorldMapJourney.h"
#include "support/LineUps.h"
#include "ui/common/UIManager.h"
#include "ui/slg/CCSlgTreasure.h"
#include "ui/slg/SlgBaseCom.h"

namespace {

class WorldTreasure : public WorldMapJourney {
protected:
    /// The server holds a dug-up treasure's event, as the dig leaves it.
    void pending(int eventId, int questionId) {
        // Changes just the server's record. The client shows nothing until the test triggers the
        // event or logs in again.
        arrange([&] { server::keepsakesOf(me()).event = {.op = 4, .event_id = eventId, .question_id = questionId}; });
    }
    // Gives null while the view is not open, which the tests use both to wait for a view and to
    // see it gone. A reference taken from it holds only as long as the view stays open.
    template <class View>
    View* open() {
        return Game.uiManager->getLayer<View>();
    }
};

// The forfeited answer is the one before the right one, going round from 1 to 3, so it can never
// equal it. The hint changes at four fifths of the second power: 800 of 1000 still gets the middle
// hint and 799 the last.
TEST(WorldTreasureRules, LeavingAQuestionNeverSendsTheRightAnswerAndTheFightHintFollowsThePower) {
    EXPECT_EQ(CCSlgTreasureEvent::forfeitAnswer(1), 3);
    EXPECT_EQ(CCSlgTreasureEvent::forfeitAnswer(2), 1);
    EXPECT_EQ(CCSlgTreasureEvent::forfeitAnswer(3), 2);
    EXPECT_EQ(CCSlgTreasureMon::fightHint(1000, 1000), "slg_treasure_tips10");
    EXPECT_EQ(CCSlgTreasureMon::fightHint(800, 1000), "slg_treasure_tips11");
    EXPECT_EQ(CCSlgTreasureMon::fightHint(799, 1000), "slg_treasure_tips12");
}

/// A hunt under way, its treasure a few tiles from the castle: the world map shows it there with its shaking button,
/// and a tap on the button digs it up after the dig's time, and the dig's answer leaves an event or nothing to dig.
TEST_F(WorldTreasure, AHuntUnderWayShowsItsTreasureBesideTheCastleAndATapDigsItUp) {
    CCslgMapUI& map = enterMap();
    const int spot = emptyTileNearHome(map);
    arrange([&] { server::keepsakesOf(me()).treasure = {.type = TREASURE_MAP_ITEM_TYPE::LOW, .pos = spot}; });
    // Operation 0 fetches the hunt just placed on the server, since the map was opened before it
    // existed.
    Game.slgCom->reqTreasureMapOp(0);
    player.waitUntil([&] { return player.finds("panTips/btnTips"); });
    player.wait(0.3).shot("world-treasure-beside-the-castle");
    // Compares screen positions, so a button left at the wrong tile or in a corner fails even
    // though it exists.
    EXPECT_LT((player.centerOf("panTips/btnTips") - tileCentre(map, spot)).length(), 200)
        << "the button floats over the treasure's tile";

    player.tap("panTips/btnTips");
    // Operation 2 is the dig. It is sent some time after the tap, so the test waits for the
    // request itself and then a little longer for its answer.
    player.waitUntil([&] { return server.received(cmd::SlgTreasureMap).back() == Value::list({2}); });
    player.wait(0.5);
    // A position of 0 stands for no hunt, and a nonzero event id for an event still waiting.
    EXPECT_EQ(server::keepsakesOf(me()).treasure.pos, 0) << "dug up, the hunt is over";
    EXPECT_NE(server::keepsakesOf(me()).event.event_id, 0);
}

TEST_F(WorldTreasure, AFreshQuestionComesAfterItsDialogAndAWrongAnswerShowsItsLineAndRewards) {
    enterMap();
    // The server needs the event too, otherwise it would refuse the answer sent below and no
    // result would show.
    pending(202, 200101);
    const QuestionsRow& row = *QuestionsConfig.find(200101);
    // The test taps answer 2 as the wrong one, which holds only while the table says 1 is right.
    ASSERT_EQ(row.corret, 1);
    // The last argument marks the event as fresh. For a question this puts the dialog first, while
    // false goes straight to the question.
    Game.slgCom->onTreasureEventTrigger(202, 200101, true);
    player.waitUntil([this] { return open<CCSlgTreasureDialog>() != nullptr; });
    player.wait(0.3).shot("world-treasure-dialog");
    EXPECT_EQ(open<CCSlgTreasureEvent>(), nullptr) << "the question waits for the dialog";
    player.tap("panContent");
    player.waitUntil([this] { return open<CCSlgTreasureEvent>() != nullptr; });
    CCSlgTreasureEvent& view = *open<CCSlgTreasureEvent>();
    player.wait(0.3).shot("world-treasure-question");
    EXPECT_TRUE(view.at("panMain/panAnswer/pan_1").isVisible());
    EXPECT_TRUE(view.at("panMain/panAnswer/pan_2").isVisible());
    EXPECT_FALSE(view.at("panMain/panAnswer/pan_3").isVisible()) << "two answers";
    player.tapAt({320, 60});
    EXPECT_NE(open<CCSlgTreasureEvent>(), nullptr) << "the shade does nothing while the answers show";

    player.tap("panMain/panAnswer/pan_2");
    // The answers go away when the server's reply arrives and not at the tap, so this also waits
    // for the reply.
    player.waitUntil([&] { return !view.at("panMain/panAnswer").isVisible(); });
    EXPECT_EQ(server.received(cmd::SlgTreasureEvent).back(), Value::list({2}));
    // The line shown belongs to the answer given, here the second, and a wrong answer still has
    // rewards to show.
    EXPECT_EQ(view.at<Text>("panMain/labDesc").getString(), row.result_tips2);
    EXPECT_TRUE(view.at("panMain/panAward").isVisible());
    player.wait(0.3).shot("world-treasure-result");
    player.tapAt({320, 60});
    EXPECT_EQ(open<CCSlgTreasureEvent>(), nullptr) << "answered, the shade closes it";
}

TEST_F(WorldTreasure, LeavingAThreePersonQuestionAsksAndForfeitsWithAWrongAnswer) {
    enterMap();
    pending(203, 300102);
    const QuestionsRow& row = *QuestionsConfig.find(300102);
    Game.slgCom->onTreasureEventTrigger(203, 300102, false);
    player.waitUntil([this] { return open<CCSlgTreasureEvent>() != nullptr; });
    CCSlgTreasureEvent& view = *open<CCSlgTreasureEvent>();
    EXPECT_TRUE(view.at("panMain/panMutNpc").isVisible());
    EXPECT_TRUE(view.at("panMain/panAnswer/pan_3").isVisible());
    player.wait(0.3).shot("world-treasure-three");
    // In the box that asks, btn1 cancels and btn2 confirms. Both ways are tried in turn on the
    // same open question.
    player.tap("panMain/btnClose").tap("btn1");
    EXPECT_NE(open<CCSlgTreasureEvent>(), nullptr) << "cancelling leaves the question open";
    player.tap("panMain/btnClose").tap("btn2").wait(0.3);
    // Leaving is sent as an ordinary answer, worked out from the right one, so the server settles
    // the event as it would any wrong answer.
    EXPECT_EQ(server.received(cmd::SlgTreasureEvent).back(),
              Value::list({CCSlgTreasureEvent::forfeitAnswer(row.corret)}));
    EXPECT_EQ(open<CCSlgTreasureEvent>(), nullptr);
    EXPECT_EQ(server::keepsakesOf(me()).event.event_id, 0);
}

TEST_F(WorldTreasure, TheGuardianIsPaidOffOrTheTreasureGivenUpAfterAsking) {
    enterMap();
    pending(104, 18001);
    Game.slgCom->onTreasureEventTrigger(104, 18001, true);
    player.waitUntil([this] { return open<CCSlgTreasureMon>() != nullptr; });
    player.wait(0.3).shot("world-treasure-guardian");
    CCSlgTreasureMon& view = *open<CCSlgTreasureMon>();
    EXPECT_FALSE(view.at<Text>("panMain/labName").getString().empty());
    // The wording of the choices comes from row 1 of the table, not from the row of the guardian's
    // own question.
    EXPECT_EQ(view.at<Text>("panMain/panAnswer2/labAnswer").getString(), QuestionsConfig.find(1)->dialogue2);

    // Closing asks whether to give the treasure up; cancelling keeps the three choices.
    player.tap("panMain/btnClose").tap("btn1");
    ASSERT_NE(open<CCSlgTreasureMon>(), nullptr);
    // Read after the cancelled closing and just before the choice, so the gain measured below
    // belongs to the payment alone.
    const int64_t silver = holds(AttrTriple(E_CURRENCY_ATTR::SILVER));
    player.tap("panMain/panAnswer2").wait(0.3);
    EXPECT_EQ(server.received(cmd::SlgTreasureEvent).back(), Value::list({2}));
    EXPECT_EQ(open<CCSlgTreasureMon>(), nullptr);
    EXPECT_GT(holds(AttrTriple(E_CURRENCY_ATTR::SILVER)), silver) << "the guardian's treasure is paid out";
}

/// 与之一战 fights the guardian with the line-up: the treasure is only the won fight's, which its result screen lists, and
/// a lost fight leaves the guardian on its treasure, to come up again when the map shows.
TEST_F(WorldTreasure, TheGuardiansTreasureIsWonByTheFightAndALostOneLeavesItGuarded) {
    constexpr int kGuardian = 18030;
    const AttrTriple silver(E_CURRENCY_ATTR::SILVER);
    // Plays one whole fight from a new login and returns the silver it brought. The line-up is
    // placed on the server first, because the login is what brings it and the waiting event to the
    // client.
    const auto fight = [&](bool weak, const std::string& name) {
        arrange([&] { placeStrongestOrWeakest(me(), E_DEPLOY_TYPE::ATTENDANT, weak); });
        pending(104, kGuardian);
        relogin();
        enterMap();
        // The waiting event comes up by itself once the map shows.
        player.waitUntil([this] { return open<CCSlgTreasureMon>() != nullptr; });
        player.wait(0.3).shot("world-guardian-" + name + "-offer");
        player.tap("panMain/panAnswer1");
        player.waitUntil([this] { return player.finds("btnBattle"); });
        player.wait(2).shot("world-guardian-" + name + "-line-up");
        // Taken after the login and the line-up, so nothing received earlier counts as the fight's
        // gain.
        const int64_t before = holds(silver);
        player.tap("btnBattle");
        // The confirmation may or may not appear, depending on the line-up, so it is answered only
        // when it is there.
        if (player.sees("确定")) player.tapText("确定");
        player.waitUntil([&] { return server.received(cmd::SlgTreasureEvent).back() == Value::list({1}); });
        player.wait(3).shot("world-guardian-" + name + "-fight");
        // Gives the fight up to 180 seconds to reach its result. If it never comes, the loop ends
        // and the checks after it fail instead of the test hanging.
        for (int i = 0; i < 90 && !player.finds("btn_close2"); ++i) player.wait(2);
        player.shot("world-guardian-" + name + "-result");
        return holds(silver) - before;
    };

    // The lost fight has to come first: it leaves the event in place, while a win ends it.
    EXPECT_EQ(fight(true, "lost"), 0) << "a lost fight wins nothing";
    EXPECT_TRUE(player.finds("Panel_failed"));
    EXPECT_TRUE(Game.battleDB->getReward().empty()) << "the lost fight's record carries no treasure";
    EXPECT_EQ(server::keepsakesOf(me()).event.question_id, kGuardian) << "the guardian still holds its treasure";
    player.tap("btn_close2");
    player.waitUntil([this] { return open<CCSlgTreasureMon>() != nullptr; });
    player.wait(0.3).shot("world-guardian-again");

    const int64_t won = fight(false, "won");
    EXPECT_GT(won, 0) << "a won fight pays the treasure out";
    EXPECT_FALSE(player.finds("Panel_failed"));
    const std::vector<AttrTriple> listed = Game.battleDB->getReward();
    // Ties the screen to the purse: the silver listed has to be exactly the amount the player
    // gained.
    EXPECT_THAT(listed, testing::Contains(silver.withNum(won))) << "the result screen lists the treasure";
    EXPECT_TRUE(player.finds("Panel_reward"));
    EXPECT_EQ(server::keepsakesOf(me()).event.event_id, 0) << "won, the event is over";
    player.tap("btn_close2").wait(2);
    EXPECT_EQ(open<CCSlgTreasureMon>(), nullptr) << "nothing comes up again";
}

/// 放弃宝藏 forfeits the guarded treasure alone: a hunt begun since the dig goes on, and with none under way the
/// give-up is not refused.
TEST_F(WorldTreasure, GivingTheGuardedTreasureUpLeavesAHuntUnderWayGoingOn) {
    CCslgMapUI& map = enterMap();
    const int spot = emptyTileNearHome(map);
    // Runs once with a hunt at a real tile and once with 0, which means no hunt, on the same open
    // map.
    for (const int hunting : {spot, 0}) {
        SCOPED_TRACE(hunting);
        arrange([&] { server::keepsakesOf(me()).treasure = {.type = TREASURE_MAP_ITEM_TYPE::LOW, .pos = hunting}; });
        pending(104, 18001);
        // Brings the client's copy of the hunt in line with the server before the guardian
        // appears, since both copies are compared at the end.
        Game.slgCom->reqTreasureMapOp(0);
        player.wait(0.3);
        Game.slgCom->onTreasureEventTrigger(104, 18001, false);
        player.waitUntil([this] { return open<CCSlgTreasureMon>() != nullptr; });
        player.wait(0.3);
        // The toasts shown so far are counted, so one that arrives after the give-up stands out as
        // a refusal.
        const size_t codes = toasts().size();
        player.tap("panMain/panAnswer3").tap("btn2").wait(0.5);
        EXPECT_EQ(open<CCSlgTreasureMon>(), nullptr);
        // Giving up goes out as operation 3 of the map command, not as an answer to the event like
        // the other two choices.
        EXPECT_EQ(server.received(cmd::SlgTreasureMap).back(), Value::list({3}));
        EXPECT_EQ(server::keepsakesOf(me()).event.event_id, 0) << "the guardian's treasure is given up";
        EXPECT_EQ(server::keepsakesOf(me()).treasure.pos, hunting);
        EXPECT_EQ(Game.slgCom->getTreasureData().pos, hunting);
        EXPECT_EQ(toasts().size(), codes) << "no refusal";
        if (hunting != 0) {
            player.waitUntil([&] { return player.finds("panTips/btnTips"); });
            player.wait(0.3).shot("world-treasure-hunt-after-the-guardian");
        }
    }
}

TEST_F(WorldTreasure, AnAnswerTheServerRefusesLeavesTheQuestionOnScreen) {
    enterMap();
    // No event is placed on the server here, so the question exists for the client alone and its
    // answer has to be refused.
    Game.slgCom->onTreasureEventTrigger(202, 200101, false);
    player.waitUntil([this] { return open<CCSlgTreasureEvent>() != nullptr; });
    CCSlgTreasureEvent& view = *open<CCSlgTreasureEvent>();
    player.tap("panMain/panAnswer/pan_1").wait(0.3);
    // The view counts as answered from the tap on, whatever the server says. That is why closing
    // it below asks nothing, although no result was shown.
    EXPECT_TRUE(view.isAnswered());
    EXPECT_TRUE(view.at("panMain/panAnswer").isVisible()) << "no event on the server: no result";
    player.tap("panMain/btnClose");
    EXPECT_EQ(open<CCSlgTreasureEvent>(), nullptr) << "answered, it closes without asking";
}

}  // namespace
