#include <gmock/gmock.h>

#include "Game.h"
#include "config/ActivitySevenConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/seven_day.h"
#include "support/Journey.h"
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
    SevenDayUI& openEvent() {
        player.tapText("七日盛典").waitUntil([] { return Game.uiManager->isOpen<SevenDayUI>(); });
        return *Game.uiManager->getLayer<SevenDayUI>();
    }
    /// The award list's row of that score.
    Node& awardRow(int score) {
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
    EXPECT_TRUE(player.sees("35/90"));
    EXPECT_TRUE(Game.sevenDayDB->checkSevenDayRed());
    player.shot("seven-day-event");

    player.tapText("第二天");
    EXPECT_THAT(toasts(), testing::Contains("暂未开启"));
    EXPECT_EQ(page.getSelectedDay(), 1);

    player.tap("panAward").waitUntil([] { return Game.uiManager->isOpen<SevenDayAwardUI>(); });
    player.shot("seven-day-awards");
    EXPECT_TRUE(awardRow(30).at<Button>("btnGet").isEnabled());
    EXPECT_FALSE(awardRow(50).at<Button>("btnGet").isEnabled());
    const int64_t silver = holds(AttrTriple(E_CURRENCY_ATTR::SILVER));
    player.tap(awardRow(10).at("btnGet"));
    if (Game.uiManager->isOpen<ComAwardContent>()) player.back();
    player.waitUntil([&] { return awardRow(10).at("imgGot").isVisible(); });
    EXPECT_FALSE(awardRow(10).at("btnGet").isVisible());
    EXPECT_EQ(holds(AttrTriple(E_CURRENCY_ATTR::SILVER)), silver + 50000);
    EXPECT_TRUE(Game.sevenDayDB->checkSevenDayAwardIsGot(1));
    player.tapOutside();
    EXPECT_TRUE(Game.sevenDayDB->checkShopCanBuy(1, 1015));
    player.tapText("超值划算").shot("seven-day-goods");
    EXPECT_FALSE(Game.sevenDayDB->checkShopCanBuy(1, 1015)) << "the goods' dot is gone once their tab was opened";
    EXPECT_TRUE(player.sees("限购3次，买到就是赚到"));
    const int64_t before = holds(10212);
    player.tap("btnBuy");
    if (player.sees("确定")) player.tapText("确定");
    player.waitUntil([&] { return holds(10212) == before + 10; });
    if (Game.uiManager->isOpen<ComAwardContent>()) player.back();
    EXPECT_EQ(Game.shopDB->getShopItemDataById(1015)->cur_value, 1);

}

TEST_F(SevenDayJourney, AClaimThatIsRefusedChangesNothing) {
    openEvent();
    player.tap("panAward").waitUntil([] { return Game.uiManager->isOpen<SevenDayAwardUI>(); });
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

    passTime(14 * server::World::kSecondsPerDay);
    player.waitUntil([] { return !Game.uiManager->isOpen<SevenDayUI>(); });
    EXPECT_FALSE(Game.sevenDayCom->isSevenDayActOpen());
    EXPECT_FALSE(Game.sevenDayDB->checkSevenDayRed());
    EXPECT_FALSE(player.sees("七日盛典"));
}

TEST_F(SevenDayJourney, TheSecondWeekShowsItsOwnSetAndItsBarEnd) {
    passTime(8 * server::World::kSecondsPerDay);
    SevenDayUI& page = openEvent();
    EXPECT_EQ(page.getSelectedDay(), 9);
    EXPECT_EQ(Game.sevenDayDB->getActIds().front(), 8);
    EXPECT_TRUE(player.sees("35/70"));
    player.shot("seven-day-second-week");
}

TEST_F(SevenDayJourney, ALateDayBringsItsTabIntoView) {
    const auto scrolled = [] {
        return Game.uiManager->getLayer<SevenDayUI>()->at<ListView>("panMain/panShowList").getInnerContainerPosition().x;
    };
    passTime(3 * server::World::kSecondsPerDay);
    openEvent();
    player.wait(0.2);
    EXPECT_EQ(scrolled(), 0) << "day 4 is in view as the page opens";
    player.back();

    passTime(2 * server::World::kSecondsPerDay);
    SevenDayUI& page = openEvent();
    EXPECT_EQ(page.getSelectedDay(), 6);
    player.wait(0.2).shot("seven-day-sixth-day");
    EXPECT_LT(scrolled(), 0);
    player.tapText("第五天");
    EXPECT_EQ(page.getSelectedDay(), 5);
    EXPECT_TRUE(player.sees("每日挑战5"));
}

}  // namespace
