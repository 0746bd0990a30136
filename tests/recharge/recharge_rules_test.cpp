/*
 * Checks the recharge rules without making a purchase: tests write records through RechargeDB and
 * read the resulting answers from RechargeCom, both reached through Game.rcgCom. Records stay in
 * place within a test, so later checks build on earlier setters until a reset or a new list
 * replaces them. Card times are set relative to the current timestamp. The last test needs no
 * records and only parses text lines.
 */
#include <climits>

#include <gmock/gmock.h>

#include "Game.h"
#include "data/GameSystemCom.h"
#include "lib/TimeEx.h"
#include "support/GameTest.h"
#include "types/SystemFuncType.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/recharge/vip_desc.h"

namespace {

constexpr double kDay = 86400;

class RechargeRules : public GameTest {
protected:
    RechargeCom& com() { return *Game.rcgCom; }
    RechargeDB& db() { return Game.rcgCom->getDB(); }
    void tiers(FirstRechargeTier first, FirstRechargeTier second) { db().setTiers({first, second}); }
    // Replaces the whole list with this one card, so any other card is dropped. A negative fromNow
    // gives a card that has already ended, even though its state stays 1.
    void card(int type, double fromNow) {
        db().setRcgLst({{.type = type, .state = 1, .time = int64_t(TimeUtil.getCurTimeStamp() + fromNow)}});
    }
};

struct TierCase {
    FirstRechargeTier tier;
    int claimable;
    int state;
    int red;
};

}  // namespace

TEST_F(RechargeRules, ATiersClaimableDayStateAndDotsFollowItsRecord) {
    // The claimable day is the lowest reached day not yet claimed: day 3 with 2 and 3 claimed
    // gives 1. It is 0 when nothing can be claimed now and -1 when all three days are claimed. The
    // states follow: 1 for claimable, 2 for nothing at present, 3 for finished.
    const TierCase cases[] = {
        {{.id = 1, .day = 0}, 0, 2, 0},
        {{.id = 1, .day = 2, .accu_award = {1}}, 2, 1, 1},
        {{.id = 1, .day = 2, .accu_award = {1, 2}}, 0, 2, 0},
        {{.id = 1, .day = 3, .accu_award = {2, 3}}, 1, 1, 1},
        {{.id = 1, .day = 3, .accu_award = {1, 2, 3}}, -1, 3, 0},
    };
    com().setFRcgRed(false);
    for (const TierCase& each : cases) {
        db().resetTiers();
        db().setTiers({each.tier});
        EXPECT_EQ(com().getCanGetAwardDay(1), each.claimable) << each.tier.day;
        EXPECT_EQ(com().getFirstAwardState(1), each.state) << each.tier.day;
        EXPECT_EQ(com().getRedNum(), each.red) << each.tier.day;
    }
    // The last record is fully claimed and counts 0, so the 1 comes from the flag alone.
    com().setFRcgRed(true);
    EXPECT_EQ(com().getRedNum(), 1);
}

TEST_F(RechargeRules, TheRedCountAddsEachTiersUnclaimedReachedDaysUpToTheLargestCount) {
    struct Case {
        FirstRechargeTier first, second;
        int red;
    };
    // Only distinct claimed days within the reached range are subtracted: day 5 with {1, 1, 2, 9,
    // 0, -3} leaves 5 - 2 = 3. Days of zero or below count nothing. In the fourth case INT_MAX - 1
    // + 2 would overflow, so the sum stops at INT_MAX.
    const Case cases[] = {
        {{.id = 1, .day = -1}, {.id = 2, .day = INT_MIN, .accu_award = {1}}, 0},
        {{.id = 1, .day = 5, .accu_award = {1, 1, 2, 9, 0, -3}}, {.id = 2, .day = 0, .accu_award = {1}}, 3},
        {{.id = 1, .day = INT_MAX, .accu_award = {1, 2, 3}}, {.id = 2, .day = 1, .accu_award = {1}}, INT_MAX - 3},
        {{.id = 1, .day = INT_MAX, .accu_award = {INT_MAX}}, {.id = 2, .day = 2}, INT_MAX},
        {{.id = 1, .day = INT_MAX}, {.id = 2, .day = INT_MAX}, INT_MAX},
    };
    for (const bool flag : {false, true}) {
        com().setFRcgRed(flag);
        for (const Case& each : cases) {
            db().resetTiers();
            tiers(each.first, each.second);
            // The flag adds one unless the count is already at its limit; testing that first also
            // keeps this sum from overflowing.
            const int expected = flag && each.red < INT_MAX ? each.red + 1 : each.red;
            EXPECT_EQ(com().getRedNum(), expected) << each.first.day << " " << each.second.day << " " << flag;
        }
    }
}

TEST_F(RechargeRules, TheOfferEndsOnlyWhenBothTiersAreClaimedByAPayer) {
    Game.gameSystemCom->setSystemOpen(toInt(E_SYSTEM_TYPE::FIRST_CHARGE), true);
    tiers({.id = 1, .day = 3, .accu_award = {1, 2, 3}}, {.id = 2, .day = 3, .accu_award = {1, 2, 3}});
    EXPECT_EQ(com().getCanGetAwardDay(), -1);
    EXPECT_TRUE(com().isOpenFrcg());
    // Both tiers were already claimed above and the offer stayed open; a recharge total above zero
    // is what closes it.
    db().setTotalRcg(980);
    EXPECT_FALSE(com().isOpenFrcg());

    // The total of 980 still stands, so the offer is open again only because the second tier is
    // unfinished.
    tiers({.id = 1, .day = 3, .accu_award = {1, 2, 3}}, {.id = 2, .day = 0});
    EXPECT_EQ(com().getCanGetAwardDay(), 0);
    EXPECT_TRUE(com().isOpenFrcg());

    tiers({.id = 1, .day = 1, .accu_award = {1}}, {.id = 2, .day = 2});
    // The first tier has nothing left to claim today, so the answer comes from the second, whose
    // days 1 and 2 are both open.
    EXPECT_EQ(com().getCanGetAwardDay(), 1);
    EXPECT_TRUE(com().isFirstAwardGot(1, 1));
    EXPECT_FALSE(com().isFirstAwardGot(2, 1));
}

TEST_F(RechargeRules, CardsAreActiveTillTheirEndAndRenewableWithinTheirWindow) {
    EXPECT_FALSE(com().isBoughtMonthCard());
    EXPECT_TRUE(com().canRenewCard(kMonthCardProduct));
    EXPECT_EQ(com().getDiscount(), 1);

    card(RechargeRow::kMonthCard, 4.5 * kDay);
    EXPECT_TRUE(com().isBoughtMonthCard());
    // A part of a day counts as a whole one: 4.5 days left reads as 5.
    EXPECT_EQ(RechargeCom::daysLeft(db().getDataByType(RechargeRow::kMonthCard)), 5);
    EXPECT_TRUE(com().canRenewCard(kMonthCardProduct));
    EXPECT_EQ(com().getDiscount(), 0.8);
    EXPECT_EQ(com().getMult(), 1.2);

    card(RechargeRow::kMonthCard, 5.5 * kDay);
    // With 5.5 days left the card is outside its window. The refusal also raises the toast checked
    // next, so this call does more than answer.
    EXPECT_FALSE(com().canRenewCard(kMonthCardProduct));
    EXPECT_THAT(toasts(), testing::Contains("剩余时间不足5天时才能续购"));

    card(RechargeRow::kWeekCard, 2 * kDay);
    EXPECT_TRUE(com().canRenewCard(kWeekCardProduct));
    // A list that lacks the month card makes it read as not held.
    EXPECT_FALSE(com().isBoughtMonthCard());
    // Ended a second ago: the end time decides, not the state, which is still 1.
    card(RechargeRow::kMonthCard, -1);
    EXPECT_FALSE(com().isBoughtMonthCard());
}

TEST_F(RechargeRules, GiftLevelsCountWhatIsNotBoughtUpToThePlayersLevel) {
    // The count takes in gift 0 but not 5 and 8, while getGiftVipLv names the next unbought level
    // above that.
    EXPECT_EQ(com().getUnGotNum(), 1);
    EXPECT_EQ(com().getGiftVipLv(), 5);
    db().setGiftsBought({5});
    EXPECT_EQ(com().getGiftVipLv(), 8);
    db().addGiftBought(8);
    // No level is named once 5 and 8 are bought, although gift 0 is still unbought.
    EXPECT_EQ(com().getGiftVipLv(), std::nullopt);
    db().addGiftBought(0);
    EXPECT_EQ(com().getUnGotNum(), 0);
    EXPECT_TRUE(com().getNotGotIds().empty());
}

TEST_F(RechargeRules, ThePrivilegeLinesLoseTheirColourMarkers) {
    EXPECT_EQ(readVipDescLine("#G设施升级免费加速5分钟").text, "设施升级免费加速5分钟");
    EXPECT_EQ(readVipDescLine("#G设施升级免费加速5分钟").colour, 'G');
    // Each marker is removed wherever it stands, not only at the start of the line.
    EXPECT_EQ(readVipDescLine("可购买#R专属#R礼包").text, "可购买专属礼包");
    EXPECT_EQ(readVipDescLine("每天关卡可快速战斗2次").colour, 0);
    // G is tested before R: a line with both is green, and keeps the marker of the other colour.
    EXPECT_EQ(readVipDescLine("#R红#G绿").text, "#R红绿");
}
