/*
 * Plays the two sign-in pages by taps: the login days, claimed one after another until their entry
 * goes, and the monthly grid, with its second claim after a recharge. The pages are checked
 * against the client's components, and the requests the server received show whether a tap sent a
 * claim at all. Time is moved by passDay. For the login days a new login must follow it, while the
 * grid's test asks for the new state itself.
 */
#include <gmock/gmock.h>

#include "Game.h"
#include "engine/widget/Button.h"
#include "engine/widget/Text.h"
#include "protocol/daily_sign.h"
#include "support/Journey.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/DailySignCom.h"
#include "ui/activity/DailySignView.h"
#include "ui/activity/SignInView.h"
#include "ui/common/ComAwardContent.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/UIManager.h"
#include "ui/recharge/RechargeView.h"
#include "util/ListViewGridControlor.h"

namespace {

class SignInJourney : public Journey {
protected:
    // The reward popup is closed if it came up, so that the next tap or check meets the sign-in
    // view again.
    void claim() {
        player.tap("btnConfirm");
        if (Game.uiManager->isOpen<ComAwardContent>()) player.back();
    }
};

// The day is read from the title, since that is what the player sees. The size of the leading
// character is counted in bytes, so cutting it off leaves the number in front, and stoi stops at
// the first character after it: a title that starts with 第3 gives 3. A title without a number
// there makes stoi throw.
int chosenDay() {
    const std::string title = Game.uiManager->getLayer<SignInView>()->at<Text>("panReward/txtDay").getString();
    return std::stoi(title.substr(std::string("第").size()));
}

TEST_F(SignInJourney, LoginDaysAreClaimedOneByOneUntilTheViewAndItsEntryGo) {
    // The mid-game player has logged in on three days and claimed the first.
    player.tapText("七天登录").waitUntil([] { return Game.uiManager->isOpen<SignInView>(); });
    player.shot("sign-in-days");
    // Days 2 and 3 can both be claimed, and the earlier one is chosen.
    EXPECT_EQ(chosenDay(), 2);
    claim();
    EXPECT_EQ(chosenDay(), 3);
    EXPECT_EQ(Game.actCom->get7CanSubmitNum(), 1);
    claim();
    EXPECT_EQ(chosenDay(), 4) << "with nothing to claim, the first day ahead is chosen";
    EXPECT_FALSE(Game.uiManager->getLayer<SignInView>()->at<Button>("btnConfirm").isEnabled());
    player.shot("sign-in-ahead");
    player.back();

    // Each round needs both steps: the day has to pass, and the login has to happen on it, before
    // that day can be claimed.
    for (int day = 4; day <= 7; ++day) {
        passDay();
        relogin();
        player.tapText("七天登录").waitUntil([] { return Game.uiManager->isOpen<SignInView>(); });
        EXPECT_EQ(chosenDay(), day);
        claim();
        // After day 7 the view closes by itself, so going back there would act on whatever lies
        // behind it.
        if (day < 7) player.back();
    }
    player.waitUntil([] { return !Game.uiManager->isOpen<SignInView>(); });
    EXPECT_FALSE(Game.actCom->bShowSignInView());
    EXPECT_FALSE(player.sees("七天登录"));
}

TEST_F(SignInJourney, ARefusedLoginDayClaimLeavesTheDayClaimable) {
    player.tapText("七天登录").waitUntil([] { return Game.uiManager->isOpen<SignInView>(); });
    refuse(cmd::ActivityReward.id);
    player.tap("btnConfirm");
    EXPECT_EQ(chosenDay(), 2);
    // Days 2 and 3 both still count, so the refused claim was not taken off in advance.
    EXPECT_EQ(Game.actCom->get7CanSubmitNum(), 2);
    EXPECT_TRUE(Game.uiManager->getLayer<SignInView>()->at<Button>("btnConfirm").isEnabled());
}

class MonthlySignJourney : public Journey {
protected:
    // Opens the grid through its component and not by a tap on an entry.
    void openGrid() {
        Game.dailySignCom->openDailySignView();
        player.waitUntil([] { return Game.uiManager->isOpen<DailySignView>(); });
    }
    /// Today's cell of the grid: its state panel that shows, or the panel that holds them.
    Node& today() {
        // The state panels share one parent and the visible one is what a tap should hit. If none
        // shows, the parent is returned, so there is still something to tap.
        Node& states = todayStates();
        for (const Ref<Node>& state : states.getChildren()) {
            if (state->isVisible()) return *state;
        }
        return states;
    }
    // Found anew at each call by the current sign day, so it follows the grid after a claim has
    // changed it.
    Node& todayStates() {
        Node& list = Game.uiManager->getLayer<DailySignView>()->at("lvSign");
        Node* cell =
            controllerOf<ListViewGridControlor<DailySignCell>>(list).getCell(Game.dailySignCom->getCurSignDay());
        if (!cell) fail("no cell for today");
        return cell->at("panShow/panStateView");
    }
    // Counts the claims that reached the server, whether granted or refused.
    int64_t claimed() { return int64_t(server.received(cmd::DailySignGet).size()); }
};

TEST_F(MonthlySignJourney, TodayIsClaimedOnceAndAgainAfterARecharge) {
    openGrid();
    EXPECT_EQ(Game.dailySignCom->getCurState(), DailySignState::GET_ONE);
    EXPECT_TRUE(Game.dailySignCom->checkDailySignRed());
    player.shot("daily-sign-grid");
    player.tap(today());
    if (Game.uiManager->isOpen<ComAwardContent>()) player.back();
    EXPECT_EQ(Game.dailySignCom->getCurState(), DailySignState::GET_AGAIN);
    EXPECT_FALSE(Game.dailySignCom->checkDailySignRed());
    // The panels tell the states apart: panState3 shows while the first claim is open, panState2
    // while the second is, and panState1 once both are taken.
    EXPECT_TRUE(todayStates().at("panState2").isVisible());

    // The second claim waits for a recharge, and asks for none of the server.
    const int64_t asked = claimed();
    // In this state a tap opens the recharge question, and the count of claims must stay as it
    // was.
    player.tap(today()).waitUntil([] { return Game.uiManager->isOpen<ModalDialog>(); });
    EXPECT_TRUE(player.sees("充值任意金额可再领取一次奖励"));
    EXPECT_EQ(claimed(), asked);
    player.shot("daily-sign-recharge");
    player.tapText("确定").waitUntil([] { return Game.uiManager->isOpen<RechargeView>(); });
    player.tapText("60", 1);
    // The recharge alone lights the dot again; no claim is made in between.
    player.waitUntil([] { return Game.dailySignCom->isRecharged(); });
    EXPECT_TRUE(Game.dailySignCom->checkDailySignRed());
    // Closes whatever the recharge has left in front of the grid. The limit of four ends the loop
    // even if the grid never comes to the front.
    for (int k = 0; k < 4 && Game.uiManager->getFrontView() != Game.uiManager->getLayer<DailySignView>(); ++k)
        player.back();

    player.tap(today());
    if (Game.uiManager->isOpen<ComAwardContent>()) player.back();
    EXPECT_EQ(Game.dailySignCom->getCurState(), DailySignState::GOT);
    EXPECT_TRUE(todayStates().at("panState1").isVisible());
    player.tap(today());
    // Two taps came after the count was taken anew, and one request: the second claim. The tap on
    // the finished day added none.
    EXPECT_EQ(claimed(), asked + 1) << "a claimed day sends nothing";

    passDay();
    // The client asks for the new day's state here, and the wait shows that yesterday's two claims
    // no longer count.
    Game.dailySignCom->reqDailySignInfo();
    player.waitUntil([] { return Game.dailySignCom->getCurState() == DailySignState::GET_ONE; });
}

TEST_F(MonthlySignJourney, ARefusedClaimLeavesTheGridAsItWas) {
    openGrid();
    // The grid opened with the first claim free, and after the refusal both the state and its
    // panel must still say so.
    refuse(cmd::DailySignGet.id);
    player.tap(today());
    EXPECT_EQ(Game.dailySignCom->getCurState(), DailySignState::GET_ONE);
    EXPECT_TRUE(todayStates().at("panState3").isVisible());
}

}  // namespace
