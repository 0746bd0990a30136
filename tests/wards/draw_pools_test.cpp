/*
 * Checks what the client works out about the draw pools from its own store and tables: the cost of
 * a draw, the draws left, the free draw, the red dots and the order of the list. Each test sets
 * holdings, month card and counters through the fixture, then queries TavernDB directly, without
 * opening a view. Some tests first replace the pool table with a few rows, so that their figures
 * don't depend on the real one. The last two tests cover the exchange rows and the timing of the
 * result's cells.
 */
#include "config/LuckPoolConfig.h"
#include "lib/TimeEx.h"
#include "support/Journey.h"
#include "types/AttrType.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/wards/DivtGetRewardsUI.h"
#include "ui/wards/TavernDB.h"
#include "ui/wards/WardsDB.h"

namespace {

constexpr AttrTriple kGoldOrDiamond{E_CURRENCY_ATTR::GOLD_AND_DIAMOND};
constexpr AttrTriple kSilver{E_CURRENCY_ATTR::SILVER};

/// The pools' rules over counters that the test hands the store itself.
struct DrawPools : Journey {
    TavernDB& pools = *Game.tavernDB;

    // Clears first because initTavernData merges: a pool that the new data leaves out would keep
    // what an earlier call stored.
    void counters(std::vector<rec_ld_num> counts, std::vector<rec_free_refresh_time> times = {}) {
        pools.clear();
        pools.initTavernData({.free_refresh_time = std::move(times), .ld_num = std::move(counts)});
    }
    // A held card ends one day (86400 seconds) from now; one that is not held gets another state
    // and an end of -1.
    void monthCard(bool held) {
        const double end = held ? TimeUtil.getCurTimeStamp() + 86400 : -1;
        Game.rcgCom->getDB().setRcgLst({{.type = 2, .state = held ? 1 : 3, .time = int64_t(end)}});
    }
    void hold(int tid, int64_t count) { setHolding(AttrTriple::item(tid, count)); }
    std::vector<int> listed() {
        std::vector<int> ids;
        for (const LuckPoolData& pool : pools.getTavernList()) ids.push_back(pool.id);
        return ids;
    }
};

}  // namespace

TEST_F(DrawPools, ADrawCostsAnOwnedItemOrTheNextPriceWithTheMonthCardsDiscount) {
    // An owned draw item is taken as the cost ahead of any currency, so both have to be gone
    // before a price can show.
    hold(10036, 0);
    hold(10112, 0);
    counters({});
    monthCard(true);
    // The discount takes a fifth off: 80 becomes 64, and five draws cost 5 * 64 = 320.
    EXPECT_EQ(pools.getLotteryDrawCost(2, 1), kGoldOrDiamond.withNum(64));
    EXPECT_EQ(pools.getLotteryDrawCost(2, 5), kGoldOrDiamond.withNum(320));
    EXPECT_EQ(pools.getLotteryDrawCost(3, 5), kGoldOrDiamond.withNum(1500)) << "pool 3 takes no discount";
    monthCard(false);
    EXPECT_EQ(pools.getLotteryDrawCost(2, 1), kGoldOrDiamond.withNum(80));
    EXPECT_EQ(pools.getLotteryDrawCost(1, 1), kSilver.withNum(100000));
    EXPECT_EQ(pools.getLotteryDrawCost(1, 5), kSilver.withNum(500000));

    hold(10036, 3);
    EXPECT_EQ(pools.getLotteryDrawCost(2, 1), AttrTriple::item(10036, 1));
    EXPECT_EQ(pools.getLotteryDrawCost(2, 5), kGoldOrDiamond.withNum(400)) << "single items pay no five-draw";
    hold(10112, 1);
    EXPECT_EQ(pools.getLotteryDrawCost(2, 5), AttrTriple::item(10112, 1));
    EXPECT_EQ(pools.getLotteryDrawRedByTimes(2, 5), 1);

    // Pool 5 rises from 200 to 280, and five times the next single price makes a five-draw.
    counters({{.pool = 5, .gold_draw_one = 1}});
    // With one paid draw behind it the next single price is 240, and 5 * 240 = 1200. The five-draw
    // does not climb the price steps within itself.
    EXPECT_EQ(pools.getLotteryDrawCost(5, 5), kGoldOrDiamond.withNum(1200));
    counters({{.pool = 5, .gold_draw_one = 40}});
    EXPECT_EQ(pools.getLotteryDrawCost(5, 1), kGoldOrDiamond.withNum(280)) << "the last price holds beyond";
}

TEST_F(DrawPools, TheLimitFollowsTheVipLevelAndTheLastEntryHoldsBeyond) {
    // The limits are indexed by VIP level: 10 at level 0, 12 at level 1, 15 at level 2.
    LuckPoolConfig.substitute(R"({"id": 5, "draw_price": [[1, 11, 200]], "limit": [10, 12, 15]})");
    const struct {
        // Level 1 with 4 paid draws leaves 12 - 4 = 8. Level 6 lies past the end of the list and
        // takes its last entry, and 20 paid draws against 15 leave 0, not -5.
        int vip, paid, limit, left;
    } cases[] = {{0, 0, 10, 10}, {1, 4, 12, 8}, {2, 14, 15, 1}, {6, 20, 15, 0}};
    for (const auto& each : cases) {
        setHolding({E_ROLE_ATTR::VIP, each.vip});
        counters({{.pool = 5, .gold_draw_one = each.paid}});
        EXPECT_EQ(pools.getOneDrawLimitCount(5), each.limit) << each.vip;
        EXPECT_EQ(pools.getTenDrawLimitCount(5), each.limit) << each.vip;
        EXPECT_EQ(pools.getDrawsLeft(5), each.left) << each.vip;
    }
}

TEST_F(DrawPools, AFreeDrawIsReadyWithoutAStoredTimeAndCountsInTheRedDots) {
    hold(10036, 2);
    hold(10112, 0);
    // Ten minutes ahead; the checks against 590 allow for up to ten seconds passing while the test
    // runs.
    const int64_t later = int64_t(TimeUtil.getCurTimeStamp()) + 600;
    counters({}, {{.type = 1, .time = later}});
    EXPECT_GT(pools.getRefreshTime(1), 590);
    EXPECT_LE(pools.getRefreshTime(2), 0) << "no stored time: ready";
    EXPECT_EQ(pools.getLotteryDrawRedByTimes(1, 1), 0);
    EXPECT_EQ(pools.getLotteryDrawRedByTimes(2, 1), 3) << "two items and the free draw";
    // The free draw counts towards the single draw alone, and no five-draw item is held.
    EXPECT_EQ(pools.getLotteryDrawRedByTimes(2, 5), 0);

    // A later reply that leaves pool 1 out keeps its time.
    pools.initTavernData({.free_refresh_time = {{.type = 2, .time = later}}});
    EXPECT_GT(pools.getRefreshTime(1), 590);
    EXPECT_GT(pools.getRefreshTime(2), 590);
}

TEST_F(DrawPools, ClosedActivityPoolsAreLeftOutAndLockedOnesFollowTheOpen) {
    const std::vector<int> ids = listed();
    for (const int tied : {3, 4, 11, 12, 13, 14}) EXPECT_FALSE(std::ranges::count(ids, tied)) << tied;
    // An empty list would pass the checks around it without showing anything.
    ASSERT_FALSE(ids.empty());
    std::vector<int> open, locked;
    // Splitting keeps the list's order within each half, so the halves can be checked for their
    // own direction: open pools by falling id, locked ones by rising id.
    for (const LuckPoolData& pool : pools.getTavernList()) (pool.is_open ? open : locked).push_back(pool.id);
    EXPECT_TRUE(std::ranges::is_sorted(open, std::greater{}));
    EXPECT_TRUE(std::ranges::is_sorted(locked));
    std::vector<int> joined = open;
    joined.insert(joined.end(), locked.begin(), locked.end());
    EXPECT_EQ(ids, joined) << "the open pools come first";

    LuckPoolConfig.substitute(R"({"id": 1, "draw_price": [[1, 1, 10]], "limit": [9999]}
        {"id": 2, "act_con_id": 9, "draw_price": [[1, 1, 10]], "limit": [9999]}
        {"id": 3, "condition": [[6, 103, 999999]], "draw_price": [[1, 1, 10]], "limit": [9999]})");
    // Pool 2 hangs on an activity that is not running and disappears. Pool 3 merely misses its
    // condition, so it stays, locked and behind pool 1; were it open, the higher id would come
    // first.
    EXPECT_EQ(listed(), (std::vector<int>{1, 3}));
}

TEST_F(DrawPools, TheExchangeRowsGoEachWay) {
    const WardsDB& rows = *Game.wardsDB;
    std::vector<int> up, down;
    for (const auto& row : rows.getLBList(LingbaoDirection::LOW_TO_HIGH)) up.push_back(row.id);
    for (const auto& row : rows.getLBList(LingbaoDirection::HIGH_TO_LOW)) down.push_back(row.id);
    EXPECT_EQ(up, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(down, (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(rows.getLBData(10209, LingbaoDirection::HIGH_TO_LOW).rate, 10);
    // A lookup that finds nothing yields a row with id 0, which callers can test for.
    EXPECT_EQ(rows.getLBData(10209, LingbaoDirection::LOW_TO_HIGH).id, 0) << "no row composes the highest";
    EXPECT_TRUE(rows.getLBList(LingbaoDirection::OTHER).empty());
}

TEST_F(DrawPools, TheResultRevealsItsCellsOneAfterAnother) {
    // The second cell waits 0.35 seconds and each later one 0.15 more: for k = 4 that is 0.35 + 3
    // * 0.15 = 0.8.
    const double starts[] = {0, 0.35, 0.5, 0.65, 0.8};
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(DivtGetRewardsUI::revealStart(k), starts[k]) << k;
}
