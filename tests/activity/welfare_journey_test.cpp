/*
 * Walks the welfare hub through its tabs: login days, meals, phone binding, gift codes and the
 * monthly sign-in. The fixture opens the hub, picks tabs by activity id and moves the clocks, and
 * the tests check one action from several sides: the page's buttons, the client's records, the
 * holdings and the messages the server received. Meal tests set the time before opening the page,
 * because the minute of the server's day decides which button a window shows. While a meal is
 * being eaten, redraws and the gain popup are held back until the animation ends.
 */
#include <gmock/gmock.h>

#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/MealWindows.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "data/LoginDB.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Services.h"
#include "engine/platform/HttpClient.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "lib/TimeEx.h"
#include "protocol/activity.h"
#include "protocol/daily_sign.h"
#include "protocol/operator_query.h"
#include "server/features/activity.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/DailySignCom.h"
#include "ui/activity/WelfareView.h"
#include "ui/common/UIManager.h"
#include "util/operator_api.h"

namespace {

constexpr int kMeal = 14;
constexpr int kLoginDays = 8;
constexpr int kBindPhone = 6;
constexpr int kGiftCode = 9;
constexpr int kPlayerGroup = 9002;
constexpr int kBindPhoneContent = 6001;
constexpr int kRealNameContent = 7001;
constexpr AttrTriple kGold{E_CURRENCY_ATTR::GOLD};
constexpr AttrTriple kDiamonds{E_CURRENCY_ATTR::DIAMOND};
constexpr AttrTriple kMana{E_ROLE_RECOVER_ATTR::MANA};

class Welfare : public Journey {
protected:
    WelfareView* hub() const { return Game.uiManager->getLayer<WelfareView>(); }

    void openHub(std::optional<int> activityId = {}) {
        // With an id the hub opens straight on that activity; without one the test goes through
        // the entry a player would tap. Both ways end in the same wait for the layer.
        if (activityId) {
            Game.actCom->openWelfareView(activityId);
        } else {
            player.tapText("福利");
        }
        player.waitUntil([this] { return hub() != nullptr; }).wait(0.5);
    }
    void chooseTab(int activityId) {
        auto& strip = player.node<ListView>("panTop/panLv/lv");
        for (const Ref<Widget>& tab : strip.getItems()) {
            if (tab->getTag() != activityId) continue;
            // A tab further along may lie outside the visible part of the strip, so it is scrolled
            // into view and given a moment to settle before the tap.
            strip.jumpToItem(strip.getIndex(*tab), {0, 1}, {0, 1});
            player.wait(0.1).tap(*tab).wait(0.6);
        }
    }
    /// Moves both clocks to that minute of the server's day, today or tomorrow.
    void passTo(int minute) {
        const int now = TimeUtil.getTodaySecond();
        // Time only moves forward, so a minute already past today is reached tomorrow. At 13:00,
        // asking for 12:05 gives 43500 - 46800 + 86400 = 83100 seconds. The added day keeps the
        // remainder from being negative.
        passTime(double((minute * 60 - now + 86400) % 86400));
    }
    ActState stateOf(int contentId) const {
        const ActivityContent* record = Game.actCom->getDB().getActContent(contentId);
        return record ? record->state : ActState{};
    }
};

}  // namespace

TEST_F(Welfare, OpensFromItsEntryWithItsTabsInOrderAndEachPageDrawn) {
    openHub();
    player.shot("welfare-hub");
    const std::vector<int> ids = Game.actCom->getWelfareIds();
    ASSERT_GE(ids.size(), 5u);
    for (size_t at = 1; at < ids.size(); ++at) {
        EXPECT_LE(ActivityConfig.at(ids[at - 1]).order, ActivityConfig.at(ids[at]).order);
    }
    // The hub counts its tabs from 1 while the id list counts from 0, which is why the loop below
    // subtracts one. With nothing to claim, the first tab is focused.
    EXPECT_EQ(hub()->getCurActIdx(), Game.actCom->getCanSubmitWelfareIdx().value_or(1));
    for (const int id : ids) {
        chooseTab(id);
        EXPECT_EQ(Game.actCom->getWelfareIds()[size_t(hub()->getCurActIdx() - 1)], id);
        player.shot("welfare-tab-" + std::to_string(id));
    }
}

TEST_F(Welfare, APagesPictureCoversItsBoardOnEveryShape) {
    for (const Size frame : {Size{640, 1136}, Size{540, 1170}, Size{768, 1024}}) {
        director().setFrameSize(frame);
        // The first element is spelled out as a pair so that the list has a type; the second is
        // converted to it. Each activity comes with the name of its own board.
        for (const auto& [activityId, board] : {std::pair{kGiftCode, "panMid"}, {kPlayerGroup, "panMid4"}}) {
            openHub(activityId);
            const Rect area = player.node(board).getGlobalFixedBoundingBox();
            const Rect picture = player.node(std::string(board) + "/imgBg").getGlobalFixedBoundingBox();
            EXPECT_LE(picture.x, area.x + 0.5) << activityId << " at " << frame.width << "x" << frame.height;
            EXPECT_GE(picture.right(), area.right() - 0.5) << activityId << " at " << frame.width;
            EXPECT_LE(picture.y, area.y + 0.5) << activityId << " at " << frame.width;
            EXPECT_GE(picture.top(), area.top() - 0.5) << activityId << " at " << frame.width;
            // Closing the hub makes the next round build its layout afresh, for the next activity
            // or the next screen shape.
            Game.uiManager->closeAllView();
            player.wait(0.5);
        }
    }
}

TEST_F(Welfare, AnActivityThatIsNotOpenFocusesTheFirstTabWithARedDot) {
    openHub(9999);
    EXPECT_EQ(hub()->getCurActIdx(), Game.actCom->getCanSubmitWelfareIdx().value_or(1));
}

TEST_F(Welfare, TheLoginDaysStartAtDayEightAndAClaimRedrawsThem) {
    openHub(kLoginDays);
    const std::vector<LoginDayRecord> days = Game.actCom->getDB().getLoginActData();
    ASSERT_FALSE(days.empty());
    EXPECT_GE(days.front().day, 8);
    EXPECT_LE(std::ranges::max(days, {}, &LoginDayRecord::day).day, 30);
    auto& list = player.node<ListView>("panBottom/lv2");
    EXPECT_EQ(list.getItemCount(), int(days.size()));
    player.shot("welfare-login-days");
    const auto claimable = std::ranges::find(days, ActState::CanSubmit, &LoginDayRecord::state);
    if (claimable == days.end()) return;
    const int gold = int(holds(kGold));
    // Rows stand in the order of the records, so the record's position is also its row's index.
    player.tap(list.getItem(int(claimable - days.begin()))->at("btnGet")).wait(0.8);
    player.tapOutside().wait(0.5);
    const std::vector<LoginDayRecord> after = Game.actCom->getDB().getLoginActData();
    // The claimed day is looked up by its number, since a claim may change the order of the
    // records and the old position can't be relied on.
    const auto claimed = std::ranges::find(after, claimable->day, &LoginDayRecord::day);
    ASSERT_NE(claimed, after.end());
    EXPECT_EQ(claimed->state, ActState::Finish);
    EXPECT_GT(holds(kGold), gold);
}

// On a taller screen the lake keeps its distance from the meals and its sky reaches up to the top of the well.
TEST_F(Welfare, TheMealsLakeReachesTheTopOfATallPhone) {
    struct Reach {
        double toMeals, skyHeight, gapAtTop, gapAtSky;
    };
    // Opens the page at one screen shape and measures it before closing, as the widgets are gone
    // afterwards. The two gaps are 0 when the sky starts where the lake ends and reaches the top
    // of the well.
    const auto reach = [&](Size frame) {
        director().setFrameSize(frame);
        openHub(kMeal);
        const Rect well = player.node("panContent2/pan_bg").getGlobalFixedBoundingBox();
        const Rect lake = player.node("imgLake").getGlobalFixedBoundingBox();
        const Rect sky = player.node("panSky").getGlobalFixedBoundingBox();
        const Rect meals = player.node("pan1").getGlobalFixedBoundingBox();
        Game.uiManager->closeAllView();
        player.wait(0.5);
        return Reach{lake.y - meals.top(), sky.height, well.top() - sky.top(), sky.y - lake.top()};
    };
    const Reach onThePhone = reach({640, 1136}), onATallPhone = reach({540, 1170});
    EXPECT_NEAR(onThePhone.skyHeight, 0, 0.01) << "the phone shows the lake alone";
    EXPECT_NEAR(onATallPhone.toMeals, onThePhone.toMeals, 0.01);
    EXPECT_GT(onATallPhone.skyHeight, 200);
    for (const Reach& shape : {onThePhone, onATallPhone}) {
        EXPECT_NEAR(shape.gapAtTop, 0, 0.01) << "from the top of the well";
        EXPECT_NEAR(shape.gapAtSky, 0, 0.01) << "down to the lake";
    }
}

TEST_F(Welfare, AMealPlaysItsAnimationBeforeThePopupAndAPassedOneIsMadeUpForGold) {
    passTo(12 * 60 + 5);
    // The dot is refreshed by a five-second tick, so six seconds are sure to include one.
    player.wait(6);
    EXPECT_EQ(Game.actCom->getDB().getUnGotNum(kMeal), 1) << "a window open at start shows its dot on the first tick";
    openHub(kMeal);
    player.shot("welfare-meal");
    ASSERT_TRUE(player.finds("pan1/btn"));
    EXPECT_FALSE(player.finds("pan2/btn"));
    const int64_t mana = holds(kMana);
    player.tap("pan1/btn").wait(0.5);
    EXPECT_TRUE(hub()->isAnimating());
    EXPECT_TRUE(hub()->isIntercepting()) << "refreshes wait for the animation";
    player.shot("welfare-meal-eating");
    // The mana arrives with the server's answer, while the animation is still running. What waits
    // is the display: the popup and the refreshes are released together once the meal is eaten.
    EXPECT_GT(holds(kMana), mana);
    EXPECT_FALSE(Game.uiManager->isOpen("ComAwardContent")) << "the gain popup waits for the animation";
    player.wait(4.6);
    EXPECT_TRUE(Game.uiManager->isOpen("ComAwardContent")) << "the held popup shows once the meal is eaten";
    EXPECT_FALSE(hub()->isAnimating());
    EXPECT_FALSE(hub()->isIntercepting());
    EXPECT_TRUE(Game.actCom->getDB().hasGot(1));
    EXPECT_EQ(Game.actCom->getDB().getUnGotNum(kMeal), 0);
    player.tapOutside().wait(0.5).shot("welfare-meal-eaten");

    // The second window passes unclaimed: its make-up costs gold, after a confirmation.
    hub()->onClose();
    passTo(20 * 60 + 30);
    // With 100 gold and no diamonds the price of 20 must come out of the gold alone, leaving the
    // 80 checked below.
    setHolding(kGold.withNum(100));
    setHolding(kDiamonds.withNum(0));
    // The special dish's prompt names 70, whatever its row says.
    Game.actCom->getDB().setSpecialIndex(2);
    openHub(kMeal);
    ASSERT_TRUE(player.finds("pan2/btn2"));
    player.tap("pan2/btn2").wait(0.5).shot("welfare-meal-make-up");
    EXPECT_TRUE(player.sees(stringCfgCom.contentfmt("act_mana_tips", 20, 70)));
    player.tapText("确定").wait(0.8);
    EXPECT_EQ(holds(kGold), 80);
    EXPECT_TRUE(Game.actCom->getDB().hasGot(2));
}

// A window holds its end minute: a meal eaten in it is free, and the make-up's price starts with the minute after.
TEST_F(Welfare, AMealInItsWindowsLastMinuteIsFreeAndTheMinuteAfterItIsMadeUpForGold) {
    // The list holds four numbers for each window: start minute, length, mana and make-up price.
    // Indexes 0 and 1 therefore add up to the first window's end minute, 4 and 5 to the second's,
    // and 7 is the second's price.
    const std::vector<int>& windows = ActivityContentConfig.at(1401).param;
    setHolding(kGold.withNum(100));
    setHolding(kDiamonds.withNum(0));
    // Half a minute into the end minute, which the opening and the meal's animation leave unfinished.
    passTo(windows[0] + windows[1]);
    passTime(30);
    openHub(kMeal);
    player.shot("welfare-meal-last-minute");
    ASSERT_TRUE(player.finds("pan1/btn")) << "the end minute is inside the window";
    EXPECT_FALSE(player.finds("pan1/btn2"));
    player.tap("pan1/btn").wait(5);
    EXPECT_TRUE(Game.actCom->getDB().hasGot(1));
    EXPECT_EQ(holds(kGold), 100) << "eaten in time";
    player.tapOutside().wait(0.5);
    hub()->onClose();

    passTo(windows[4] + windows[5] + 1);
    openHub(kMeal);
    ASSERT_TRUE(player.finds("pan2/btn2"));
    EXPECT_FALSE(player.finds("pan2/btn"));
    player.tap("pan2/btn2").wait(0.5).tapText("确定").wait(0.8);
    EXPECT_TRUE(Game.actCom->getDB().hasGot(2));
    EXPECT_EQ(holds(kGold), 100 - windows[7]);
}

// The server's charge, the page's buttons and the red dot read one rule: for every window that ships, the minute before
// its start is ahead, its start and end minutes are inside and free, and the minute after its end is made up for gold.
TEST_F(Welfare, TheServerThePageAndTheRedDotAgreeAtEveryMealWindowsEdges) {
    const std::vector<MealWindow> windows = mealWindows();
    ASSERT_FALSE(windows.empty());
    enum Edge { BeforeStart, Start, End, AfterEnd, kEdges };
    // One diner of the same server for each edge claims every window there, once a window.
    std::vector<std::unique_ptr<Bot>> diners;
    // A window can be claimed once by one player, but four edges of it are tested. Diner n claims
    // at edge n alone, so the claim at the start minute can't spoil the one at the end minute. The
    // gold pays for the claims made after a window's end.
    for (int edge = 0; edge < kEdges; ++edge) {
        diners.push_back(std::make_unique<Bot>(server, "diner" + std::to_string(edge + 1)));
        diners.back()->player().grant({kGold.withNum(1000)});
        raiseToOpen(diners.back()->player(), {E_SYSTEM_TYPE::WELFARE});
    }
    for (size_t at = 0; at < windows.size(); ++at) {
        const int slot = int(at) + 1;
        const MealWindow& window = windows[at];
        const struct {
            int minute;
            MealPhase phase;
        } edges[kEdges] = {{window.start - 1, MealPhase::Ahead},
                           {window.start, MealPhase::Open},
                           {window.end(), MealPhase::Open},
                           {window.end() + 1, MealPhase::Passed}};
        for (int edge = 0; edge < kEdges; ++edge) {
            // The edges are visited in rising order, so within one window each passTo moves the
            // clocks on by minutes and doesn't cross into the next day, where claims would start
            // anew.
            const auto [minute, phase] = edges[edge];
            SCOPED_TRACE(testing::Message() << "window " << slot << ", minute " << minute);
            passTo(minute);
            player.wait(6);  // past the red dot's five-second tick
            EXPECT_EQ(Game.actCom->getDB().getManaRed(), phase == MealPhase::Open ? 1 : 0) << "the red dot";
            EXPECT_EQ(Game.actCom->getDB().getCurMana(), phase == MealPhase::Open ? slot : 0) << "the red dot";
            if (slot == 1 && edge == End) player.shot("welfare-meal-end-minute-red-dot");

            openHub(kMeal);
            const std::string pan = "pan" + std::to_string(slot);
            EXPECT_EQ(player.finds(pan + "/btn"), phase == MealPhase::Open) << "the page's eat button";
            EXPECT_EQ(player.finds(pan + "/btn2"), phase == MealPhase::Passed) << "the page's make-up button";
            if (slot == 1 && edge == End) player.shot("welfare-meal-end-minute");
            hub()->onClose();
            player.wait(0.5);

            Bot& diner = *diners[size_t(edge)];
            const int64_t gold = diner.player().holds(kGold);
            diner.ask(cmd::ManaClaim, {kMealContent, slot});
            // A claim ahead of the window is refused and costs nothing, one inside it succeeds for
            // free, and one after it succeeds at the window's price. Comparing the gold before and
            // after tells the last two apart, as both answer with code 0.
            EXPECT_EQ(diner.lastCode(), phase == MealPhase::Ahead ? int(ActivityCode::NotClaimable) : 0) << "the server";
            EXPECT_EQ(gold - diner.player().holds(kGold), phase == MealPhase::Passed ? window.price : 0) << "the server";
        }
    }
}

// The windows are hours of the server's day, so a phone set to another zone shows them at the same moments.
TEST_F(Welfare, TheMealsStandAtTheServersHoursOnAPhoneInAnotherZone) {
    DeviceClock& clock = service<DeviceClock>();
    // The phone's zone is shifted by five hours while its moment stays the same. A page that used
    // local hours would put 12:05 at another time of day and show other buttons.
    clock.simulate(clock.now(), -5 * kSecondsPerHour);
    passTo(12 * 60 + 5);
    openHub(kMeal);
    player.shot("welfare-meal-other-zone");
    EXPECT_TRUE(player.finds("pan1/btn"));
    EXPECT_FALSE(player.finds("pan1/btn2"));
    EXPECT_FALSE(player.finds("pan2/btn"));
    EXPECT_FALSE(player.finds("pan3/btn2"));
}

TEST_F(Welfare, TheServerNamesEachDaysSpecialDishWhichFeedsSeventy) {
    const std::vector<int>& windows = ActivityContentConfig.at(1401).param;
    // Into the second window of a day; the day's special is named by then.
    passTo(windows[4] + 5);
    const int special = Game.actCom->getDB().getSpecialIndex();
    ASSERT_GE(special, 1);
    // The special dish is a window's number counted from 1, so four numbers for each window up to
    // it must exist in the list.
    ASSERT_LE(size_t(special) * 4, windows.size());
    // The first window is made up for, the second eaten in time.
    for (const int slot : {1, 2}) {
        // Starting from zero mana makes the holding after the claim equal to what the meal fed.
        // The gold covers the first window, which has passed by now.
        setHolding(kMana.withNum(0));
        setHolding(kGold.withNum(100));
        Game.actCom->c2sGetMana(slot);
        player.wait(0.5);
        // For slot 2 the index is (2 - 1) * 4 + 2 = 6, the second window's mana. The special dish
        // feeds 70 in place of that number.
        EXPECT_EQ(holds(kMana), slot == special ? 70 : windows[(slot - 1) * 4 + 2]) << slot;
    }
    passDay();
    player.wait(0.5);
    EXPECT_NE(Game.actCom->getDB().getSpecialIndex(), special) << "the windows take turns";
}

TEST_F(Welfare, AMakeUpWithoutTheGoldOpensTheRechargePromptAndSendsNothing) {
    passTo(20 * 60 + 30);
    setHolding(kGold.withNum(0));
    // Both currencies are emptied, so neither can pay for the meal and the claim has to stop on
    // the client.
    setHolding(kDiamonds.withNum(0));
    openHub(kMeal);
    const size_t sent = server.received(cmd::ManaClaim).size();
    player.tap("pan1/btn2").wait(0.5);
    EXPECT_EQ(server.received(cmd::ManaClaim).size(), sent);
    // The button must be usable again after the prompt, so that the player can retry once the gold
    // is there.
    EXPECT_TRUE(player.node<Widget>("pan1/btn2").isTouchEnabled());
}

TEST_F(Welfare, ARefusedMealLeavesThePageAsItWas) {
    passTo(18 * 60 + 10);
    openHub(kMeal);
    // The refusal is set up after the page has opened, with the window still open, so the client
    // sends the claim and then has to cope with the error code.
    refuse(cmd::ManaClaim.id, ActivityCode::NotClaimable);
    player.tap("pan2/btn").wait(0.8);
    EXPECT_FALSE(hub()->isAnimating());
    EXPECT_FALSE(hub()->isIntercepting());
    EXPECT_FALSE(Game.actCom->getDB().hasGot(2));
    EXPECT_TRUE(player.finds("pan2/btn"));
}

TEST_F(Welfare, ThePhoneBindingRewardWaitsForTheOperatorsWord) {
    // This sets the client's own flag and nothing on the server. The page therefore offers the
    // reward, yet the first claim pays nothing; only after the server is told of the binding does
    // the same tap bring the 100 diamonds.
    Game.loginDB->setIsPhoneBind(true);
    Game.actCom->refreshData();
    openHub(kBindPhone);
    ASSERT_EQ(stateOf(kBindPhoneContent), ActState::CanSubmit);
    // The server has not heard of the binding: the claim is refused and the record stays.
    const int64_t diamonds = holds(kDiamonds);
    player.tapBeside(ActivityContentConfig.at(kBindPhoneContent).desc, "btnGet").wait(0.8);
    EXPECT_EQ(holds(kDiamonds), diamonds);
    EXPECT_EQ(stateOf(kBindPhoneContent), ActState::CanSubmit);
    arrange([this] { server::bindPhone(me()); });
    player.wait(0.3).tapBeside(ActivityContentConfig.at(kBindPhoneContent).desc, "btnGet").wait(0.8);
    EXPECT_EQ(holds(kDiamonds), diamonds + 100);
    player.tapOutside().wait(0.5);
    // stateOf returns the default state for a missing record, which is how the removal shows here.
    EXPECT_EQ(stateOf(kBindPhoneContent), ActState{}) << "a claimed binding leaves the list";
}

TEST_F(Welfare, AGiftCodeGoesOverTheOperatorsApiAndTheRowHoldsRefreshes) {
    openHub(9);
    EXPECT_TRUE(hub()->isIntercepting()) << "the gift-code row holds refreshes";
    player.tap("btnExchange").wait(0.5);
    EXPECT_TRUE(player.sees(stringCfgCom.content("zone_please_input")));
    const int64_t gold = holds(kGold);
    player.type("txtField", "1001");
    // A refresh that rebuilt the row would wipe the half-typed code, which is why the row
    // intercepts refreshes while it is shown.
    hub()->refresh();
    EXPECT_EQ(player.node<TextField>("txtField").getString(), "1001") << "a refresh keeps the typed code";
    // The exchange goes over HTTP, so the test waits for the gold to arrive instead of a fixed
    // time. The field is emptied after success.
    player.tap("btnExchange").waitUntil([&] { return holds(kGold) > gold; }).wait(0.3);
    player.shot("welfare-gift-code");
    EXPECT_EQ(player.node<TextField>("txtField").getString(), "");
}

TEST_F(Welfare, WhenTheListShrinksPastTheFocusTheFirstTabTakesItAndNothingLeftCloses) {
    openHub();
    const std::vector<int> ids = Game.actCom->getWelfareIds();
    // Focusing the last tab and then removing its record leaves the focus index past the end of
    // the list. The hub must fall back to tab 1; with an empty list there is no tab to fall back
    // to, and it closes.
    chooseTab(ids.back());
    std::vector<ActivityContent> kept;
    for (const ActivityContent& record : Game.actCom->getDB().getActLst()) {
        if (record.id != ids.back()) kept.push_back(record);
    }
    Game.actCom->getDB().setActLst(kept);
    Game.actCom->refreshData();
    player.wait(0.5);
    EXPECT_EQ(hub()->getCurActIdx(), 1);
    EXPECT_EQ(hub()->getCurActId(), Game.actCom->getWelfareIds().front());

    Game.actCom->getDB().setActLst({});
    Game.actCom->refreshData();
    player.wait(1);
    EXPECT_EQ(hub(), nullptr);
}

TEST_F(Welfare, TheMonthlyGridClaimsTodayAndAgainAfterARecharge) {
    openHub(E_ACT_ID::DAILY_SIGN);
    // The day runs through three states: GET_ONE before the first claim, GET_AGAIN after it, and
    // GOT after the second. The second claim needs a recharge in between, so the payment has to
    // come before the second tap.
    ASSERT_EQ(Game.dailySignCom->getCurState(), DailySignState::GET_ONE);
    player.shot("welfare-sign");
    const size_t claims = server.received(cmd::DailySignGet).size();
    player.tapText("可签到").wait(0.8).tapOutside().wait(0.5);
    EXPECT_EQ(server.received(cmd::DailySignGet).size(), claims + 1);
    EXPECT_EQ(Game.dailySignCom->getCurState(), DailySignState::GET_AGAIN);
    EXPECT_FALSE(player.sees("可签到"));
    platform_util::rcgTest(3);
    player.wait(1).tapOutside().wait(0.5);
    ASSERT_TRUE(Game.dailySignCom->checkDailySignRed()) << "a recharge opens the second claim";
    player.shot("welfare-sign-again");
    player.tapText("可再领").wait(0.8).tapOutside().wait(0.5);
    EXPECT_EQ(Game.dailySignCom->getCurState(), DailySignState::GOT);
    EXPECT_NE(hub(), nullptr);
}

TEST_F(Welfare, OnlyTheOperatorsSignedWordBindsAPhoneOrRegistersARealName) {
    const struct {
        const char* path;
        std::span<const std::string_view> keys;
        int content;
        std::function<bool()> done;
    } routes[] = {
        {"/api/bind_phone.php", SignedKeys::PhoneBound, kBindPhoneContent,
         [this] { return me().state<server::PhoneBinding>().bound; }},
        {"/api/real_name.php", SignedKeys::RealName, kRealNameContent,
         [this] { return me().state<server::RealNameRegistration>().registered; }},
    };
    const auto claimRealName = [this] {
        Game.actCom->c2sGetReward(kRealNameContent);
        player.wait(0.5);
    };
    const int64_t diamonds = holds(kDiamonds);
    claimRealName();
    EXPECT_EQ(holds(kDiamonds), diamonds) << "refused before the operator's word";
    for (const auto& route : routes) {
        // Builds a signed request as the operator would and returns the HTTP status. Without a key
        // the flag is a plain word that matches no signature; with one, the query is signed over
        // the route's own list of keys.
        const auto ask = [&](std::optional<std::string> key) {
            OperatorQuery query;
            query.add("player_id", Value(me().uid())).add("time", Value(int64_t(TimeUtil.getCurTimeStamp())));
            query.add("flag", Value(key ? query.signature(route.keys, *key) : std::string("forged")));
            HttpResponse answer;
            httpClient().send({.url = server.http().url() + route.path + query.toString()},
                              {this, [&](const HttpResponse& response) { answer = response; }});
            // The response is written to a local by reference, so it must arrive before this
            // lambda returns. Without the wait the status returned would be that of an empty
            // answer.
            wait(0.3);
            return answer.status;
        };
        EXPECT_EQ(ask(std::nullopt), 403) << route.path;
        EXPECT_EQ(ask(settings().signingKey), 403) << route.path << " takes the key that every client holds";
        // The refused requests must leave the server's state as it was, so this is checked before
        // the request signed with the operator's key changes it.
        EXPECT_FALSE(route.done()) << route.path;
        EXPECT_EQ(ask(kOperatorKey), 200) << route.path;
        EXPECT_TRUE(route.done()) << route.path;
        player.wait(0.3);
        EXPECT_EQ(Game.actCom->getDB().getActContent(route.content)->progress, 1) << "the record is pushed";
    }
    claimRealName();
    EXPECT_EQ(holds(kDiamonds), diamonds + 100);
}

TEST_F(Welfare, TheLoginDaysAreKeptWhenTurningBackWithoutAClaim) {
    openHub(kLoginDays);
    auto& list = player.node<ListView>("panBottom/lv2");
    ASSERT_GT(list.getItemCount(), 0);
    // The address alone is kept and compared later, never followed, so the test sees whether the
    // same row object is still in place. Rebuilding the list would put another widget there.
    const Widget* first = list.getItem(0);
    chooseTab(kBindPhone);
    chooseTab(kLoginDays);
    EXPECT_EQ(player.node<ListView>("panBottom/lv2").getItem(0), first) << "the rows stay as they were";
}

TEST_F(Welfare, RedrawsAskedDuringTheMealWaitForItsEnd) {
    passTo(12 * 60 + 5);
    openHub(kMeal);
    player.tap("pan1/btn").wait(0.5);
    ASSERT_TRUE(hub()->isAnimating());
    int ran = 0;
    // The hub is intercepting at this point, so the callback is queued instead of run, and the
    // redraw asked for next is held as well.
    hub()->addCallback({hub(), [&ran] { ++ran; }});
    hub()->updateManaView();
    player.wait(1);
    EXPECT_EQ(ran, 0);
    // By now 5.5 seconds have passed since the tap, enough for the animation to end. The callback
    // must have run exactly once, and the held redraw shows the empty plate.
    player.wait(4);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(player.finds("pan1/btn")) << "the eaten window shows its empty plate";
    EXPECT_TRUE(player.finds("pan1/panFood/imgEmpty"));
}
