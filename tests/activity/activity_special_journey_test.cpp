/*
 * Plays the special activities through the real interface against the test server: the lucky
 * wheel, the two bowls, the fund, the gift page with its shop, and the choice of one attendant out
 * of four. A test arranges holdings or a refusal on the server, taps its way through the views and
 * waits in game time. It then compares three sides: what the view shows, what the client's store
 * holds and which requests the server received. Request counts are taken before an action and
 * compared after it, so earlier traffic does not matter. Pages are reached through the hub or
 * opened by the controller.
 */
#include <gmock/gmock.h>

#include "config/ActivityContentConfig.h"
#include "config/LotteryDrawConfig.h"
#include "data/LocalDB.h"
#include "engine/input/InputDispatcher.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/activity.h"
#include "server/features/activity.h"
#include "server/features/player.h"
#include "support/Journey.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/ActivityHonorableGifts.h"
#include "ui/activity/ActivityView.h"
#include "ui/activity/CCAttendantActSelect.h"
#include "ui/activity/LotteryAct.h"
#include "ui/activity/RewardTextView.h"
#include "ui/common/UIManager.h"
#include "ui/role/PlayerDB.h"

using testing::Contains;
using testing::Not;

namespace {

constexpr int kWheel = 10001;
// Requests about the wheel name its content, while the config row of the wheel is found by the
// activity's id.
constexpr int kWheelContent = 1000101;
constexpr int kTicket = 10998;
// These ids select tabs in the hub. The store keeps bowl data under its own keys, kVipBowlKind and
// kRechargeBowlKind.
constexpr int kVipBowl = 10006;
constexpr int kRechargeBowl = 9008;
constexpr int kFund = 9003;
constexpr int kHonourGifts = 20009;
constexpr int kPick = 20016;
// The activity has one content for the preview period and one for the time it runs. Which of them
// is held tells the phase.
constexpr int kPickPreview = 2001601;
constexpr int kPickActive = 2001602;
// Names the currency only; withNum adds the amount where a holding is set.
constexpr AttrTriple kGold{E_CURRENCY_ATTR::GOLD};
constexpr AttrTriple kPenglai{E_CURRENCY_ATTR::ASSESTS_16};

class ActivitySpecial : public Journey {
protected:
    // Null while the hub is not open, which the waits and the closing checks rely on.
    ActivityView* hub() const { return Game.uiManager->getLayer<ActivityView>(); }
    LotteryAct* wheel() const { return Game.uiManager->getLayer<LotteryAct>(); }

    // Waits for the view before it picks a tab, as the tab list belongs to the hub.
    void openHubAt(int activityId) {
        player.tapText("活动");
        player.waitUntil([this] { return hub() != nullptr; });
        chooseTab(activityId);
    }
    void chooseTab(int activityId) {
        player.tapItem("panTop/panLv/lv", activityId, "btnNext").wait(0.4);
        // A failed ASSERT leaves only this helper, not the test that called it, so the failure is
        // recorded here while the test's next steps still run.
        ASSERT_EQ(hub()->getCurActId(), activityId);
    }
    /// Nobody has chosen a four-pick-one attendant yet.
    void unchoose() {
        // The choice is held on both sides. The server's is cleared so that it accepts a new one,
        // the client's because changing the server's value here does not go through a reply.
        arrange([&] { server::fourPickOneOf(me()) = 0; });
        Game.actCom->getDB().set4pick1AttendantId(0);
    }
    // Counts each draw request received so far, refused ones included, so tests compare it with an
    // earlier value.
    size_t draws() const { return server.received(cmd::WheelDraw).size(); }
    // Needs an open hub, since it dereferences the layer without a check.
    Node& hubNode(std::string_view path) const { return hub()->at(path); }
};

}  // namespace

TEST(LotterySpin, TurnsAWholeTurnAndThenToItsSlot) {
    // Slot 1 stands at 0 degrees, where the wheel already is, so only the whole turn remains.
    EXPECT_EQ(LotteryAct::spinDelta(0, 1), 360);
    // Ten slots lie 36 degrees apart, counted backwards: slot 2 is at 360 - 36 = 324, and 360 +
    // 324 = 684.
    EXPECT_EQ(LotteryAct::spinDelta(0, 2), 684) << "slot 2 stands at 324 degrees";
    EXPECT_EQ(LotteryAct::spinDelta(324, 2), 360) << "the same slot again still turns a whole turn";
    // An angle below zero counts as its place on the circle: -36 is 324, from where slot 1 is 36
    // degrees on, so 360 + 36 = 396.
    EXPECT_EQ(LotteryAct::spinDelta(-36, 1), 396);
    for (int pos = 1; pos <= 10; ++pos) {
        // The starts include one past two whole turns: 725 stands at 5 degrees. From 17 to slot 1
        // the way is 343, which gives 703. The result stays below two turns from each start.
        for (const double from : {0.0, 17.0, 359.0, 725.0}) {
            const double delta = LotteryAct::spinDelta(from, pos);
            EXPECT_GE(delta, 360);
            EXPECT_LT(delta, 720);
        }
    }
    // A slot that the server counts at the bottom of its type has no slot before it: it turns as the one after it.
    constexpr int kLeast = std::numeric_limits<int>::min();
    EXPECT_EQ(LotteryAct::spinDelta(0, kLeast), LotteryAct::spinDelta(0, kLeast + 1));
}

TEST_F(ActivitySpecial, TheWheelDrawsOnceThenTenTimesHoldingItsButtonUntilTheChainEnds) {
    // Three tickets are fewer than the eleven draws of this test, so the change from tickets to
    // gold falls inside the ten-draw chain.
    setHolding(AttrTriple::item(kTicket, 3));
    setHolding(kGold.withNum(5000));
    player.tapText("转盘");
    player.waitUntil([this] { return wheel() != nullptr; }).wait(0.2).shot("activity-wheel");
    EXPECT_EQ(player.node<Text>("txtCost").getString(), "1") << "a held ticket pays";
    EXPECT_TRUE(player.node("panTxt").isVisible()) << "the wheel has a pool";

    const size_t before = draws();
    player.tap("btnStart").wait(0.2);
    // Looked at soon after the tap, while the wheel still turns; the next wait lets it come to
    // rest.
    EXPECT_TRUE(wheel()->isRolling());
    player.wait(1.5);
    EXPECT_FALSE(wheel()->isRolling());
    EXPECT_EQ(draws(), before + 1);
    EXPECT_EQ(holds(kTicket), 2);
    EXPECT_FALSE(player.node<ListView>("lv").getItems().empty()) << "the draw's line is in the log";

    // Ten draws: two tickets, then gold after the confirmation.
    player.tap("cb").wait(0.1);
    // The checkbox switches to ten draws per tap. Without it the loop below would wait for draws
    // that never come.
    ASSERT_TRUE(wheel()->isContinuous());
    player.tap("btnStart").wait(0.3);
    // Two tickets cover two of the ten draws and the other eight cost gold, so the player has to
    // agree first.
    player.tapText("确定").wait(0.1);
    bool touchableWithin = false;
    // One single draw and ten of the chain make eleven. The limit of 400 steps of 0.05 seconds
    // ends the loop after 20 seconds of game time, so a stalled chain fails the check below and
    // does not hang.
    for (int frame = 0; frame < 400 && draws() < before + 11; ++frame) {
        player.wait(0.05);
        // The count is read again after the wait, because the last draw may have arrived during
        // it, and after that one the wheel is free to stop.
        if (draws() < before + 11) touchableWithin = touchableWithin || !wheel()->isRolling();
    }
    EXPECT_EQ(draws(), before + 11);
    EXPECT_FALSE(touchableWithin) << "between two draws of a chain the button stays untouchable";
    player.wait(1.5).shot("activity-wheel-ten");
    EXPECT_FALSE(wheel()->isRolling());
    EXPECT_EQ(holds(kTicket), 0);
    // Only draws paid with gold count towards the day: eleven draws less three tickets leave
    // eight.
    EXPECT_EQ(Game.actCom->getDB().getTdyLdTimes(), 8);
}

TEST_F(ActivitySpecial, ARefusedDrawEndsTheTenDrawChainAndTheUsedAllowanceAsksForVip) {
    setHolding(AttrTriple::item(kTicket, 0));
    setHolding(kGold.withNum(5000));
    Game.actCom->openLotteryView();
    player.waitUntil([this] { return wheel() != nullptr; }).wait(0.2);
    // Without a ticket the label shows the gold price from the config, where it showed 1 for a
    // held ticket.
    EXPECT_EQ(player.node<Text>("txtCost").getString(), std::to_string(LotteryDrawConfig.at(kWheel).cost_gold));
    player.tap("cb").wait(0.1);
    const size_t before = draws();
    player.tap("btnStart").wait(0.3);
    player.tapText("确定").wait(0.1);
    // The refusal is set up only after three draws have reached the server, so that it meets the
    // fourth and the chain is broken in its middle.
    player.waitUntil([&] { return draws() >= before + 3; });
    refuse(cmd::WheelDraw.id, ActivityCode::WheelDrawsUsed);
    // Long enough for a fifth draw to be sent if the chain went on.
    player.wait(4);
    EXPECT_EQ(draws(), before + 4) << "the fourth is refused and no fifth is sent";
    EXPECT_FALSE(wheel()->isRolling());
    EXPECT_THAT(toasts(), Contains("今日元宝转动次数已用完"));

    // The day's gold draws used up, without a ticket: the VIP prompt, and nothing sent.
    const int allowance = wheel()->goldAllowance();
    // Only the client's count is raised. The server would still grant draws, so an unchanged
    // request count shows that the client itself stopped the tap.
    Game.actCom->getDB().setTdyLdTimes(allowance);
    player.tap("cb").wait(0.1);
    const size_t held = draws();
    player.tap("btnStart").wait(0.5);
    EXPECT_EQ(draws(), held);
    EXPECT_FALSE(wheel()->isRolling());
}

TEST_F(ActivitySpecial, TheServerDrawsWithinTheVipAllowanceAndPaysPoolShares) {
    setHolding(AttrTriple::item(kTicket, 0));
    setHolding(kGold.withNum(100000));
    // The allowance depends on the player's VIP level, so it is read from the config and not
    // written as a number.
    const int allowance = LotteryDrawConfig.at(kWheel).goldDraws(Game.playerDB->getVip());
    int refused = 0;
    int won = 0;
    // Goes one draw past the allowance, with enough gold, so that the last refusal can only come
    // from the limit.
    for (int draw = 0; draw < allowance + 1; ++draw) {
        Game.actCom->c2sDrawAward(kWheelContent, {this, [&](const s2c_wheel_draw& reply) {
                                                      // A refused reply leaves here, before the checks on
                                                      // slot and awards, which hold only for a draw that
                                                      // was granted.
                                                      if (reply.code != 0) return void(++refused);
                                                      ++won;
                                                      EXPECT_GE(reply.pos, 1);
                                                      EXPECT_LE(reply.pos, 10);
                                                      EXPECT_FALSE(reply.awards.empty());
                                                  }});
        // Lets each reply arrive before the next request goes out, so both counters are complete
        // when the loop ends.
        player.wait(0.1);
    }
    EXPECT_EQ(won, allowance);
    EXPECT_EQ(refused, 1) << "one more than the allowance is refused";
    EXPECT_EQ(Game.actCom->getDB().getTdyLdTimes(), allowance);
    passDay();
    // Asks for the wheel's data again, since the client's count is taken from the server's answer.
    Game.actCom->c2sGetLotteryData(kWheelContent);
    player.wait(0.3);
    EXPECT_EQ(Game.actCom->getDB().getTdyLdTimes(), 0) << "the allowance is renewed each day";
}

/// A daily supply taken to its limit is offered again at midnight to a player who stays in the game: the HUD's
/// activity entry lights up before the hub is opened, and the hub shows the whole day's count.
TEST_F(ActivitySpecial, ADailySupplyUsedUpComesBackAtMidnightToAPlayerWhoStaysOnline) {
    constexpr int kSupplies = 29;
    constexpr int kDailySupply = 2901;
    // Taken from the shipped config, so a changed daily limit does not break the test.
    const int limit = ActivityContentConfig.at(kDailySupply).buy_limit;
    openHubAt(kSupplies);
    // Claims through the controller without tapping, which uses up the day's whole limit at once.
    for (int claim = 0; claim < limit; ++claim) Game.actCom->c2sGetReward(kDailySupply);
    player.wait(0.5);
    // Closes the popups one by one, the hub among them, and stops early when none is left. Four is
    // just a bound.
    for (int k = 0; k < 4 && Game.uiManager->isHasPopUi(); ++k) player.back().wait(0.3);
    // With the hub closed, the records renewed at midnight cannot be the work of an open page.
    ASSERT_EQ(hub(), nullptr);
    ASSERT_EQ(Game.actCom->getDB().getActContent(kDailySupply)->state, ActState::Finish);
    EXPECT_EQ(Game.actCom->getDB().getUnGotNum(kSupplies), 0);

    passDay();
    player.wait(0.5);
    const ActivityContent* supply = Game.actCom->getDB().getActContent(kDailySupply);
    EXPECT_EQ(supply->state, ActState::CanSubmit);
    // The whole limit is back, not just one claim, and the state is claimable without a further
    // request by the test.
    EXPECT_EQ(supply->left_time, limit);
    EXPECT_GT(Game.actCom->getDB().getUnGotNum(kSupplies), 0) << "the activity's red dot";
}

TEST_F(ActivitySpecial, TheVipBowlCastsBlockingTouchesAndShowsItsReturnLater) {
    setHolding(kGold.withNum(10000));
    openHubAt(kVipBowl);
    player.shot("activity-vip-bowl");
    EXPECT_TRUE(hubNode("panel/panContent").isVisible());
    const int left = Game.actCom->getDB().getRemainTimes(kVipBowlKind);
    // Without a cast left, the tap would not start the sequence this test times.
    ASSERT_GT(left, 0);
    player.tap("panel/panContent/btn").wait(0.5);
    // Half a second in, the cast is in its pause of 1.3 seconds: touches are off and the return is
    // not shown yet.
    EXPECT_FALSE(inputDispatcher().isTouchEnabled()) << "a cast keeps touches off";
    EXPECT_FALSE(Game.uiManager->isOpen<RewardTextView>());
    // Brings the wait to 1.7 seconds, past the pause.
    player.wait(1.2);
    EXPECT_TRUE(Game.uiManager->isOpen<RewardTextView>()) << "the return shows 1.3 s after the reply";
    EXPECT_TRUE(inputDispatcher().isTouchEnabled());
    player.shot("activity-vip-bowl-cast");
    player.tapOutside().wait(0.3);
    EXPECT_EQ(Game.actCom->getDB().getRemainTimes(kVipBowlKind), left - 1);
    auto& log = hubNode("panel/panContent/lv").as<ListView>();
    // Remembered so that a line pushed for the other bowl can be told from one added to this page.
    const size_t lines = log.getItems().size();
    EXPECT_GT(lines, 0u);
    // Every player reads the bowl's log: it names the role, never the account that logs in.
    ASSERT_FALSE(Game.actCom->getDB().getJuLog(kVipBowlKind).empty());
    const std::string& told = Game.actCom->getDB().getJuLog(kVipBowlKind).front();
    // The role's name must lead the line, and the check after it makes sure that the login name
    // appears nowhere in it.
    EXPECT_THAT(told, testing::StartsWith(server::nameOf(me()) + "在聚宝盆中获得了"));
    EXPECT_THAT(told, testing::Not(testing::HasSubstr(me().account().name)));

    // A line of the other bowl leaves this page's log alone.
    arrange([&] { me().push(cmd::RechargeBowlLog, {.roll_log = {"某人在聚宝盆中获得了99元宝"}}); });
    EXPECT_EQ(log.getItems().size(), lines);

    // A refused cast plays nothing, and the block runs out by itself.
    refuse(cmd::VipBowlCast.id);
    // 1.6 seconds is longer than the pause after a granted cast, so a return that was shown by
    // mistake would be open by now.
    player.tap("panel/panContent/btn").wait(1.6);
    EXPECT_FALSE(Game.uiManager->isOpen<RewardTextView>());
    // With no reward view to end it, the block has to expire on its own; otherwise the player
    // could touch nothing more.
    player.wait(4);
    EXPECT_TRUE(inputDispatcher().isTouchEnabled());
}

TEST_F(ActivitySpecial, ABowlCastShowsItsReturnEvenIfTheHubClosesDuringItsPause) {
    setHolding(kGold.withNum(10000));
    openHubAt(kVipBowl);
    player.tap("panel/panContent/btn").wait(0.5);
    // Back still closes the hub while touches are blocked. It happens about 0.7 seconds after the
    // tap, well inside the pause.
    player.back().wait(0.2);
    EXPECT_FALSE(Game.uiManager->isOpen<ActivityView>());
    player.wait(1);
    // The return must not hang on the hub's life: showing it from the closed page would lose it,
    // and the block on touches might stay.
    EXPECT_TRUE(Game.uiManager->isOpen<RewardTextView>()) << "the cast was paid for";
    EXPECT_TRUE(inputDispatcher().isTouchEnabled());
}

TEST_F(ActivitySpecial, TheRechargeBowlAsksForTheRechargeItLacks) {
    // The first threshold is 60, which the page calls 6 yuan, as recharge is counted in tenths. A
    // player who has reached it could cast, and the prompt for the missing sum would not appear.
    if (Game.actCom->getDB().getJuTotalRcg(kRechargeBowlKind) >= 60) GTEST_SKIP() << "the demo has recharged";
    openHubAt(kRechargeBowl);
    player.shot("activity-recharge-bowl");
    EXPECT_TRUE(
        player.sees(formatText("%s元（下一档6元）", Game.actCom->getDB().getJuTotalRcg(kRechargeBowlKind) / 10)));
    const size_t casts = server.received(cmd::RechargeBowlCast).size();
    player.tap("panel/panContent/btn").wait(0.3);
    EXPECT_TRUE(player.sees("再充值6元即可聚宝，是否前往充值？"));
    // The client knows the recharged total, so it asks without sending a cast.
    EXPECT_EQ(server.received(cmd::RechargeBowlCast).size(), casts);
}

TEST_F(ActivitySpecial, TheFundIsBoughtThenItsOwnRewardsAndTheAllPlayerOnesAreClaimed) {
    // Splits a number for four digit fields: the last three take one digit each and the first
    // takes all that is left, so 12345 gives 12, 3, 4 and 5. Short numbers are filled with zeros
    // from the left.
    EXPECT_EQ(ActivityView::getNumLst(12345), (std::array<int64_t, 4>{12, 3, 4, 5}));
    EXPECT_EQ(ActivityView::getNumLst(7), (std::array<int64_t, 4>{0, 0, 0, 7}));
    openHubAt(kFund);
    player.wait(0.5).shot("activity-fund");
    // Held for the whole test, which works because the hub stays open throughout. The later checks
    // see the same nodes change after the purchase.
    Node& board = hubNode("panel/panMid3");
    ASSERT_TRUE(board.isVisible());
    // A reward may be claimable by level already, but it must not call for attention before the
    // fund is bought.
    EXPECT_FALSE(board.at("panCb/cb1/pan").isVisible()) << "not bought: no badge on the fund's own rewards";
    EXPECT_FALSE(board.at("pan1/btnGet/effect").isVisible());
    EXPECT_FALSE(board.at<ListView>("pan1/lv").getItems().empty());
    EXPECT_TRUE(player.sees(formatText("VIP%s可购买成长基金", Game.playerDB->getVip())));
    EXPECT_FALSE(board.at("pan1/labGotTip").isVisible());
    player.tap("panel/panMid3/btnBuy").wait(1);
    // The purchase can also raise the player's level and open that view over the hub. It is closed
    // first, or it would catch the next taps.
    for (int k = 0; k < 3 && Game.uiManager->isOpen("LvUpView"); ++k) player.back().wait(0.3);
    ASSERT_TRUE(Game.actCom->getDB().isFundBought());
    player.wait(0.5);
    EXPECT_FALSE(board.at("btnBuy").isVisible());
    EXPECT_TRUE(board.at("panCb/cb1/pan").isVisible());
    EXPECT_TRUE(board.at<Button>("pan1/btnGet").isEnabled());
    player.shot("activity-fund-bought");
    // Read after the purchase, so the difference of 300 below is the reward alone.
    const int64_t diamonds = holds(AttrTriple(E_CURRENCY_ATTR::DIAMOND));
    player.tap("panel/panMid3/pan1/btnGet").wait(0.5).tapOutside().wait(0.3);
    EXPECT_EQ(Game.actCom->getDB().getActContent(900301)->state, ActState::Finish);
    EXPECT_EQ(holds(AttrTriple(E_CURRENCY_ATTR::DIAMOND)), diamonds + 300);
    EXPECT_FALSE(board.at("labBuyTip").isVisible());
    const int64_t got = Game.actCom->getFundGot();
    // The text splits the fund's total of 5000 into the part already taken and the rest, so the
    // two numbers must add up to it.
    EXPECT_TRUE(player.sees(formatText("已领取%s元宝，还可领取%s元宝", got, 5000 - got)));

    player.tap("panel/panMid3/panCb/cb2").wait(0.5).shot("activity-fund-all");
    EXPECT_EQ(hub()->getSubCb(), 2);
    EXPECT_TRUE(hubNode("panel/panBottom3").isVisible());
    EXPECT_TRUE(player.sees("全服购买基金10人"));
    // The fourth field shows the last digit of the buyers' total, in line with the split by
    // getNumLst.
    EXPECT_EQ(board.at<Text>("pan2/txtNum4").getString(), std::to_string(Game.actCom->getDB().getFundTotal() % 10));
}

TEST_F(ActivitySpecial, TheHonourableGiftsSellPacksForMoneyAndGoodsForPenglaiTokens) {
    openHubAt(kHonourGifts);
    // This activity's tab brings up a layer of its own, so the test reads that page and not the
    // hub's nodes.
    ASSERT_TRUE(Game.uiManager->isOpen<activityHonorableGifts>());
    player.wait(0.3).shot("activity-honour-gifts");
    EXPECT_TRUE(player.sees("尊享礼包"));
    EXPECT_TRUE(player.sees("本周限购1/1"));
    EXPECT_TRUE(player.sees("今日限购2/2"));
    EXPECT_FALSE(player.sees("建造符五张")) << "the shop's goods wait on their own tab";
    // Several rows carry a button of the same name, so the one beside the pack's title is tapped.
    player.tapBeside("尊享礼包", "btnGo").wait(1);
    for (int k = 0; k < 3 && Game.uiManager->isOpen("LvUpView"); ++k) player.back().wait(0.3);
    player.wait(0.3);
    // Paying does not hand out the pack. It makes the record claimable and lights the tab's badge,
    // and a second tap on the same row collects it.
    EXPECT_EQ(Game.actCom->getDB().getActContent(2000901)->state, ActState::CanSubmit);
    EXPECT_TRUE(Game.uiManager->getLayer<activityHonorableGifts>()->at("panMain/panCb/cb1/pan").isVisible());
    player.tapBeside("尊享礼包", "btnGet").wait(0.5).tapOutside().wait(0.3);
    EXPECT_EQ(Game.actCom->getDB().getActContent(2000901)->state, ActState::Finish);

    // Starts the shop without tokens, so that the first tap meets the client's own check.
    setHolding(kPenglai.withNum(0));
    player.tapText("蓬莱商店").wait(0.3).shot("activity-honour-shop");
    auto& page = *Game.uiManager->getLayer<activityHonorableGifts>();
    EXPECT_EQ(page.getCurTab(), activityHonorableGifts::HonorGiftTab::eShop);
    EXPECT_FALSE(page.at("panMain/panActList/panTop/panTime").isVisible());
    EXPECT_TRUE(page.at("panMain/panActList/panTop/panCurrency").isVisible());
    const size_t claims = server.received(cmd::ActivityReward).size();
    player.tapBeside("建造符五张", "btnGet").wait(0.5);
    EXPECT_EQ(server.received(cmd::ActivityReward).size(), claims) << "without the tokens nothing is sent";
    player.back().wait(0.3);
    setHolding(kPenglai.withNum(100));
    const int64_t stones = holds(10212);
    player.tapBeside("建造符五张", "btnGet").wait(0.5).tapOutside().wait(0.3);
    // The good costs 60 of the 100 tokens and brings five items. The row then counts one of its
    // five purchases as used.
    EXPECT_EQ(holds(kPenglai), 40);
    EXPECT_EQ(holds(10212), stones + 5);
    EXPECT_TRUE(player.sees("剩余4/5"));
    // The server refuses what the client would not send: a shop good without the tokens.
    const int64_t tokens = holds(kPenglai);
    // Sent through the controller, past the check behind the button, so the server has to decide
    // by itself. Unchanged tokens show that it took nothing.
    Game.actCom->c2sExchangeGift(2000912, "");
    player.wait(0.5);
    EXPECT_EQ(holds(kPenglai), tokens);
    player.tap("panMain/panActList/panTop/panCurrency/btnAdd").wait(0.3);
    // The plus sign beside the tokens leads back to the tab where packs are sold.
    EXPECT_EQ(page.getCurTab(), activityHonorableGifts::HonorGiftTab::eRecharge);
}

TEST_F(ActivitySpecial, TheFourPickOnePageChoosesInThePreviewAndRefusesChangesLater) {
    // The selection closed once for this preview: the hub's page chooses.
    Game.localDB->setPlayerIntValue("cur_close_4pack1_previeId", kPickPreview);
    // The remembered close comes first and the choice is cleared after it, so the page starts in
    // the preview with no attendant chosen.
    unchoose();
    // Only the preview content is held; 0 stands for the missing active one.
    ASSERT_EQ(Game.actCom->getDB().getAttendantActContentId(), std::pair(kPickPreview, 0));
    openHubAt(kPick);
    Node& page = hubNode("panel/panAttendantAct");
    ASSERT_TRUE(page.isVisible());
    player.shot("activity-four-pick-one");
    EXPECT_FALSE(page.at<Button>("btnSelectAtt").isEnabled()) << "no card is waiting";
    EXPECT_EQ(hub()->getCurSelectAtt(), 0);

    // A refused choice toasts nothing.
    player.tap(page.at("panAttendant2")).wait(0.2);
    // Tapping a card only marks it on the page. The request goes out with the button, which is
    // enabled from now on.
    EXPECT_EQ(hub()->getCurSelectAtt(), 2);
    EXPECT_TRUE(page.at<Button>("btnSelectAtt").isEnabled());
    const size_t asked = server.received(cmd::ActivityPick).size();
    // Affects one request only: the same tap a little later goes through.
    refuse(cmd::ActivityPick.id);
    player.tap("panel/panAttendantAct/btnSelectAtt").wait(0.5);
    // The request did reach the server, so the missing toast and the unchanged choice are the
    // effect of its refusal.
    EXPECT_EQ(server.received(cmd::ActivityPick).size(), asked + 1);
    EXPECT_THAT(toasts(), Not(Contains("选择成功")));
    EXPECT_EQ(Game.actCom->getDB().get4pick1AttendantId(), 0);

    player.tap("panel/panAttendantAct/btnSelectAtt").wait(0.5);
    ASSERT_EQ(server.received(cmd::ActivityPick).size(), asked + 2);
    const auto request = server.received(cmd::ActivityPick).back().items();
    // The request names the content of the current phase first and the attendant second. Card 2
    // stands for 2505, the second of the four options.
    EXPECT_EQ(request.at(0).asInt(), kPickPreview);
    EXPECT_EQ(request.at(1).asInt(), 2505);
    EXPECT_THAT(toasts(), Contains("选择成功"));
    EXPECT_EQ(Game.actCom->getDB().get4pick1AttendantId(), 2505);
    EXPECT_TRUE(page.at("panAttendant2/imgChose").isVisible());
    EXPECT_FALSE(page.at<Button>("btnSelectAtt").isEnabled()) << "the chosen card needs no second choice";

    // Two weeks on, the activity itself runs and the cards stay as they are.
    passTime(15 * 86400.0);
    // The jump in time alone does not prove that the records are renewed, so they are requested
    // before the phase is read.
    Game.actCom->c2s_activity_info();
    player.wait(0.5);
    // The pair has turned round: no preview any more, only the active content.
    ASSERT_EQ(Game.actCom->getDB().getAttendantActContentId(), std::pair(0, kPickActive));
    // Activities that ended with the days before it move the tab.
    chooseTab(kPick);
    player.shot("activity-four-pick-one-active");
    // While the activity runs, the button gives way to a notice, and a tap on another card is
    // answered by a toast alone, without a request.
    EXPECT_TRUE(page.at("labTips").isVisible());
    EXPECT_FALSE(page.at("btnSelectAtt").isVisible());
    const size_t before = server.received(cmd::ActivityPick).size();
    player.tap(page.at("panAttendant3")).wait(0.2);
    EXPECT_THAT(toasts(), Contains("活动期间不可更换侍从"));
    EXPECT_EQ(server.received(cmd::ActivityPick).size(), before);
}

TEST_F(ActivitySpecial, AtHomeThePreviewAsksUntilAnAttendantIsChosen) {
    unchoose();
    // A stored id equal to the preview's would keep the selection from opening. It is cleared
    // before the login, because the home screen decides then.
    Game.localDB->setPlayerIntValue("cur_close_4pack1_previeId", 0);
    relogin();
    player.waitUntil([] { return Game.uiManager->isOpen<CCAttendantActSelect>(); }).wait(0.3);
    player.shot("activity-pick-select");
    auto& select = *Game.uiManager->getLayer<CCAttendantActSelect>();
    EXPECT_TRUE(select.inPreview());
    // The selection took the preview's content, so a choice made here is sent for that phase.
    EXPECT_EQ(select.getCurContentId(), kPickPreview);
    EXPECT_EQ(select.getOptions().size(), 4u);

    // Closing unchosen stores the preview before the dialog answers; declining keeps the selection.
    player.tap("btnClose").wait(0.3);
    // The id is stored as soon as the close button is tapped, before the question is answered.
    // Even a player who then declines is not asked again for this preview.
    EXPECT_EQ(Game.localDB->getPlayerIntValue("cur_close_4pack1_previeId").value_or(0), kPickPreview);
    EXPECT_TRUE(player.sees("尚未选择侍从，关闭后可在活动中心继续选择，确定关闭吗？"));
    player.tapText("取消").wait(0.3);
    EXPECT_TRUE(Game.uiManager->isOpen<CCAttendantActSelect>());

    player.tap("panAttendant3/btnAttrRole").wait(0.3);
    // The question names the attendant, as the choice is final once the preview has passed.
    EXPECT_TRUE(player.sees("确定选择竹隐作为本期四选一侍从吗？预告期选择后不可更改"));
    player.tapText("确定").wait(0.6);
    EXPECT_THAT(toasts(), Contains("选择成功，相关活动已为你开放"));
    // Card 3 is 2408, the third of the four options.
    EXPECT_EQ(Game.actCom->getDB().get4pick1AttendantId(), 2408);
    EXPECT_FALSE(Game.uiManager->isOpen<CCAttendantActSelect>());
    // Logs in again to see that the stored choice, and not just the closed view, keeps the
    // selection away.
    relogin();
    player.wait(1);
    EXPECT_FALSE(Game.uiManager->isOpen<CCAttendantActSelect>()) << "a chosen attendant asks no more";
}

TEST_F(ActivitySpecial, InTheActivityClosingUnchosenOffersARandomChoiceAndARefusalToastsNothing) {
    unchoose();
    // Fifteen days on, the preview is over. The phase is asserted below because the dialogs differ
    // between the two.
    passTime(15 * 86400.0);
    Game.actCom->c2s_activity_info();
    player.wait(0.5);
    ASSERT_EQ(Game.actCom->getDB().getAttendantActContentId(), std::pair(0, kPickActive));
    // Opened by the controller, so this test does not depend on whether the home screen would
    // offer it.
    Game.actCom->openAttendantActSelectUI();
    player.wait(0.3);
    ASSERT_TRUE(Game.uiManager->isOpen<CCAttendantActSelect>());
    EXPECT_FALSE(Game.uiManager->getLayer<CCAttendantActSelect>()->inPreview());
    player.shot("activity-pick-select-active");

    // Set before the confirmation, so it meets the request for attendant 1.
    refuse(cmd::ActivityPick.id);
    player.tap("panAttendant1/btnAttrRole").wait(0.3);
    player.tapText("确定").wait(0.6);
    EXPECT_THAT(toasts(), Not(Contains("选择成功，相关活动已为你开放")));
    // Nothing was chosen, so the close flow asks for a random choice at once.
    EXPECT_TRUE(player.sees("尚未选择侍从，是否为你随机选择一名？"));
    // Declining the random choice leaves the selection open, so the player can still pick by hand.
    player.tapText("取消").wait(0.3);
    EXPECT_TRUE(Game.uiManager->isOpen<CCAttendantActSelect>());

    player.tap("btnClose").wait(0.3);
    player.tapText("确定").wait(0.6);
    // The last request is the random one, since the refused choice came before it.
    const auto request = server.received(cmd::ActivityPick).back().items();
    EXPECT_EQ(request.at(0).asInt(), kPickActive);
    // The outcome is random, so the test accepts each of the four options and then compares the
    // client's choice with the id that was actually sent.
    EXPECT_THAT((std::vector<int>{2402, 2505, 2408, 2412}), Contains(request.at(1).asInt()));
    EXPECT_EQ(Game.actCom->getDB().get4pick1AttendantId(), request.at(1).asInt());
    EXPECT_FALSE(Game.uiManager->isOpen<CCAttendantActSelect>());
}

TEST_F(ActivitySpecial, LogoutTakesAnOpenSelectionAndTheWheelsDataAway) {
    unchoose();
    Game.actCom->openAttendantActSelectUI();
    player.wait(0.3);
    ASSERT_TRUE(Game.uiManager->isOpen<CCAttendantActSelect>());
    Game.actCom->c2sGetLotteryData(kWheelContent);
    player.wait(0.3);
    // Makes sure there is something to clear; without it the zero after the new login would prove
    // nothing.
    ASSERT_GT(Game.actCom->getDB().getPoolData(), 0);
    // Changes to another account in the same running game, so whatever the first player left in
    // the store or on screen would show up for the second.
    relogin("novice");
    EXPECT_FALSE(Game.uiManager->isOpen<CCAttendantActSelect>()) << "the novice has no four-pick-one to choose";
    EXPECT_EQ(Game.actCom->getDB().getPoolData(), 0);
    EXPECT_EQ(Game.actCom->getDB().get4pick1AttendantId(), 0);
    // A block on touches left over from the first player would lock the second one out.
    EXPECT_FALSE(Game.actCom->touchesBlocked());
}
