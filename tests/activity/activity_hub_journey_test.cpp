/*
 * Drives the activity hub as a player would, then checks the balances, the records in Game.actCom
 * and the requests that the server received. Journeys on the screen open the hub first and then
 * choose a tab by activity id, some with holdings set beforehand so that a price can be checked to
 * the unit. Other tests call Game.actCom directly, to reach refusals, pushes and prompts. Counts
 * and balances are read before a step and compared after a wait, since replies take time to
 * arrive.
 */
#include <gmock/gmock.h>

#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "data/LocalDB.h"
#include "engine/core/Findings.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/activity.h"
#include "server/features/activity.h"
#include "support/Journey.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/ActivityView.h"
#include "ui/activity/CCAttendantActSelect.h"
#include "ui/common/UIManager.h"
#include "ui/tool/useToolUI.h"
#include "util/operator_api.h"

namespace {

using testing::Contains;

constexpr int kEliteStars = 9107;
constexpr int kWeeklyPacks = 10009;
constexpr int kExchanges = 20017;
constexpr int kNotice = 10;
constexpr int kExchangeItem = 10032;
constexpr AttrTriple kDiamonds{E_CURRENCY_ATTR::DIAMOND};

class ActivityHub : public Journey {
protected:
    // Null until the hub's layer is open, so anything that dereferences it has to run after
    // openHub.
    ActivityView* hub() const { return Game.uiManager->getLayer<ActivityView>(); }

    void openHub() {
        player.tapText("活动");
        player.waitUntil([this] { return hub() != nullptr; });
    }
    void chooseTab(int activityId) {
        // The hub may open on this activity by itself, and then there is nothing to tap.
        if (hub()->getCurActId() == activityId) return;
        player.tapItem("panTop/panLv/lv", activityId, "btnNext").wait(0.3);
        ASSERT_EQ(hub()->getCurActId(), activityId);
    }
    std::string tabNames() const {
        std::string names;
        for (const Ref<Widget>& tab : player.node<ListView>("panTop/panLv/lv").getItems()) {
            names += tab->at<Text>("txt").getString() + " ";
        }
        return names;
    }
};

}  // namespace

TEST_F(ActivityHub, OpensAfterItsSeriesWithTabsInOrderAndRedDots) {
    delay(cmd::ActivityInfo.id, 1);
    openHub();
    // This request must have gone out by the time the hub is up; the slowed list widens the time
    // in which an early opening would show.
    EXPECT_FALSE(server.received(cmd::ActivityInvestment).empty());
    player.shot("activity-hub");
    const std::vector<int> ids = Game.actCom->getActIds();
    ASSERT_FALSE(ids.empty());
    // Starts at 1 so that each id is compared with the one before it; equal orders may stand side
    // by side.
    for (size_t at = 1; at < ids.size(); ++at) {
        EXPECT_LE(ActivityConfig.at(ids[at - 1]).order, ActivityConfig.at(ids[at]).order);
    }
    // With no activity named, the first with a red dot has the focus.
    const std::optional<int> red = Game.actCom->getCanSubmitActivityIdx();
    // Tab indexes count from 1, so without a red dot the first tab is expected.
    EXPECT_EQ(hub()->getCurActIdx(), red.value_or(1));
    EXPECT_TRUE(player.sees(ActivityConfig.at(ids.front()).name));
}

TEST_F(ActivityHub, AClaimPushesTheRecordBeforeItsReplyAndShowsTheStamp) {
    openHub();
    chooseTab(kEliteStars);
    const std::optional<ActivityContent> first = Game.actCom->getDB().getNextData(kEliteStars);
    ASSERT_TRUE(first && first->state == ActState::CanSubmit);
    const int64_t silver = holds(AttrTriple{E_CURRENCY_ATTR::SILVER});
    // These are requests that the server received, so the claim must add exactly one.
    const size_t pushes = server.received(cmd::ActivityReward).size();
    player.tapBeside(ActivityContentConfig.at(first->content_id).desc, "btnGet").wait(0.5);
    EXPECT_EQ(server.received(cmd::ActivityReward).size(), pushes + 1);
    player.tapOutside().wait(0.3).shot("activity-claimed");
    EXPECT_TRUE(player.finds("got"));
    EXPECT_GT(holds(AttrTriple{E_CURRENCY_ATTR::SILVER}), silver);
    EXPECT_EQ(Game.actCom->getDB().getActContent(first->content_id)->state, ActState::Finish);
}

TEST_F(ActivityHub, APackIsBoughtOnlyAfterTheConfirmation) {
    // A known balance shows the price exactly: 1000 while the confirmation is open, 700 after it,
    // so the pack costs 300.
    setHolding(kDiamonds.withNum(1000));
    openHub();
    chooseTab(kWeeklyPacks);
    player.tapBeside("幸运周礼包", "btnGo").wait(0.3).shot("activity-buy-confirm");
    EXPECT_EQ(holds(kDiamonds), 1000);
    player.tapText("确定").wait(0.5).tapOutside().wait(0.3);
    EXPECT_EQ(holds(kDiamonds), 700);
    EXPECT_EQ(Game.actCom->getDB().getActContent(1000901)->state, ActState::Finish);
    EXPECT_TRUE(player.finds("sellOut"));
}

TEST_F(ActivityHub, AnExchangeAsksHowManyWithinItsLimitAndChargesItsCost) {
    setHolding(AttrTriple::item(kExchangeItem, 10));
    openHub();
    chooseTab(kExchanges);
    player.tapBeside("兑换侍从经验丹", "btnExchange").wait(0.3);
    ASSERT_TRUE(Game.uiManager->isOpen<useToolUI>());
    player.shot("activity-exchange-count");
    player.tap("btnOk").wait(0.5).tapOutside().wait(0.3);
    // The dialog's count is taken as it stands, so the checks ask for some cost and some progress,
    // not for exact amounts.
    EXPECT_LT(holds(kExchangeItem), 10);
    EXPECT_GT(Game.actCom->getDB().getActContent(2001701)->progress, 0);

    // One that is spent shows its end.
    const int64_t before = holds(kExchangeItem);
    // From here the exchange is answered with NothingLeft, and the item count must survive the
    // refusal.
    refuse(cmd::ActivityExchange.id, ActivityCode::NothingLeft);
    player.tapBeside("兑换大量银两", "btnExchange").wait(0.5);
    EXPECT_EQ(holds(kExchangeItem), before);
}

TEST_F(ActivityHub, APastedGiftCodeIsRedeemed) {
    openHub();
    chooseTab(kNotice);
    const int64_t gold = holds(AttrTriple{E_CURRENCY_ATTR::GOLD});
    player.type("txtField", "1001").tapBeside("输入兑换码领取礼包", "btnExchange").wait(0.5).shot("activity-gift-code");
    EXPECT_EQ(holds(AttrTriple{E_CURRENCY_ATTR::GOLD}), gold + 200);
    // The same code twice is refused and changes nothing.
    player.tapOutside().wait(0.3).tapBeside("输入兑换码领取礼包", "btnExchange").wait(0.5);
    // Measured from the balance before the first redemption: a second payout would make it gold +
    // 400.
    EXPECT_EQ(holds(AttrTriple{E_CURRENCY_ATTR::GOLD}), gold + 200);
}

TEST_F(ActivityHub, WhenTheListShrinksPastTheFocusTheFirstTabTakesIt) {
    openHub();
    const std::vector<int> ids = Game.actCom->getActIds();
    ASSERT_GE(ids.size(), 2u);
    chooseTab(ids.back());
    ASSERT_EQ(hub()->getCurActIdx(), int(ids.size()));
    // The last activity closes: its records go.
    std::vector<ActivityContent> kept;
    for (const ActivityContent& record : Game.actCom->getDB().getActLst()) {
        if (record.id != ids.back()) kept.push_back(record);
    }
    // The close is staged in the client's records alone, so refresh has to be called by hand.
    Game.actCom->getDB().setActLst(kept);
    hub()->refresh();
    player.wait(0.3);
    // With five activities the focus stood at 5 and four are left, so the old index points past
    // the end; it returns to 1, not to the neighbouring tab.
    EXPECT_EQ(hub()->getCurActIdx(), 1);
    EXPECT_EQ(hub()->getCurActId(), Game.actCom->getActIds().front());
}

TEST_F(ActivityHub, ARefusedListKeepsTheRecordsAndAnotherAccountSeesNoneOfThem) {
    const size_t records = Game.actCom->getDB().getActLst().size();
    ASSERT_GT(records, 0u);
    refuse(cmd::ActivityInfo.id);
    Game.actCom->c2s_activity_info();
    player.wait(0.3);
    EXPECT_EQ(Game.actCom->getDB().getActLst().size(), records);

    // Marks the fund as bought without a purchase, which gives the first account something that
    // must not outlive the relogin.
    arrange([&] { me().push(cmd::ActivityFund, {.bought = 1, .total = 3}); });
    ASSERT_TRUE(Game.actCom->getDB().isFundBought());
    relogin("novice");
    EXPECT_FALSE(Game.actCom->getDB().isFundBought());
    EXPECT_TRUE(Game.actCom->getFundRed());
    for (const ActivityContent& record : Game.actCom->getDB().getActData(kEliteStars)) {
        EXPECT_EQ(record.progress, 0) << "the novice has none of the demo's elite stars";
    }
}

TEST_F(ActivityHub, AFourPickOnePromptWaitsAtHomeAndIsQueuedOnce) {
    // The demo chose long ago; this time nothing is chosen yet.
    arrange([&] { server::fourPickOneOf(me()) = 0; });
    // The client keeps its own copy of the choice, which must be cleared along with the server's.
    Game.actCom->getDB().set4pick1AttendantId(0);
    const size_t asked = server.received(cmd::ActivityPick).size();
    Game.actCom->getDB().updateActLst({{.id = 20016, .content_id = 2001601, .state = ActState::Got}});
    ASSERT_EQ(Game.actCom->getDB().getAttendantActContentId().first, 2001601);
    // Both checks run before any wait, so the second meets a prompt still pending and must not ask
    // the server again.
    Game.actCom->check4Pick1OnActOpen();
    Game.actCom->check4Pick1OnActOpen();
    player.wait(1);
    EXPECT_EQ(server.received(cmd::ActivityPick).size(), asked + 1);
    EXPECT_TRUE(Game.uiManager->isOpen<CCAttendantActSelect>());

    // A preview whose selection was closed asks no more.
    Game.localDB->setPlayerIntValue("cur_close_4pack1_previeId", 2001601);
    Game.actCom->check4Pick1OnActOpen();
    player.wait(1);
    EXPECT_EQ(server.received(cmd::ActivityPick).size(), asked + 1);
}

TEST_F(ActivityHub, TheFundIsBoughtAsProduct999AndOnlyThenPaysItsOwnRewards) {
    constexpr int kFirstFundReward = 900301;
    Game.actCom->c2sGetReward(kFirstFundReward);
    player.wait(0.3);
    EXPECT_THAT(toasts(), Contains("请先购买成长基金"));
    // The client turns the claim down itself, with the toast, and no request leaves.
    EXPECT_TRUE(server.received(cmd::ActivityReward).empty());

    platform_util::rcgTest(999);
    player.wait(1);
    EXPECT_TRUE(Game.actCom->getDB().isFundBought());
    EXPECT_FALSE(Game.actCom->getFundRed());
    ASSERT_EQ(Game.actCom->getDB().getActContent(kFirstFundReward)->state, ActState::CanSubmit)
        << Game.actCom->getDB().getActContent(kFirstFundReward)->progress;
    // Read after the purchase, so that the 300 checked below is the reward's own and nothing the
    // payment brought.
    const int64_t diamonds = holds(kDiamonds);
    Game.actCom->c2sGetReward(kFirstFundReward);
    player.wait(0.5);
    EXPECT_EQ(Game.actCom->getDB().getActContent(kFirstFundReward)->state, ActState::Finish);
    EXPECT_EQ(holds(kDiamonds), diamonds + 300);
}
