/*
 * Plays the seven-day event through its pages by taps, and compares what the screen shows with
 * what the client's stores hold and what the server was asked. The open day decides which day is
 * selected and which set of awards and activities shows, so the tests that need a later day move
 * time on before they open the page. Tests that need certain contents replace the config tables
 * before openEvent, then put records into the activity store or push them from the server. A
 * reward popup may cover the page after a claim or a purchase, and is closed before the test goes
 * on.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/ActivitySevenConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/seven_day.h"
#include "support/Journey.h"
#include "types/GlobalEvent.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/UIManager.h"
#include "ui/sevenDay/SevenDayAwardUI.h"
#include "ui/sevenDay/SevenDayCom.h"
#include "ui/sevenDay/SevenDayDB.h"
#include "ui/sevenDay/SevenDayUI.h"
#include "ui/sevenDay/sevenDayRankUI.h"
#include "ui/shop/ShopDB.h"

namespace {

class SevenDayJourney : public Journey {
protected:
    // Returns the page only after the wait has seen it open, so getLayer has a layer to give.
    SevenDayUI& openEvent() {
        player.tapText("七日盛典").waitUntil([] { return Game.uiManager->isOpen<SevenDayUI>(); });
        return *Game.uiManager->getLayer<SevenDayUI>();
    }
    /// The award list's row of that score.
    Node& awardRow(int score) {
        // The rows are searched again at each call, so a caller that asks after a claim gets the
        // row as it stands then. The first row with that score is taken.
        for (Node* row : player.matches("panPointItem")) {
            if (row->at<Text>("panDesc/labValue").getString() == std::to_string(score)) return *row;
        }
        fail("no award row of %s points", score);
    }
};

TEST_F(SevenDayJourney, TheEventPageShowsTheDaysGoodsAndPointAwards) {
    SevenDayUI& page = openEvent();
    EXPECT_EQ(page.getSelectedDay(), 1);
    EXPECT_EQ(page.getSelectedTab(), SevenDayUI::ACT_1);
    EXPECT_TRUE(player.sees("每日挑战1"));
    // The player starts with 35 points, and 90 is the top score of the first week's set. The
    // checks on the awards below rest on this 35.
    EXPECT_TRUE(player.sees("35/90"));
    EXPECT_TRUE(Game.sevenDayDB->checkSevenDayRed());
    player.shot("seven-day-event");

    // Day 2 is still locked on the first day: the tap gives a toast and the selection stays where
    // it was.
    player.tapText("第二天");
    EXPECT_THAT(toasts(), testing::Contains("暂未开启"));
    EXPECT_EQ(page.getSelectedDay(), 1);

    player.tap("panAward").waitUntil([] { return Game.uiManager->isOpen<SevenDayAwardUI>(); });
    player.shot("seven-day-awards");
    // 35 points reach the award at 30 but not the one at 50.
    EXPECT_TRUE(awardRow(30).at<Button>("btnGet").isEnabled());
    EXPECT_FALSE(awardRow(50).at<Button>("btnGet").isEnabled());
    const int64_t silver = holds(AttrTriple(E_CURRENCY_ATTR::SILVER));
    player.tap(awardRow(10).at("btnGet"));
    if (Game.uiManager->isOpen<ComAwardContent>()) player.back();
    // The claimed row swaps its button for the got mark once the reply is in, so the wait is on
    // the mark. The silver is compared after that.
    player.waitUntil([&] { return awardRow(10).at("imgGot").isVisible(); });
    EXPECT_FALSE(awardRow(10).at("btnGet").isVisible());
    EXPECT_EQ(holds(AttrTriple(E_CURRENCY_ATTR::SILVER)), silver + 50000);
    // The store goes by award id, not by score: the row of 10 points is award 1.
    EXPECT_TRUE(Game.sevenDayDB->checkSevenDayAwardIsGot(1));
    player.tapOutside();
    // This must be asked before the goods tab is opened, since opening it turns the same call to
    // false.
    EXPECT_TRUE(Game.sevenDayDB->checkShopCanBuy(1, 1015));
    player.tapText("超值划算").shot("seven-day-goods");
    EXPECT_FALSE(Game.sevenDayDB->checkShopCanBuy(1, 1015)) << "the goods' dot is gone once their tab was opened";
    EXPECT_TRUE(player.sees("限购3次，买到就是赚到"));
    const int64_t before = holds(10212);
    player.tap("btnBuy");
    if (player.sees("确定")) player.tapText("确定");
    // One purchase brings ten of the item, so the count before the tap is needed to see it arrive.
    player.waitUntil([&] { return holds(10212) == before + 10; });
    if (Game.uiManager->isOpen<ComAwardContent>()) player.back();
    EXPECT_EQ(Game.shopDB->getShopItemDataById(1015)->cur_value, 1);
}

TEST_F(SevenDayJourney, AClaimThatIsRefusedChangesNothing) {
    openEvent();
    player.tap("panAward").waitUntil([] { return Game.uiManager->isOpen<SevenDayAwardUI>(); });
    // The 35 points do cover the award at 20, so the refusal comes from this line alone and not
    // from the score.
    refuse(cmd::SevenDayAward.id, SevenDayCode::NotEnoughPoints);
    player.tap(awardRow(20).at("btnGet"));
    EXPECT_FALSE(Game.sevenDayDB->checkSevenDayAwardIsGot(2));
    EXPECT_TRUE(awardRow(20).at("btnGet").isVisible());
    EXPECT_EQ(Game.sevenDayDB->getSevenDayPoint(), 35);
}

TEST_F(SevenDayJourney, TheRankPageShowsTheDaysBoardAndTheEndClosesBothPages) {
    player.tapText("新服冲榜").waitUntil([] { return Game.uiManager->isOpen<sevenDayRankUI>(); });
    EXPECT_TRUE(player.sees("战力冲榜"));
    EXPECT_TRUE(player.sees("1~1") || player.sees("4~5"));
    player.shot("seven-day-rank");
    player.back();
    openEvent();

    // The event is on its first day here, so fourteen more days make it day 15, one past the last.
    // The open page has to close without a tap.
    passTime(14 * server::World::kSecondsPerDay);
    player.waitUntil([] { return !Game.uiManager->isOpen<SevenDayUI>(); });
    EXPECT_FALSE(Game.sevenDayCom->isSevenDayActOpen());
    EXPECT_FALSE(Game.sevenDayDB->checkSevenDayRed());
    EXPECT_FALSE(player.sees("七日盛典"));
}

TEST_F(SevenDayJourney, TheSecondWeekShowsItsOwnSetAndItsBarEnd) {
    // Day 1 plus eight days is day 9. The second set starts with day 8, so the first id is 8
    // although day 9 is selected, and the same 35 points now stand against a top score of 70.
    passTime(8 * server::World::kSecondsPerDay);
    SevenDayUI& page = openEvent();
    EXPECT_EQ(page.getSelectedDay(), 9);
    EXPECT_EQ(Game.sevenDayDB->getActIds().front(), 8);
    EXPECT_TRUE(player.sees("35/70"));
    player.shot("seven-day-second-week");
}

TEST_F(SevenDayJourney, ALateDayBringsItsTabIntoView) {
    // The layer is fetched at each call, because the page is closed and opened again within the
    // test.
    const auto scrolled = [] {
        return Game.uiManager->getLayer<SevenDayUI>()
            ->at<ListView>("panMain/panShowList")
            .getInnerContainerPosition()
            .x;
    };
    passTime(3 * server::World::kSecondsPerDay);
    openEvent();
    player.wait(0.2);
    EXPECT_EQ(scrolled(), 0) << "day 4 is in view as the page opens";
    player.back();

    // The page was last opened on day 4, so this makes it day 6.
    passTime(2 * server::World::kSecondsPerDay);
    SevenDayUI& page = openEvent();
    EXPECT_EQ(page.getSelectedDay(), 6);
    player.wait(0.2).shot("seven-day-sixth-day");
    auto& list = page.at<ListView>("panMain/panShowList");
    const Rect view = list.getGlobalFixedBoundingBox();
    // Children count from 0, so at(5) is the sixth day's tab. Both boxes are global, which lets
    // them be compared directly, with half a unit of slack for rounding.
    const Rect sixth = list.getInnerContainer().getChildren().at(5)->getGlobalFixedBoundingBox();
    EXPECT_GE(sixth.x, view.x - 0.5);
    EXPECT_LE(sixth.x + sixth.width, view.x + view.width + 0.5) << "the sixth day stands in view";
    player.tapText("第五天");
    EXPECT_EQ(page.getSelectedDay(), 5);
    EXPECT_TRUE(player.sees("每日挑战5"));
}

TEST_F(SevenDayJourney, ContentsListTheClaimableFirstAndTheClaimedLast) {
    // The content list puts 6104 before 6101, against the order of their ids. Both are claimed
    // below, so their places in the page tell whether the sort keeps the content order or goes by
    // id.
    ActivityConfig.substitute(
        R"({"id": 61, "name": "每日挑战1", "content": [6104, 6101, 6102, 6103, 6105], "start_time": 1, "end_time": 14, "bg": "bg_hd201"}
{"id": 41, "name": "每日目标1", "content": []}
{"id": 71, "name": "每日福利1", "content": []})");
    // The second content has two values, 5 and 20. Its progress is shown against the last of them,
    // as 12/20.
    ActivityContentConfig.substitute(
        R"({"id": 6101, "activity_id": 61, "desc": "通关主线2-1", "value": [1], "award": [[1, 1, 1000]]}
{"id": 6102, "activity_id": 61, "desc": "侍从升到20级", "value": [5, 20], "award": [[1, 1, 2000]]}
{"id": 6103, "activity_id": 61, "desc": "竞技场挑战3次", "value": [3], "award": [[1, 1, 3000]]}
{"id": 6104, "activity_id": 61, "desc": "累计登录2天", "value": [2], "award": [[1, 1, 4000]]}
{"id": 6105, "activity_id": 61, "desc": "炼制丹药1次", "value": [1], "award": [[1, 1, 5000]]})");
    SevenDayUI& page = openEvent();
    // The states do not read as their names suggest: Finish is already claimed, Got is still under
    // way and CanSubmit can be claimed. 6105 is left out on purpose of the case without a record.
    Game.actCom->getDB().updateActLst({{.id = 61, .content_id = 6104, .state = ActState::Finish, .progress = 2},
                                       {.id = 61, .content_id = 6101, .state = ActState::Finish, .progress = 1},
                                       {.id = 61, .content_id = 6102, .state = ActState::Got, .progress = 12},
                                       {.id = 61, .content_id = 6103, .state = ActState::CanSubmit, .progress = 3}});
    Game.notify(cmd::ActivityUpdate);
    player.wait(0.1).shot("seven-day-contents");
    std::vector<std::string> names;
    for (Node* row : player.matches("panItem")) names.push_back(row->at<Text>("labName").getString());
    // The rows come in the opposite order to the one expected on the page, so they are turned
    // round before the comparison.
    std::ranges::reverse(names);
    EXPECT_EQ(names,
              (std::vector<std::string>{"竞技场挑战3次", "侍从升到20级", "炼制丹药1次", "累计登录2天", "通关主线2-1"}))
        << "claimable, under way, without a record, then the claimed in content order";
    EXPECT_TRUE(player.sees("当前进度：12/20"));
    // A content without a record shows no progress, offers no claim, and its go button cannot be
    // pressed.
    for (Node* row : player.matches("panItem")) {
        if (row->at<Text>("labName").getString() != "炼制丹药1次") continue;
        EXPECT_FALSE(row->at("labDesc1").isVisible());
        EXPECT_FALSE(row->at("btnGet").isVisible());
        EXPECT_FALSE(row->at<Button>("btnGo").isEnabled());
    }
    EXPECT_TRUE(Game.sevenDayDB->checkActCanGetAward(1, 61));

    // The server has no such content: the claim is refused and nothing changes.
    const size_t claims = server.received(cmd::ActivityReward).size();
    player.tapBeside("竞技场挑战3次", "btnGet");
    // The request did go out once, so the unchanged state below is the result of the refusal and
    // not of a tap that missed.
    EXPECT_EQ(server.received(cmd::ActivityReward).size(), claims + 1);
    EXPECT_EQ(Game.actCom->getDB().getActContent(6103)->state, ActState::CanSubmit);
    EXPECT_TRUE(Game.uiManager->isOpen<SevenDayUI>());
    EXPECT_EQ(page.getSelectedTab(), SevenDayUI::ACT_1);
}

TEST_F(SevenDayJourney, AnEndedActivityIsAskedForOncePerPage) {
    // Activity 61 ends with day 1, so it is over once a day has passed, while 41 of the same day
    // runs on to day 14. That gives one day with an ended tab beside an open one.
    ActivityConfig.substitute(
        R"({"id": 61, "name": "每日挑战1", "content": [], "start_time": 1, "end_time": 1, "bg": "bg_hd201"}
{"id": 41, "name": "每日目标1", "content": [], "start_time": 1, "end_time": 14}
{"id": 62, "name": "每日挑战2", "content": [], "start_time": 2, "end_time": 14}
{"id": 71, "name": "每日福利1", "content": []}
{"id": 42, "name": "每日目标2", "content": []}
{"id": 72, "name": "每日福利2", "content": []})");
    passDay();
    openEvent();
    // Counted after the page is open, so that requests sent while opening do not enter the sum.
    const size_t asked = server.received(cmd::ActivityUpdate).size();
    player.tapText("第一天");
    EXPECT_TRUE(player.sees("活动已结束"));
    EXPECT_EQ(server.received(cmd::ActivityUpdate).size(), asked + 1);
    player.shot("seven-day-ended");
    player.tapText("每日目标1");
    EXPECT_FALSE(player.sees("活动已结束"));
    // Comes back to the ended activity twice, once by its tab and once by its day, and neither
    // sends another request.
    player.tapText("每日挑战1").tapText("第二天").tapText("第一天");
    EXPECT_EQ(server.received(cmd::ActivityUpdate).size(), asked + 1) << "asked once on this page";
}

TEST_F(SevenDayJourney, AnActivityUpdateReachesTheDaysDotsBeforeTheHudRedraws) {
    SevenDayDB& db = *Game.sevenDayDB;
    // With the goods' dots silenced, day 1 can be red only through its activities, which is what
    // the pushes below change.
    db.setSevenShopCheck(true);
    Game.actCom->getDB().setActLst({});
    std::vector<bool> heard;
    // Notes the dot's value at the moment of each HUD event. Reading it after the wait would not
    // show whether it was already up to date when the HUD redrew.
    stage().listenCustomEventWithSceneGraphPriority(GlobalEvent::NOTIFY_HUD,
                                                    {this, [&heard, &db] { heard.push_back(db.checkDayRed(1)); }});
    arrange(
        [&] { me().push(cmd::ActivityUpdate, {.info = {{.id = 61, .content_id = 6101, .state = ActState::Got}}}); });
    player.wait(0.1);
    ASSERT_FALSE(heard.empty());
    EXPECT_FALSE(heard.back());
    // The same content turns from under way to claimable, so the last value heard must go from
    // false to true.
    arrange([&] {
        me().push(cmd::ActivityUpdate, {.info = {{.id = 61, .content_id = 6101, .state = ActState::CanSubmit}}});
    });
    player.wait(0.1);
    EXPECT_TRUE(heard.back()) << "the HUD hears the update after the event's dots follow it";
    EXPECT_TRUE(db.checkDayRed(1));
}

}  // namespace
