/*
 * Buys packs, cards, gifts and offers through the client and compares the diamonds, VIP experience
 * and marks it then holds with what each purchase should bring. A money purchase goes to the
 * server over HTTP and its credit arrives later, so the tests wait before they read a balance.
 * RechargeJourney has the helpers for the recharge page, and OfferJourney adds those for the HUD's
 * entries. Purchases also bring up popups over the view, which a test closes before it goes on
 * tapping below them.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "config/Settings.h"
#include "config/VipConfig.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Text.h"
#include "protocol/recharge.h"
#include "server/http/operator.h"
#include "support/Openings.h"
#include "support/RawRequests.h"
#include "types/AttrType.h"
#include "types/GlobalEvent.h"
#include "types/SystemFuncType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/UIManager.h"
#include "ui/recharge/FirstRcg3.h"
#include "ui/recharge/LvUpView.h"
#include "ui/recharge/MonthWeekCard.h"
#include "ui/recharge/RcgTipsView.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/recharge/RechargeView.h"
#include "ui/recharge/RmbRcg.h"
#include "ui/role/PlayerDB.h"
#include "ui/wards/recruitSucceedUI.h"
#include "util/operator_api.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

constexpr AttrTriple kDiamonds{E_CURRENCY_ATTR::DIAMOND};

class RechargeJourney : public Journey {
protected:
    // The path contains the purchase token from the settings. Tests use it both to count the
    // purchases sent and to spoil an answer.
    std::string purchasePath() const { return "/api/test_" + settings().testPurchaseToken + "_innerpay.php"; }

    RechargeView& openRecharge() {
        // The view is waited for because the layer is dereferenced right after.
        player.tap("panDiamond").waitUntil([] { return Game.uiManager->isOpen<RechargeView>(); });
        return *Game.uiManager->getLayer<RechargeView>();
    }
    /// The texts of the recharge page's cells, in order.
    std::vector<std::string> cellNames() {
        std::vector<std::string> names;
        for (Node* cell : player.matches("rcgCell")) names.push_back(cell->at<Text>("txtDiamond").getString());
        // matches gives the cells in the reverse of their order on the page.
        std::ranges::reverse(names);
        return names;
    }
    Node& cellNamed(std::string_view name) {
        for (Node* cell : player.matches("rcgCell")) {
            if (cell->at<Text>("txtDiamond").getString() == name) return *cell;
        }
        fail("no cell shows %s", std::string(name));
    }
    int64_t experience() { return Game.playerDB->getVipExp(); }
    void closeRewards() {
        if (Game.uiManager->isOpen<ComAwardContent>()) player.back();
    }
    /// The rewards' popup and the VIP level-up notice, which purchases bring up.
    void closePopups() {
        // An attendant among the goods is shown as well.
        for (int k = 0; k < 3 && Game.uiManager->isOpen<recruitSucceedUI>(); ++k) player.back();
        // The attendant's screen can lie above the rewards or come up after them, so it is looked
        // for before and after. Each back closes one layer, which is why the order from top to
        // bottom matters.
        closeRewards();
        if (Game.uiManager->isOpen<recruitSucceedUI>()) player.back();
        if (Game.uiManager->isOpen<LvUpView>()) player.back();
    }
};

}  // namespace

// The first purchase of the 60 pack has a bonus of 18, so 78 diamonds arrive, while VIP experience
// grows by 60 alone. Afterwards the cell offers a bonus of 6 and no longer shows its flag.
TEST_F(RechargeJourney, ADiamondPackIsCreditedOnlyOnceTheServerConfirmsIt) {
    openRecharge();
    player.shot("recharge-page");
    const std::vector<std::string> names = cellNames();
    ASSERT_GE(names.size(), 9U);
    EXPECT_EQ(std::vector(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"月卡", "周卡", "6480", "3280"}));
    EXPECT_THAT(names, testing::Not(Contains("6元礼包")));

    const int64_t diamonds = holds(kDiamonds);
    const int64_t vipExp = experience();
    EXPECT_EQ(cellNamed("60").at<Text>("panBonus/txtBonus").getString(), "首充赠18");
    player.tap(cellNamed("60"), 1);
    EXPECT_EQ(holds(kDiamonds), diamonds + 78);
    EXPECT_EQ(experience(), vipExp + 60);
    EXPECT_EQ(cellNamed("60").at<Text>("panBonus/txtBonus").getString(), "赠6");
    EXPECT_FALSE(cellNamed("60").at("imgFlag1").isVisible());
    EXPECT_EQ(server.http().received(purchasePath()).size(), 1U);
}

TEST_F(RechargeJourney, ARefusedOrUnansweredPurchaseCreditsNothingAndSaysSo) {
    openRecharge();
    const int64_t diamonds = holds(kDiamonds);
    // The spoiled answer makes this one purchase fail; the card bought next goes through on the
    // same path.
    server.http().spoil(purchasePath());
    player.tap(cellNamed("300"), 1);
    EXPECT_THAT(toasts(), Contains("支付未完成，请稍后再试"));
    EXPECT_EQ(holds(kDiamonds), diamonds);

    // A card with a month left is not sold again, whoever asks.
    player.tap(cellNamed("月卡"), 1);
    ASSERT_TRUE(Game.rcgCom->isBoughtMonthCard());
    const int64_t afterCard = holds(kDiamonds);
    // Asking through reqRcg goes past the page's button, so the refusal has to hold below the
    // view.
    Game.rcgCom->reqRcg(kMonthCardProduct);
    player.wait(1);
    EXPECT_THAT(toasts(), Contains("剩余时间过长，暂不能续购"));
    EXPECT_EQ(holds(kDiamonds), afterCard);
}

/// The publisher's confirmation names the order; the desktop's test purchase names none, and each is one of its own.
TEST_F(RechargeJourney, AnOrderConfirmedTwiceIsCreditedOnceAndEachTestPurchaseByItself) {
    const int64_t diamonds = holds(kDiamonds);
    // Both announcements carry the same orderId. The first credits 390; had the second counted
    // too, it would have added 336, as the later purchases of this product do, and made 726.
    for (int confirmation = 0; confirmation < 2; ++confirmation)
        arrange([&] { me().announce(server::TestPurchase{.productId = "4", .orderId = "order-1"}); });
    EXPECT_EQ(holds(kDiamonds), diamonds + 390);
    platform_util::rcgTest(4);
    platform_util::rcgTest(4);
    player.wait(1);
    // Only the two rcgTest calls went through the purchase path; the announcements above did not.
    EXPECT_EQ(server.http().received(purchasePath()).size(), 2U);
    EXPECT_EQ(holds(kDiamonds), diamonds + 390 + 2 * 336);
}

TEST_F(RechargeJourney, AReachedLevelsGiftIsBoughtOnceAndAShortageLeadsToRecharge) {
    openRecharge();
    player.tap("cb3").shot("recharge-vip");
    const int level = Game.playerDB->getVip();
    ASSERT_TRUE(player.finds("btnGet"));
    const int64_t price = VipConfig.get(level).price;
    // Exactly the price, so that the gift leaves 0 diamonds and the next one cannot be paid for.
    setHolding({E_CURRENCY_ATTR::DIAMOND, price});
    player.tap("btnGet", 1);
    closeRewards();
    EXPECT_TRUE(Game.rcgCom->getDB().isGiftBought(level));
    EXPECT_TRUE(player.finds("imgBought"));
    EXPECT_FALSE(player.finds("btnGet"));
    EXPECT_EQ(holds(kDiamonds), 0);

    // The page before shows the gift of the level below, not bought yet. Without diamonds its
    // button leads to the tips, and confirming them turns the open recharge view to its packs.
    player.tap("btnPrev");
    ASSERT_TRUE(player.finds("btnGet"));
    player.tap("btnGet").waitUntil([] { return Game.uiManager->isOpen<RcgTipsView>(); });
    player.shot("recharge-tips").tap("btnConfirm");
    EXPECT_FALSE(Game.uiManager->isOpen<RcgTipsView>());
    EXPECT_TRUE(player.node("panRcg").isVisible());
    EXPECT_TRUE(Game.uiManager->isOpen<RechargeView>());
}

TEST_F(RechargeJourney, ANewVipLevelOffersItsGiftUntilEveryDueGiftIsBought) {
    const int level = Game.playerDB->getVip();
    // exp in the current level's row is the total at which the next level begins. With a threshold
    // of 1000 and 400 held, toNext is 600, the grant adds 599, and the 60 of the pack carries the
    // player over.
    const int64_t toNext = VipConfig.get(level).exp - experience();
    openRecharge();
    // The next pack that lifts the player over the threshold.
    grant({{E_ROLE_ATTR::VIP_EXP, toNext - 1}});
    player.tap(cellNamed("60"), 1).waitUntil([] { return Game.uiManager->isOpen<LvUpView>(); });
    EXPECT_EQ(Game.playerDB->getVip(), level + 1);
    player.shot("recharge-level-up");
    EXPECT_EQ(player.textOf("txtPrvlg"), formatText("VIP%s", level + 1));
    // The notice asks the server without counting; its refusal for want of diamonds leads to recharge.
    setHolding({E_CURRENCY_ATTR::DIAMOND, 0});
    player.tap("btnGet", 1);
    EXPECT_TRUE(Game.uiManager->isOpen<RcgTipsView>());
    player.back();
    setHolding({E_CURRENCY_ATTR::DIAMOND, 1000000});
    // The notice goes on to the highest gift not yet bought, so the loop counts down from the new
    // level to VIP0, passes over bought ones and ends early once the notice has closed.
    for (int gift = level + 1; gift >= 0 && Game.uiManager->isOpen<LvUpView>(); --gift) {
        if (Game.rcgCom->getDB().isGiftBought(gift)) continue;
        EXPECT_EQ(player.textOf("txtPrvlg"), formatText("VIP%s", gift));
        player.tap("btnGet", 1);
        closeRewards();
    }
    EXPECT_FALSE(Game.uiManager->isOpen<LvUpView>());
    EXPECT_EQ(Game.rcgCom->getUnGotNum(), 0);
}

namespace {

// Adds the HUD's function list, whose cells carry the entry's id as their tag.
class OfferJourney : public RechargeJourney {
protected:
    Node& entryOf(int id) {
        for (Node* cell : player.matches("cell")) {
            // A cell with the right tag but no btn is passed over, since the entry is the one that
            // can be tapped.
            if (cell->getTag() == id && cell->find("btn")) return *cell;
        }
        fail("no HUD entry %d", id);
    }
    bool entryIsRed(int id) { return entryOf(id).at("panRed").isVisible(); }
};

}  // namespace

TEST_F(OfferJourney, TheFirstRechargeIsBoughtAndItsFirstDayClaimed) {
    ASSERT_TRUE(Game.rcgCom->isOpenFrcg());
    player.shot("first-recharge-hud");
    EXPECT_TRUE(entryIsRed(4));
    player.tapText("首充").waitUntil([] { return Game.uiManager->isOpen<FirstRcg3>(); });
    player.wait(1).shot("first-recharge").tapOutside();
    EXPECT_TRUE(Game.uiManager->isOpen<FirstRcg3>()) << "only its close button closes it";
    EXPECT_TRUE(player.finds("btnRcg"));
    EXPECT_FALSE(player.finds("btnGet"));

    player.tap("btnRcg", 1);
    closePopups();
    EXPECT_EQ(Game.rcgCom->getCanGetAwardDay(1), 1);
    EXPECT_EQ(player.textOf("btnGet"), "领取奖励");
    player.tap("btnGet", 1);
    EXPECT_TRUE(Game.uiManager->isOpen<ComAwardContent>());
    closePopups();
    EXPECT_TRUE(Game.rcgCom->isFirstAwardGot(1, 1));
    EXPECT_TRUE(player.node("panDay1").at("imgGot").isVisible());
    // With day 1 claimed and day 2 not reached, the button only announces tomorrow's award.
    EXPECT_EQ(player.textOf("btnGet"), "明日可领");
    player.shot("first-recharge-claimed");

    // Nothing to claim: the button closes the offer.
    player.tap("btnGet", 1);
    EXPECT_FALSE(Game.uiManager->isOpen<FirstRcg3>());
    EXPECT_FALSE(entryIsRed(4));
    // The second day's award comes at midnight to a player who stays in the game.
    passDay();
    EXPECT_EQ(Game.rcgCom->getCanGetAwardDay(1), 2);
    EXPECT_TRUE(entryIsRed(4));
    // A new login fetches the state from the server again, which must agree with the client that
    // stayed in over midnight: day 2.
    relogin();
    EXPECT_EQ(Game.rcgCom->getCanGetAwardDay(1), 2);
}

/// Before the first recharge has opened, its page does not open and a claim sent past it is refused, though the day
/// is reached; once the cave opens it, the page claims the day.
TEST_F(OfferJourney, TheFirstRechargesAwardsWaitForItsOpeningOnBothEnds) {
    relogin("novice");
    ASSERT_FALSE(Game.gameSystemCom->checkSystemOpen(E_SYSTEM_TYPE::FIRST_CHARGE));
    // Bought without the page, so day 1 is reached while the feature is still closed.
    platform_util::rcgTest(3);
    player.wait(1);
    closePopups();
    ASSERT_EQ(Game.rcgCom->getCanGetAwardDay(1), 1);
    EXPECT_FALSE(player.sees("首充")) << "the HUD offers no way to the page";
    Owner replies;
    // The claim is sent without the client's own checks, which leaves the server to refuse it.
    EXPECT_EQ(askPastChecks(player, replies, cmd::RechargeAward, {1, 1}), ResultCode::NotOpen);
    EXPECT_EQ(Game.rcgCom->getCanGetAwardDay(1), 1) << "nothing was claimed";

    // Once the feature opens, the day reached before is still there to claim; nothing has to be
    // bought again.
    arrange([&] { raiseToOpen(me(), {E_SYSTEM_TYPE::FIRST_CHARGE}); });
    player.wait(1);
    ASSERT_TRUE(Game.rcgCom->isOpenFrcg());
    player.tapText("首充")
        .waitUntil([] { return Game.uiManager->isOpen<FirstRcg3>(); })
        .wait(1)
        .shot("first-recharge-opened");
    player.tap("btnGet", 1);
    closePopups();
    EXPECT_TRUE(Game.rcgCom->isFirstAwardGot(1, 1));
}

TEST_F(OfferJourney, TheMonthCardShowsItsDaysAndIsRenewedOnlyNearItsEnd) {
    EXPECT_TRUE(entryIsRed(8));
    player.tapText("月卡").waitUntil([] { return Game.uiManager->isOpen<MonthWeekCard>(); });
    EXPECT_FALSE(entryIsRed(8));
    player.shot("cards");
    EXPECT_FALSE(player.finds("panBubble"));
    // The bubble is not there at first, has come by 3.2 seconds and has gone 5 seconds later.
    player.wait(3.2);
    EXPECT_TRUE(player.finds("panBubble"));
    player.wait(5);
    EXPECT_FALSE(player.finds("panBubble"));
    player.tap("imgPrvlg2").waitFor("月卡期间抽取侍从的价格打八折").back();
    player.tap("btnMonth", 1);
    closePopups();
    EXPECT_TRUE(Game.rcgCom->isBoughtMonthCard());
    EXPECT_EQ(player.node<Text>("month/txt").getString(), "30");
    EXPECT_FALSE(player.finds("btnMonth"));
    player.shot("cards-month");

    // After 26 of the 30 days 4 remain, which is under the limit of 5, so the card can be renewed.
    // The new 30 days are added to the rest: 4 + 30 = 34.
    passTime(26 * 86400);
    // The event has the open view read the remaining days again after the jump in time.
    Game.dispatchCustomEvent(GlobalEvent::ON_RCG_SUCCESS);
    player.wait(1);
    EXPECT_EQ(player.textOf("btnMonth"), "续购月卡");
    player.tap("btnMonth", 1);
    closePopups();
    EXPECT_EQ(RechargeCom::daysLeft(Game.rcgCom->getDB().getDataByType(RechargeRow::kMonthCard)), 34);
    EXPECT_FALSE(player.finds("btnMonth"));

    // Early, the client answers itself and sends nothing.
    const size_t sent = server.http().received(purchasePath()).size();
    Game.rcgCom->canRenewCard(kMonthCardProduct);
    EXPECT_THAT(toasts(), Contains("剩余时间不足5天时才能续购"));
    EXPECT_EQ(server.http().received(purchasePath()).size(), sent);
}

TEST_F(RechargeJourney, TheServersSwitchClosesRechargeUntilItIsOnAgain) {
    openRecharge();
    constexpr int kRecharge = toInt(E_SYSTEM_TYPE::RECHARGE);
    // Turned on again, the switch leaves an open view be.
    arrange([&] { me().push(cmd::RechargeSwitch, {}); });
    EXPECT_TRUE(Game.uiManager->isOpen<RechargeView>());
    // An empty push leaves recharge on; this one, with is_open_exchge at 1 and is_open_rarge at 0,
    // turns it off.
    arrange([&] { me().push(cmd::RechargeSwitch, {.is_open_exchge = 1, .is_open_rarge = 0}); });
    EXPECT_FALSE(Game.gameSystemCom->isOpenBySystemId(kRecharge));
    player.wait(0.2);
    EXPECT_FALSE(Game.uiManager->isOpen<RechargeView>()) << "the switch alone closes the view";
    arrange([&] { me().push(cmd::RechargeSwitch, {}); });
    EXPECT_TRUE(Game.gameSystemCom->isOpenBySystemId(kRecharge));
}

TEST_F(RechargeJourney, TheSpecialOfferIsPaidThenClaimedAndThenCloses) {
    // Each pack on offer has its entry on the HUD's function list, which opens it.
    const auto entryOf = [&](int id) -> Node* {
        for (Node* cell : player.matches("cell")) {
            if (cell->getTag() == id && cell->find("btn")) return cell;
        }
        // Null rather than a failure, because the test also has to show that an entry has gone.
        return nullptr;
    };
    constexpr int kSixYuanEntry = 10, kThirtyYuanEntry = 11;
    ASSERT_TRUE(entryOf(kSixYuanEntry) && entryOf(kThirtyYuanEntry));
    player.tap(entryOf(kSixYuanEntry)->at("btn")).waitUntil([] { return Game.uiManager->isOpen<RmbRcg>(); });
    EXPECT_EQ(player.textOf("txtOriPrice"), "原价￥30");
    EXPECT_EQ(player.textOf("txtPrice"), "现价￥6");
    EXPECT_EQ(player.textOf("txtCount"), "1/1");
    EXPECT_TRUE(player.finds("btnBuy/txtBuy"));
    player.shot("special-offer");

    const int64_t diamonds = holds(kDiamonds);
    // Buying takes two steps on one button: the payment credits 60 and turns the label from txtBuy
    // to txtGet, then the claim credits 300 and closes the view.
    player.tap("btnBuy", 1);
    closeRewards();
    EXPECT_EQ(server.received(cmd::RechargeCheck).size(), 1U);
    EXPECT_TRUE(player.finds("btnBuy/txtGet"));
    EXPECT_EQ(holds(kDiamonds), diamonds + 60);
    player.shot("special-offer-paid").tap("btnBuy", 1);
    closeRewards();
    EXPECT_EQ(holds(kDiamonds), diamonds + 60 + 300);
    EXPECT_FALSE(Game.uiManager->isOpen<RmbRcg>());
    // A claimed offer leaves the store, and its entry the HUD.
    EXPECT_EQ(Game.actCom->getDB().getActContent(999901), nullptr);
    player.wait(0.5);
    EXPECT_FALSE(entryOf(kSixYuanEntry));
    EXPECT_TRUE(entryOf(kThirtyYuanEntry));
}

TEST_F(RechargeJourney, AnotherAccountSeesNothingOfTheCardsAndGiftsOfTheLast) {
    platform_util::rcgTest(kMonthCardProduct);
    player.wait(1);
    ASSERT_TRUE(Game.rcgCom->isBoughtMonthCard());
    relogin("novice");
    EXPECT_FALSE(Game.rcgCom->isBoughtMonthCard());
    EXPECT_TRUE(Game.rcgCom->getDB().getRcged().empty());
    EXPECT_EQ(Game.rcgCom->getDB().getTotalRcg(), 0);
    EXPECT_TRUE(Game.rcgCom->getFRcgRed());
}

// Opening the page is what clears the dot, and it comes back with the next day. VIP8 can be looked
// at from below its level, but its gift cannot be claimed, and there is no page after it.
TEST_F(RechargeJourney, OpeningOnAVipPageShowsThatLevelAndClearsTheDaysDot) {
    ASSERT_TRUE(Game.rcgCom->getVipRed());
    Game.rcgCom->openRcgView("vip", 8);
    player.waitUntil([] { return Game.uiManager->isOpen<RechargeView>(); });
    EXPECT_EQ(player.textOf("txtPageVip"), "VIP8特权");
    EXPECT_FALSE(player.node<Widget>("btnGet").isEnabled()) << "a level above the player's";
    EXPECT_FALSE(player.node<Widget>("btnNext").isEnabled());
    EXPECT_FALSE(Game.rcgCom->getVipRed());
    passDay();
    EXPECT_TRUE(Game.rcgCom->getVipRed());
}
