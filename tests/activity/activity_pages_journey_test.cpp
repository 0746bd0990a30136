/*
 * Walks the pages inside the activity hub and the seven-day event, and compares what they show
 * with the client's records, the balances and the requests the server received. ActivityPages
 * brings a tab into view and opens it, and reads back which places of a board were asked for.
 * KillMonPaging builds on it with a server rule that answers the personal board with made-up
 * players, so that paging has a known end. One plain test checks the investment's day logic on
 * data alone, and the last journey lets whole days pass between recharges.
 */
#include <gmock/gmock.h>

#include <cfloat>

#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/activity.h"
#include "protocol/rank_board.h"
#include "server/features/rank_board.h"
#include "server/features/recharge.h"
#include "server/features/world.h"
#include "support/Journey.h"
#include "ui/activity/ActivityCom.h"
#include "ui/activity/ActivityKillMon.h"
#include "ui/activity/ActivityView.h"
#include "ui/activity/InvestmentActUI.h"
#include "ui/activity/RewardTextView.h"
#include "ui/common/CCPreviewAward.h"
#include "ui/common/ModalDialog.h"
#include "ui/common/UIManager.h"
#include "ui/hud/HudView.h"
#include "ui/recharge/RechargeView.h"
#include "ui/sevenDay/SevenDayDB.h"
#include "ui/sevenDay/SevenDayUI.h"
#include "ui/slg/SlgBaseCom.h"

namespace {

constexpr int kKillMonsters = 20005;
constexpr int kInvestment = 22;
constexpr int kSeries = 223;
constexpr AttrTriple kDiamonds{E_CURRENCY_ATTR::DIAMOND};

class ActivityPages : public Journey {
protected:
    ActivityPages() = default;
    ActivityPages(const std::string& account, const ServerRules& rules) : Journey(account, rules) {}
    ActivityView* hub() const { return Game.uiManager->getLayer<ActivityView>(); }

    void openTab(int activityId) {
        player.tapText("活动");
        player.waitUntil([this] { return hub() != nullptr; });
        auto& strip = player.node<ListView>("panTop/panLv/lv");
        Widget* tab = nullptr;
        // A tab carries its activity's id as its tag, so it is found even while scrolled out of
        // sight.
        for (const Ref<Widget>& item : strip.getItems()) {
            if (item->getTag() == activityId) tab = item.get();
        }
        ASSERT_NE(tab, nullptr);
        const Rect view = strip.getGlobalFixedBoundingBox();
        // Scrolls until the tab lies wholly inside the strip. The tab's box is read anew each
        // round because scrolling moves it: in a strip from 100 to 700, a tab at 650 that is 120
        // wide ends at 770, so btnNext is tapped again. The limit of 30 keeps a tab that cannot be
        // reached from hanging the test; the focus check below then reports it.
        for (int step = 0; step < 30; ++step) {
            const Rect box = tab->getGlobalFixedBoundingBox();
            if (box.x >= view.x && box.x + box.width <= view.x + view.width) break;
            player.tap("btnNext").wait(0.1);
        }
        player.tap(*tab).wait(0.3);
        ASSERT_EQ(hub()->getCurActId(), activityId);
    }
    // Dereferences the layer unchecked, so the kill-monster page must be open.
    ActivityKillMon& killMon() const { return *Game.uiManager->getLayer<ActivityKillMon>(); }
    /// The places that the requests for a board asked for.
    std::vector<std::pair<int, int>> asked(int board) const {
        std::vector<std::pair<int, int>> pages;
        for (const Value& request : server.received(cmd::RankList)) {
            const auto& fields = request.items();
            // The fields used are the board, the first place and the last. Requests for other
            // boards are passed over, and the pairs keep the order in which the server lists the
            // requests.
            if (fields.size() < 3 || fields[0].asInt() != board) continue;
            pages.emplace_back(fields[1].asInt(), fields[2].asInt());
        }
        return pages;
    }
};

}  // namespace

TEST_F(ActivityPages, TheKillMonsterPageClaimsAndPagesThePersonalBoardByTwenty) {
    openTab(kKillMonsters);
    ASSERT_TRUE(Game.uiManager->isOpen<ActivityKillMon>());
    EXPECT_EQ(killMon().getCurTab(), ActivityKillMon::KillMonTab::eActivity);
    EXPECT_TRUE(asked(201).empty()) << "the activity tab asks for no board";
    EXPECT_GT(Game.actCom->getDB().getUnGotNum(kKillMonsters), 0);
    EXPECT_TRUE(killMon().at("panCb/cb1/panRed").isVisible()) << "24 monsters beaten: the first goal is claimable";
    player.shot("activity-kill-monsters");
    player.tapBeside("击杀恶灵10只", "btnGet").wait(0.5).tapOutside().wait(0.3);
    EXPECT_EQ(Game.actCom->getDB().getActContent(2000501)->state, ActState::Finish);
    EXPECT_FALSE(killMon().at("panCb/cb1/panRed").isVisible());

    player.tapText("个人排行").wait(0.5);
    // Opening the tab asks for the first twenty places and no more; later pages wait for
    // scrolling.
    EXPECT_EQ(asked(201), (std::vector<std::pair<int, int>>{{1, 20}}));
    ASSERT_TRUE(killMon().getPersonCopy());
    player.shot("activity-kill-monsters-rank");
    EXPECT_FALSE(player.node<Text>("panTop3/item1/txtName").getString().empty());
    EXPECT_GT(killMon().getOwnRank(), 0);
    player.tap("btnAward").wait(0.3);
    EXPECT_TRUE(Game.uiManager->isOpen<CCPreviewAward>());
    player.back().wait(0.2);

    player.tapText("门派排行").wait(0.5);
    // Unlike the personal board, the guild board is asked for in one request that reaches to its
    // last shown place.
    EXPECT_EQ(asked(202), (std::vector<std::pair<int, int>>{{1, ActivityKillMon::kLeaguePlaces}}));
    player.shot("activity-kill-monsters-guild");
    player.tap("btnAward").wait(0.3);
    ASSERT_TRUE(Game.uiManager->isOpen<CCPreviewAward>()) << "the guild board's own award bands";
    player.back().wait(0.2);
    // Back on the personal board the copy starts again from the first page.
    player.tapText("个人排行").wait(0.5);
    EXPECT_EQ(asked(201), (std::vector<std::pair<int, int>>{{1, 20}, {1, 20}}));
}

TEST_F(ActivityPages, TheInvestmentIsBoughtAsItsProductAndPaysADayAtATime) {
    // With no diamonds held, the purchase has to go through as a payment and cannot be charged to
    // the balance.
    setHolding(kDiamonds.withNum(0));
    openTab(kInvestment);
    ASSERT_TRUE(Game.uiManager->isOpen<InvestmentActUI>());
    player.shot("activity-investment");
    for (const Ref<Widget>& row : player.node<ListView>("panMain/panLv/lv").getItems()) {
        EXPECT_TRUE(row->at("btnGet").isVisible());
        EXPECT_FALSE(row->at<Button>("btnGet").isEnabled()) << "not bought: no day can be claimed";
    }
    player.tap("panDetailView/btnBuy").wait(1);
    // The payment raises the VIP level, whose notice comes first.
    for (int k = 0; k < 3 && Game.uiManager->isOpen("LvUpView"); ++k) player.back().wait(0.3);
    // The day counts from the purchase: 0 means not bought, and the day of buying is already 1.
    ASSERT_EQ(Game.actCom->getInvestmentActData().day, 1);
    EXPECT_FALSE(Game.uiManager->getLayer<InvestmentActUI>()->at("panDetailView/btnBuy").isVisible());
    EXPECT_TRUE(player.node("panDetailView/imgGot").isVisible());
    // Read after the purchase, so that the 400 checked below is the first day's award alone.
    const int64_t before = holds(kDiamonds);
    player.tapBeside("第1天", "btnGet").wait(0.5);
    player.tapOutside().wait(0.3);
    EXPECT_EQ(holds(kDiamonds), before + 400);
    EXPECT_EQ(Game.actCom->getInvestmentActData().got_awards, std::vector<int>{1});
    player.shot("activity-investment-claimed");
    // The same day twice is refused and changes nothing.
    Game.actCom->reqToGetInvestmentAward(1);
    player.wait(0.5);
    EXPECT_EQ(holds(kDiamonds), before + 400);
}

TEST_F(ActivityPages, TheSeriesRechargeShowsItsTwoSubTabs) {
    openTab(kSeries);
    player.shot("activity-series-recharge");
    EXPECT_TRUE(player.sees("连续充值1天"));
    EXPECT_TRUE(player.sees("前往"));
    player.tapText("累计充值").wait(0.3).shot("activity-series-recharge-total");
    EXPECT_TRUE(player.sees("活动期间累计充值300钻石即可领取"));
    EXPECT_FALSE(player.sees("连续充值1天"));
}

TEST_F(ActivityPages, TheBowlsRewardLineRoundsUpAndShowsTheShortestRate) {
    EXPECT_EQ(RewardTextView::returned(1000, 1.5), 1500);
    // 333 times 1.5 is 499.5, and the fraction rounds up to 500.
    EXPECT_EQ(RewardTextView::returned(333, 1.5), 500);
    // 1.1 has no exact binary form; rounding up must not turn that tiny excess into 1101.
    EXPECT_EQ(RewardTextView::returned(1000, 1.1), 1100);
    EXPECT_EQ(RewardTextView::rateText(2.0), "2");
    EXPECT_EQ(RewardTextView::rateText(1.5), "1.5");
    Game.actCom->openRewardText(1000, 1.5);
    player.wait(0.2).shot("activity-reward-text");
    EXPECT_TRUE(player.sees("1500"));
    EXPECT_TRUE(player.sees("元宝返利（1.5倍）！"));
    player.tapOutside().wait(0.3);
    EXPECT_FALSE(Game.uiManager->isOpen<RewardTextView>());
}

namespace {

constexpr int kPersonBoard = 201;
// Two full pages of twenty and a third with five places, so the last page comes back short.
constexpr int kBoardPlaces = 45;

/// The kill-monster board holds 45 players, the demo not among the first hundred.
class KillMonPaging : public ActivityPages {
protected:
    KillMonPaging()
        : ActivityPages(server::World::kDemoAccount, [this](server::Feature& rules) {
              rules.onEvent<server::BoardQuery>([this](server::Player&, const server::BoardQuery& query) {
                  // Other boards are left alone here; for this one, answered marks the query as
                  // dealt with by this rule.
                  if (query.boardType != kPersonBoard) return;
                  query.answered = true;
                  query.entries.clear();
                  for (int place = 1; place <= kBoardPlaces; ++place) {
                      // Scores fall with the places, from 499 for the first to 455 for the last,
                      // so the order by rank and the order by score agree.
                      query.entries.push_back({.type = kPersonBoard,
                                               .player_id = 900000 + place,
                                               .rank = place,
                                               .nick = "道友" + std::to_string(place),
                                               .value = "初窥仙道",
                                               .subvalue = 500 - place,
                                               .avatar = 11 + place % 4});
                  }
                  // ownScore_ is read when a query arrives, not when the rule is handed over. That
                  // matters because the member is initialised after the base constructor has taken
                  // the rule, and because a test may change it before it opens the board.
                  query.self = {.rank = 101, .subvalue = ownScore_};
              });
          }) {}

    /// What the board says of the demo's own score.
    Value ownScore_ = 3;

    void scrollToEnd() {
        // Six flings are more than the three pages need, so the tests also show what happens at
        // the end of the list. Each wait leaves time for a page to arrive before the next fling.
        for (int k = 0; k < 6; ++k) player.fling("scvPerson", {0, 1200}).wait(0.5);
    }
};

}  // namespace

TEST_F(KillMonPaging, ThePersonalBoardIsFetchedTwentyAtATimeIntoTheKeptCopy) {
    openTab(kKillMonsters);
    player.tapText("个人排行").wait(0.5);
    ASSERT_TRUE(killMon().getPersonCopy());
    EXPECT_EQ(killMon().getPersonCopy()->data.size(), 20u);
    EXPECT_EQ(player.node<Text>("panMine/txtRank").getString(), "未上榜") << "place 101 is past the shown hundred";
    EXPECT_EQ(player.node<Text>("panMine/txtScore").getString(), "3");

    scrollToEnd();
    // The third request still names a full page, 41 to 60, though five places are left; the flings
    // after it must not bring a fourth.
    EXPECT_EQ(asked(kPersonBoard), (std::vector<std::pair<int, int>>{{1, 20}, {21, 40}, {41, 60}}))
        << "each page once, and none past the board's end";
    ASSERT_EQ(killMon().getPersonCopy()->data.size(), size_t(kBoardPlaces));
    EXPECT_EQ(killMon().getPersonCopy()->data.back().rank, kBoardPlaces);
    player.shot("activity-kill-monsters-paged");

    // Coming back to the tab starts the copy again from the first page.
    const size_t earlier = asked(kPersonBoard).size();
    player.tapText("门派排行").wait(0.3).tapText("个人排行").wait(0.5);
    ASSERT_GT(asked(kPersonBoard).size(), earlier);
    EXPECT_EQ(asked(kPersonBoard).at(earlier), (std::pair<int, int>{1, 20}));
    const std::vector<RankEntry>& kept = killMon().getPersonCopy()->data;
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front().rank, 1);
    // However many pages have arrived by now, the ranks must run on without a gap; a first page
    // merged twice would step from 20 back to 1.
    for (size_t at = 1; at < kept.size(); ++at) EXPECT_EQ(kept[at].rank, kept[at - 1].rank + 1) << "no page twice";
}

TEST_F(KillMonPaging, AScoreBeyondWhatACountHoldsShowsAsAWholeNumberAtTheTop) {
    // Must be set before the board is opened, since the score travels with the answer to the
    // query.
    ownScore_ = DBL_MAX;
    openTab(kKillMonsters);
    player.tapText("个人排行").wait(0.5);
    // The score is about 1.8e308, while a signed 64-bit count ends at 9223372036854775807. The
    // pattern accepts a number of that length that starts with 9, so an overflow to a negative
    // value or a text with an exponent would fail.
    EXPECT_THAT(player.node<Text>("panMine/txtScore").getString(), testing::MatchesRegex("9[0-9]{18}"));
}

TEST_F(KillMonPaging, ARefusedPageAddsNothing) {
    openTab(kKillMonsters);
    player.tapText("个人排行").wait(0.5);
    // Comes after the first page is in, so the refusal meets the request for the second.
    refuse(cmd::RankList.id);
    scrollToEnd();
    ASSERT_TRUE(killMon().getPersonCopy());
    EXPECT_EQ(killMon().getPersonCopy()->data.size(), 20u) << "the store's old page is not merged twice";
}

TEST_F(ActivityPages, ClaimingASevenDayGoalEarnsEventPoints) {
    const int before = Game.sevenDayDB->getSevenDayPoint();
    const ActivityContent* goal = Game.actCom->getDB().getActContent(7101);
    ASSERT_NE(goal, nullptr) << "the seven-day goals are served";
    ASSERT_EQ(goal->state, ActState::CanSubmit) << "logged in at least one day";
    Game.actCom->c2sGetReward(7101);
    player.wait(0.5);
    EXPECT_EQ(Game.actCom->getDB().getActContent(7101)->state, ActState::Finish);
    EXPECT_EQ(Game.sevenDayDB->getSevenDayPoint(), before + 5);
}

TEST_F(ActivityPages, TheRechargeTotalsBoardLeadsWithItsGoButton) {
    openTab(9005);
    player.shot("activity-recharge-totals");
    auto& list = player.node<ListView>("panBottom/lv");
    ASSERT_FALSE(list.getItems().empty());
    Widget& first = *list.getItems().front();
    ASSERT_NE(first.find("btnGoto"), nullptr) << "the go-to cell comes first";
    EXPECT_EQ(first.at<Text>("btnGoto/txt").getString(), "去充值");
    player.tap(first.at("btnGoto")).wait(0.5);
    EXPECT_TRUE(Game.uiManager->isOpen("RechargeView"));
}

TEST_F(ActivityPages, AMonsterBeatenOnTheWorldMapCountsForTheKillMonsterGoals) {
    const int home = Game.slgCom->getSelfPos();
    const server::WorldObjects& objects = server.world().state<server::WorldObjects>();
    // The weakest monster near the castle.
    int target = 0;
    int64_t weakest = 0;
    for (const auto& [grid, bucket] : objects.monsters) {
        for (const auto& [key, monster] : bucket) {
            const WorldMonsterRow* row = WorldMonsterConfig.find(monster.npc_id);
            // Monsters without a table row have no power to compare, and those more than 20 grids
            // away are left out to keep the march short.
            if (!row || calcGridDistance(key, home) > 20) continue;
            // A target of 0 means none found yet, so the first candidate is taken whatever its
            // power. After that a strictly lower power is needed, and a tie keeps the earlier one.
            if (target == 0 || row->recom_power < weakest) target = key, weakest = row->recom_power;
        }
    }
    ASSERT_NE(target, 0);
    // The demo has already reached the first goal, so the count is followed on the second.
    const int64_t before = Game.actCom->getDB().getActContent(2000502)->progress;
    Game.slgCom->reqWar(target, 1);
    player.wait(0.5);
    const double walk = Game.slgCom->calcWorldLineWalkTime(home, target);
    // Passes the computed walk and 1 more, so that the troop has arrived when the result is read.
    passTime(walk + 1);
    player.wait(0.5);
    // A beaten monster is gone from the server's buckets, so its absence stands for the win.
    const bool won = !findInBuckets(server.world().state<server::WorldObjects>().monsters, target);
    ASSERT_TRUE(won) << "the demo's first troop beats the weakest monster near by, " << weakest << " "
                     << int(Game.slgCom->getTeamInfo(1).state);
    EXPECT_EQ(Game.actCom->getDB().getActContent(2000502)->progress, before + 1);
}

// Needs no fixture: dayState and lastClaimableDay work from the data passed to them, with no login
// or open page.
TEST(InvestmentDays, StatesAndTheDayTheListOpensAt) {
    using enum InvestmentActUI::DayState;
    struct Case {
        InvestmentData data;
        std::vector<InvestmentActUI::DayState> days;
        int opensAt;
    };
    // In the second case the third day has come and day 1 is claimed: day 1 is GOT, days 2 and 3
    // can be claimed, and 4 to 7 are still to come. The list opens at 3, the latest claimable day,
    // not the earliest. With nothing to claim, whether unbought or all claimed, it opens at 1.
    const Case cases[] = {
        {{.day = 0}, {NEED_BUY, NEED_BUY, NEED_BUY, NEED_BUY, NEED_BUY, NEED_BUY, NEED_BUY}, 1},
        {{.day = 3, .got_awards = {1}},
         {GOT, CAN_GET, CAN_GET, NOT_AVAILABLE, NOT_AVAILABLE, NOT_AVAILABLE, NOT_AVAILABLE},
         3},
        {{.day = 7}, {CAN_GET, CAN_GET, CAN_GET, CAN_GET, CAN_GET, CAN_GET, CAN_GET}, 7},
        {{.day = 7, .got_awards = {1, 2, 3, 4, 5, 6, 7}}, {GOT, GOT, GOT, GOT, GOT, GOT, GOT}, 1},
    };
    for (const Case& expected : cases) {
        for (int day = 1; day <= InvestmentActUI::kDays; ++day) {
            // Days count from 1 and the expected states from 0, hence the shift.
            EXPECT_EQ(InvestmentActUI::dayState(expected.data, day), expected.days[size_t(day - 1)])
                << "bought day " << expected.data.day << ", day " << day;
        }
        EXPECT_EQ(InvestmentActUI::lastClaimableDay(expected.data), expected.opensAt);
    }
}

TEST_F(ActivityPages, TheSevenDayPageClaimsADailyGoalForEventPoints) {
    player.tapText("七日盛典").waitUntil([] { return Game.uiManager->isOpen<SevenDayUI>(); });
    player.tap("btn3").wait(0.3);
    const int before = Game.sevenDayDB->getSevenDayPoint();
    player.tapBeside("累计登录1天", "btnGet").wait(0.5).tapOutside().wait(0.3);
    EXPECT_EQ(Game.sevenDayDB->getSevenDayPoint(), before + 5);
    EXPECT_EQ(Game.actCom->getDB().getActContent(7101)->state, ActState::Finish);
    player.shot("seven-day-goal-claimed");
    EXPECT_TRUE(player.sees(formatText("%s/%s", before + 5, Game.sevenDayDB->getMaxPoint())));
}

namespace {

/// The day after a recharge the server offers the lowest total of the series recharge that the player has still to
/// reach, once for each total: the offer shows the content's own line, its first button only closes it and its
/// second opens the activity. A day that leaves the same total ahead offers nothing, and the recharge that reaches it
/// brings the offer of the next.
TEST_F(ActivityPages, TheDayAfterARechargeOffersTheNextTotalToReach) {
    // Buys the recharge whose label equals the given amount, closes what it brought up and lets a
    // day pass, since the offer comes on the day after.
    const auto rechargeAndSleep = [&](std::string_view diamonds) {
        player.tap("panDiamond").waitUntil([] { return Game.uiManager->isOpen<RechargeView>(); });
        for (Node* cell : player.matches("rcgCell")) {
            if (cell->at<Text>("txtDiamond").getString() == diamonds) {
                player.tap(*cell, 1);
                break;
            }
        }
        // Popups left from the payment have to go before the day passes, so that a dialog seen
        // afterwards is the offer. The limit keeps one that will not close from hanging the test.
        for (int k = 0; k < 6 && Game.uiManager->isHasPopUi(); ++k) player.back().wait(0.5);
        passDay();
        player.wait(1);
    };
    // An open dialog is not enough: the line tells which total it offers.
    const auto offers = [&](const std::string& line) {
        return Game.uiManager->isOpen<ModalDialog>() && player.sees(line);
    };
    std::vector<std::string> ahead;
    // Collects the lines of the totals still ahead, in the order of the activity's content list.
    // The checks below take the first as the next total to reach, so they rely on that list
    // running from the lowest total upwards.
    for (const int id : ActivityConfig.at(kSeries).content) {
        const ActivityContentRow& content = ActivityContentConfig.at(id);
        if (content.sub_type == 2 && server::totalRecharged(me()) < content.totalStep()) ahead.push_back(content.desc2);
    }
    ASSERT_GE(ahead.size(), 2u);
    rechargeAndSleep("60");
    EXPECT_TRUE(offers(ahead.front())) << player.screenText();
    player.shot("activity-gift-offer");
    player.tap("btn1").wait(0.5);
    EXPECT_FALSE(Game.uiManager->isOpen<ModalDialog>()) << "the first button only closes the offer";
    EXPECT_FALSE(hub());

    rechargeAndSleep("60");
    EXPECT_FALSE(Game.uiManager->isOpen<ModalDialog>()) << "the same total ahead is not offered again";
    // The two recharges of 60 made 120; with 300 more the test has paid 420, which must pass the
    // first total ahead but not the second.
    rechargeAndSleep("300");
    EXPECT_TRUE(offers(ahead[1])) << player.screenText();
    player.tap("btn2").wait(1);
    ASSERT_TRUE(hub());
    EXPECT_EQ(hub()->getCurActId(), kSeries);
}

}  // namespace
