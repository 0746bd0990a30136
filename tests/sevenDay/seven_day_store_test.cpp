/*
 * Feeds event records straight into the client's store and checks what follows from them: the open
 * day, the current set of ids, the top score and the red dots. A record goes in through receive
 * and also moves the shop's open date, which the tests read back. A dot can come from a point
 * award, a claimable content or the day's goods, so tests of one source first quiet the others
 * with setSevenShopCheck or an activity without contents.
 */
#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ShopConfig.h"
#include "protocol/seven_day.h"
#include "support/GameTest.h"
#include "ui/activity/ActivityCom.h"
#include "ui/sevenDay/SevenDayCom.h"
#include "ui/sevenDay/SevenDayDB.h"
#include "ui/shop/ShopDB.h"

namespace {

class SevenDayStore : public GameTest {
protected:
    SevenDayDB& db() { return *Game.sevenDayDB; }
    // Leaving got out means a record with nothing claimed.
    void receive(int openDay, int point, std::vector<int> got = {}) {
        db().onProtocol(s2c_seven_day_data{.open_date = openDay, .point = point, .got_list = std::move(got)});
    }
    /// Day 1's first activity gets two contents, the first of them claimable.
    void giveDayOneContents(ActState first) {
        // Activity 41 has a content but gets no record below, which serves as the case of a
        // content the server has not reported.
        ActivityConfig.substitute(
            R"({"id": 61, "name": "每日挑战1", "content": [6101, 6102], "start_time": 1, "end_time": 14}
{"id": 41, "name": "每日目标1", "content": [4101]}
{"id": 71, "name": "每日福利1", "content": []})");
        // The second content is under way and never claimable, so the state passed in alone
        // decides whether activity 61 can be claimed.
        Game.actCom->getDB().setActLst(
            {{.id = 61, .content_id = 6101, .state = first}, {.id = 61, .content_id = 6102, .state = ActState::Got}});
    }
};

// These are the values the client shows until the first record comes: day 1, the first week's set
// and its top score.
TEST_F(SevenDayStore, BeforeAnyRecordOnlyDayOneIsOpenAndTheFirstSetShows) {
    EXPECT_EQ(db().getOpenDay(), 1);
    EXPECT_TRUE(Game.sevenDayCom->isSevenDayActOpen());
    EXPECT_TRUE(db().checkDayOpen(1));
    EXPECT_FALSE(db().checkDayOpen(2));
    EXPECT_EQ(db().getActIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(db().getActAwardIds(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(db().getMaxPoint(), 90);
}

TEST_F(SevenDayStore, TheBarEndsAtTheCurrentSetsTopScore) {
    receive(8, 40);
    EXPECT_EQ(Game.shopDB->getOpenDate(), 8);
    EXPECT_EQ(db().getActIds(), (std::vector<int>{8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(db().getActAwardIds(), (std::vector<int>{101, 102, 103, 104, 105, 106}));
    // The second set tops at 70, not at the first set's 90.
    EXPECT_EQ(db().getMaxPoint(), 70);
    // Going back to day 3 brings back 90: the top score follows the current set and is not kept as
    // a maximum.
    receive(3, 40);
    EXPECT_EQ(db().getMaxPoint(), 90);
}

TEST_F(SevenDayStore, PastTheLastDayTheEventIsOverAndEmpty) {
    receive(14, 0);
    EXPECT_TRUE(Game.sevenDayCom->isSevenDayActOpen());
    EXPECT_EQ(db().getOpenDay(), 14);
    // 100 points would reach any score of either set, so the dot stays out because the event is
    // over. The open day stays at 14, so isSevenDayActOpen is what tells day 15 from day 14.
    receive(15, 100);
    EXPECT_FALSE(Game.sevenDayCom->isSevenDayActOpen());
    EXPECT_EQ(db().getOpenDay(), 14);
    EXPECT_TRUE(db().getActIds().empty());
    EXPECT_TRUE(db().getActAwardIds().empty());
    EXPECT_EQ(db().getMaxPoint(), 0);
    EXPECT_FALSE(db().checkSevenDayRed());
}

TEST_F(SevenDayStore, AnAwardIsRedFromItsScoreUntilClaimed) {
    // 19 points already reach award 1, which is unclaimed.
    receive(1, 19);
    EXPECT_TRUE(db().getSevenDayPointRed());
    receive(1, 20, {1});
    EXPECT_TRUE(db().getSevenDayPointRed()) << "20 reaches award 2 exactly";
    // One point short of award 3, with both awards below it claimed, so nothing is left to
    // collect.
    receive(1, 29, {1, 2});
    EXPECT_FALSE(db().getSevenDayPointRed());
    EXPECT_TRUE(db().checkSevenDayAwardIsGot(2));
    EXPECT_FALSE(db().checkSevenDayAwardIsGot(3));
}

TEST_F(SevenDayStore, ARefusedRecordKeepsTheLastOne) {
    receive(5, 30, {1});
    // Apart from its code this record is empty. Were it taken in, the day, the points and the
    // claimed list would be lost.
    db().onProtocol(s2c_seven_day_data{.code = 1});
    EXPECT_EQ(Game.shopDB->getOpenDate(), 5);
    EXPECT_EQ(db().getSevenDayPoint(), 30);
    EXPECT_EQ(db().getSevenDayGotList(), (std::vector<int>{1}));
}

TEST_F(SevenDayStore, ADayIsRedForAClaimableContentOfItsActivities) {
    giveDayOneContents(ActState::CanSubmit);
    // Leaves the activities as the one source of day 1's dot.
    db().setSevenShopCheck(true);
    EXPECT_TRUE(db().checkActCanGetAward(1, 61));
    EXPECT_FALSE(db().checkActCanGetAward(1, 41)) << "a content without a record is not claimable";
    // Activity id 0 stands for no activity and must give false.
    EXPECT_FALSE(db().checkActCanGetAward(1, 0));
    EXPECT_FALSE(db().checkActCanGetAward(2, 61)) << "day 2 is locked";
    EXPECT_TRUE(db().checkDayRed(1));
    EXPECT_TRUE(db().checkSevenDayRed());

    // An activity update recomputes the days' dots.
    Game.actCom->getDB().setActLst({{.id = 61, .content_id = 6101, .state = ActState::Finish}});
    // The message itself carries no records. The new state is read from the activity list set just
    // before, so that list must be changed first.
    db().onProtocol(s2c_activity_update{});
    EXPECT_FALSE(db().checkDayRed(1));
    EXPECT_FALSE(db().checkSevenDayRed());
}

TEST_F(SevenDayStore, OpeningAShopTabSilencesTheGoodsDotsForGood) {
    // Without contents no activity can light a dot, so what is red below comes from the goods.
    ActivityConfig.substitute(R"({"id": 61, "content": []})");
    receive(2, 0);
    EXPECT_TRUE(db().checkShopCanBuy(1, 1015));
    EXPECT_TRUE(db().checkDayRed(2));
    EXPECT_FALSE(db().checkShopCanBuy(3, 1017)) << "day 3 is locked";
    // One call puts out the goods' dots of both open days, not just of the day whose tab was
    // opened.
    db().setSevenShopCheck(true);
    EXPECT_FALSE(db().checkShopCanBuy(1, 1015));
    EXPECT_FALSE(db().checkDayRed(1));
    EXPECT_FALSE(db().checkDayRed(2));
    // A later record for the same day must not bring the dots back.
    receive(2, 0);
    EXPECT_TRUE(db().getSevenShopCheck());
}

}  // namespace
