/*
 * Plays the group buy as a user would: test payments raise a counter on the server, the counter
 * makes tiers claimable, and the view offers them on a strip of cards. The fixture wraps paying,
 * opening the view and choosing a tab, and the tests then compare the view, the client's records
 * and the messages the server received. Payments come before the view is opened, because the tab
 * and tier it first shows depend on what can be claimed.
 */
#include <gmock/gmock.h>

#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/StringTable.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/activity.h"
#include "protocol/task.h"
#include "support/Journey.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/CCNewGroupBuy.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/UIManager.h"
#include "ui/task/TaskDB.h"
#include "util/operator_api.h"

namespace {

constexpr int kWeekCardBuy = 20020;
constexpr int kRechargeBuy = 20022;
constexpr int kWeekCardProduct = 2;
constexpr int kDiamondProduct = 3;
constexpr AttrTriple kDiamonds{E_CURRENCY_ATTR::DIAMOND};

class GroupBuy : public Journey {
protected:
    CCNewGroupBuy* view() const { return Game.uiManager->getLayer<CCNewGroupBuy>(); }

    void open() {
        player.tapText("团购");
        player.waitUntil([this] { return view() != nullptr; }).wait(0.5);
    }
    // The wait lets the payment's result reach the client, and the tap outside dismisses a popup
    // that could otherwise take the next tap meant for the page.
    void pay(int product) {
        platform_util::rcgTest(product);
        player.wait(1).tapOutside().wait(0.3);
    }
    void buyWeekCard() { pay(kWeekCardProduct); }
    // A content without a record gives the default state, so a test that must tell a missing
    // record from that state has to look up the record itself.
    ActState stateOf(int contentId) const {
        const ActivityContent* record = Game.actCom->getDB().getActContent(contentId);
        return record ? record->state : ActState{};
    }
    void chooseTab(int activityId) {
        for (const Ref<Widget>& tab : player.node<ListView>("actList").getItems()) {
            if (tab->getTag() == activityId) player.tap(*tab).wait(0.5);
        }
        // A fatal assertion in a helper leaves the helper alone, not the test that called it, so
        // later steps still run if the tab was not found.
        ASSERT_EQ(view()->getSelectedAct(), activityId);
    }
};

}  // namespace

TEST_F(GroupBuy, ACountReachedMakesTheFirstTierClaimableAndCentred) {
    ASSERT_TRUE(Game.actCom->getDB().hasGroupBuyOpen());
    buyWeekCard();
    EXPECT_EQ(Game.taskDB->getGroupBuyCount(2), 1) << "the count reaches the buyer at once";
    EXPECT_EQ(stateOf(2002001), ActState::CanSubmit);
    EXPECT_EQ(Game.actCom->getGroupbuyRed(), 1);
    open();
    player.shot("group-buy");
    EXPECT_EQ(view()->getSelectedAct(), kWeekCardBuy) << "the first activity with something to claim";
    EXPECT_EQ(view()->getShownContent(), 2002001);
    EXPECT_EQ(player.textOf("labAwardDes"), "奖励价值10元") << "the tier's price reads with its unit";
    EXPECT_TRUE(player.node<Button>("btnGetAward").isEnabled());
    const int64_t diamonds = holds(kDiamonds);
    player.tap("btnGetAward").wait(0.8).tapOutside().wait(0.3);
    EXPECT_EQ(holds(kDiamonds), diamonds + 60);
    EXPECT_EQ(stateOf(2002001), ActState::Finish);
    EXPECT_EQ(player.textOf("btnGetAward/txt"), stringCfgCom.content("common_got"));
    EXPECT_FALSE(player.node<Button>("btnGetAward").isEnabled());
}

TEST_F(GroupBuy, TheStripStepsByTapAndSnapsAfterADrag) {
    open();
    chooseTab(kRechargeBuy);
    const std::vector<int> tiers = ActivityConfig.at(kRechargeBuy).content;
    const int first = view()->getShownContent();
    ASSERT_EQ(first, tiers.front()) << "nothing claimable or under way: the first tier";
    // A tap on the card right of the centre brings the next tier in.
    const Vec2 strip = player.centerOf("panActContentList");
    // One spacing from the centre is the middle of the neighbouring card, and the wait covers the
    // slide before the shown tier is read.
    player.tapAt({strip.x + view()->spacing(), strip.y}).wait(0.6);
    EXPECT_FALSE(view()->isMoving());
    EXPECT_EQ(view()->getShownContent(), tiers[1]);
    // A drag to the right snaps back by whole cards.
    player.drag("panActContentList", {view()->spacing() * 0.6, 0}, 0.3).wait(0.8);
    EXPECT_FALSE(view()->isMoving());
    EXPECT_EQ(view()->getShownContent(), tiers[0]);
    player.shot("group-buy-strip");
    // Around the end: left of the first is the last.
    player.tapAt({strip.x - view()->spacing(), strip.y}).wait(0.6);
    EXPECT_EQ(view()->getShownContent(), tiers.back());
}

TEST_F(GroupBuy, AnUnmetConditionIsRedAndItsClaimSendsNothing) {
    // Three payments reach the second tier of the recharge group buy, which asks for an attendant.
    for (int n = 0; n < 3; ++n) pay(kDiamondProduct);
    EXPECT_EQ(Game.taskDB->getGroupBuyCount(5), 3);
    EXPECT_EQ(Game.taskDB->getGroupBuyCount(2), 0) << "the week-card group buy counts its card alone";
    const int tier = 2002202;
    const int attendant = ActivityContentConfig.at(tier).need_att;
    ASSERT_EQ(stateOf(tier), ActState::CanSubmit);
    const bool owned = Game.attendantDB->findAttendant(attendant) != nullptr;
    // An owned attendant would meet the tier's condition, leaving no refusal to observe.
    if (owned) GTEST_SKIP() << "the demo owns the attendant that the tier asks for";
    EXPECT_FALSE(Game.actCom->checkContentExtCdn(tier, false));
    open();
    chooseTab(kRechargeBuy);
    const Vec2 strip = player.centerOf("panActContentList");
    while (view()->getShownContent() != tier) player.tapAt({strip.x + view()->spacing(), strip.y}).wait(0.6);
    player.shot("group-buy-condition");
    EXPECT_TRUE(player.finds("labGoGet")) << "a link to where the attendant is found";
    // Counted before the tap, since an unmet condition must stop the claim on the client without a
    // message to the server.
    const size_t sent = server.received(cmd::ActivityReward).size();
    player.tap("btnGetAward").wait(0.5);
    EXPECT_EQ(server.received(cmd::ActivityReward).size(), sent);
    // Asked all the same, the server refuses, and the record stays.
    Game.actCom->c2sGetReward(tier);
    player.wait(0.5);
    EXPECT_EQ(stateOf(tier), ActState::CanSubmit);
}

TEST_F(GroupBuy, AnUnmetRechargeConditionToastsItsOwnText) {
    ASSERT_FALSE(Game.actCom->getDB().isFundBought());
    const int tier = 900301;
    ASSERT_EQ(ActivityContentConfig.at(tier).need_recharge, 5);
    // The second argument asks for a toast; the attendant test passes false to check a condition
    // silently. Condition 5 is the fund, which is first asserted as not bought, and its text key
    // ends in the same number.
    EXPECT_FALSE(Game.actCom->checkContentExtCdn(tier, true));
    player.wait(0.1);
    EXPECT_THAT(toasts(), testing::Contains(stringCfgCom.content("new_groud_buy_rec5")));
}

TEST_F(GroupBuy, WithNoGroupBuyOpenTheViewClosesAtOnce) {
    // Keeps the records of other activities, so the view closes for lack of a group buy and not
    // because the list is empty.
    std::vector<ActivityContent> kept;
    for (const ActivityContent& record : Game.actCom->getDB().getActLst()) {
        if (ActivityConfig.at(record.id).groupbuy_flag == 0) kept.push_back(record);
    }
    Game.actCom->getDB().setActLst(kept);
    Game.actCom->openNewGroupBuy();
    player.wait(0.3);
    EXPECT_EQ(view(), nullptr);
}
