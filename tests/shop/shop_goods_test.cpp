/*
 * Checks the shop store's rules without touching the screen: limits, stepped prices, item counts,
 * the arena rank gate, and what a page lists in which order. A test replaces the shop table with
 * rows of its own, then feeds counters to the store as a server reply would, and reads the goods
 * back. The order matters, because replacing the rows also clears the store and with it any
 * counters given before. One test leaves the real tables in place and checks that they fit
 * together.
 */
#include "config/DhConfig.h"
#include "config/ItemConfig.h"
#include "config/ShopConfig.h"
#include "lib/TimeEx.h"
#include "protocol/rank_board.h"
#include "support/Journey.h"
#include "types/RankType.h"
#include "ui/rank/RankDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"
#include "util/common_util.h"

namespace {

/// The goods' rules, over rows of the test's own and counters that it sends the store itself.
struct ShopGoods : Journey {
    // The table is replaced first and the store cleared after, so that no goods built from the old
    // rows outlive them.
    void rows(const std::string& jsonl) {
        ShopConfig.substitute(jsonl);
        Game.shopDB->clear();
    }
    // Goods left out of the entries count as not bought at all. The open day stands for the
    // server's age in days and decides which sale dates have passed.
    void counters(std::vector<ShopCounter> entries, int openDay = 1) {
        Game.shopDB->setShopDataList({.info = std::move(entries), .open_dates = openDay});
    }
    void vip(int level) { setHolding({E_ROLE_ATTR::VIP, level}); }
    // The pointer is followed unchecked, so the id must have a row; for an unknown id the store
    // gives null.
    const ShopItemData& goods(int id) { return *Game.shopDB->getShopItemDataById(id); }
    std::vector<int> listed(int page) {
        std::vector<int> ids;
        for (const ShopItemData& each : Game.shopDB->getShopListByPage(page)) ids.push_back(each.id);
        return ids;
    }
};

using ShopTables = EngineTest;

// Rows on page 0 are left out of the item check, as they can stand for a bought service instead of
// an item. They still need a price.
TEST_F(ShopTables, EveryGoodsSellsAnItemThatExistsAtAPrice) {
    for (const ShopRow& row : ShopConfig) {
        SCOPED_TRACE(row.id);
        if (row.page != 0) EXPECT_TRUE(ItemConfig.contains(row.item_id));
        EXPECT_FALSE(row.discount_price.empty());
    }
    // These ids are looked up one by one, so that a table that loses one of them fails here by
    // number.
    for (const int id : {986, 987, 989, 992, 994, 995, 996, 997, 999}) EXPECT_TRUE(ShopConfig.contains(id)) << id;
    for (const int kind : {0, 1}) {
        for (const SteryShopRow& row : steryShopTable(kind)) {
            SCOPED_TRACE(row.id);
            EXPECT_TRUE(ItemConfig.contains(row.item_id));
            EXPECT_FALSE(row.price.empty());
        }
    }
    EXPECT_EQ(SteryShopTalConfig.at(4).price, (AttrList{{E_CURRENCY_ATTR::TALISMAN_XINCHEN, 325}}));
    EXPECT_EQ(SteryShopConfig.at(10).item_id, 14101);
}

// The VIP step is the highest one at or below the player's level, added to the base limit. Goods 2
// at VIP 7 takes the step of level 6, so 1 + 2 = 3, and at VIP 2 no step is reached, so 1 remains.
// Goods 3 has steps too, but its reset type ignores them and the limit stays 4. Goods 6 is limited
// by the server's 100, not by the personal 1.
TEST_F(ShopGoods, LimitsGrowWithVipOnlyForDailyAndWeeklyGoods) {
    rows(
        R"({"id": 1, "page": 1, "item_id": 10002, "reset_type": 1, "person_times": 0, "discount_price": [[1, 1, 5]], "vip_add_times": [[0,0],[1,0],[2,0],[3,0],[4,0],[5,0],[6,0],[7,0],[8,1]]}
            {"id": 2, "page": 1, "item_id": 10002, "reset_type": 1, "person_times": 1, "discount_price": [[1, 1, 5]], "vip_add_times": [[3,1],[6,2],[9,3],[12,4],[15,5]]}
            {"id": 3, "page": 1, "item_id": 10002, "reset_type": 2, "person_times": 4, "discount_price": [[1, 1, 5]], "vip_add_times": [[0,5],[8,9]]}
            {"id": 4, "page": 1, "item_id": 10002, "reset_type": 0, "person_times": 1, "discount_price": [[1, 1, 5]]}
            {"id": 5, "page": 1, "item_id": 10002, "reset_type": 5, "person_times": 2, "discount_price": [[1, 1, 5]]}
            {"id": 6, "page": 1, "item_id": 10002, "reset_type": 3, "server_times": 100, "person_times": 1, "discount_price": [[1, 1, 5]]})");
    const struct {
        int id, vip;
        int64_t limit;
    } cases[] = {{1, 7, 0}, {1, 8, 1}, {2, 7, 3}, {2, 2, 1}, {3, 8, 4}, {5, 8, 2}, {6, 8, 100}};
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "goods " << each.id << " at VIP " << each.vip);
        EXPECT_EQ(Game.shopDB->getLimitMaxValueByVip(each.id, each.vip), each.limit);
    }

    vip(7);
    // Goods 4 is 49 purchases past its person_times, which proves that reset type 0 ignores that
    // number. Goods 6 has reached exactly the server's 100.
    counters({{.id = 4, .buy_times = 50}, {.id = 6, .buy_times = 1, .s_buy_times = 100}});
    EXPECT_FALSE(goods(1).isCanBuy) << "no purchase below VIP 8";
    EXPECT_TRUE(goods(4).isCanBuy) << "unlimited goods stay buyable";
    EXPECT_EQ(Game.shopDB->getPurchaseLimitationStr(4), "");
    EXPECT_EQ(Game.shopDB->getPurchaseLimitationStr(5), "") << "weekly goods carry no label";
    EXPECT_EQ(Game.shopDB->getPurchaseLimitationStr(6), "全服每日限购");
    EXPECT_FALSE(goods(6).isCanBuy) << "the server's count decides";
    EXPECT_EQ(goods(2).left(), 3) << "goods that the server never named have their whole limit left";
}

// The purchase counter picks the entry in discount_price, and past the end the last entry goes on:
// counter 0 costs 50, 3 costs 200 and so does 10. The discount is that price over the original
// 100, so it can exceed 1. A missing price is an empty result, which a caller can tell from a
// price of 0.
TEST_F(ShopGoods, ThePriceStepsWithPurchasesAndAnUnknownPriceIsNeverFree) {
    rows(
        R"({"id": 1, "page": 1, "item_id": 10002, "price": [[1, 10, 100]], "discount_price": [[1, 10, 50], [1, 10, 100], [1, 10, 150], [1, 10, 200]]}
            {"id": 2, "page": 1, "item_id": 10002})");
    const std::pair<int64_t, int64_t> steps[] = {{0, 50}, {1, 100}, {3, 200}, {10, 200}};
    for (const auto& [counted, price] : steps) {
        EXPECT_EQ(Game.shopDB->getDiscountPrice(1, counted)->num, price) << counted;
        EXPECT_DOUBLE_EQ(Game.shopDB->getDiscount(1, counted), double(price) / 100);
    }
    // Counted purchases, purchases at once, and what they cost: any count, the counter at either end of its range.
    const std::tuple<int64_t, int64_t, int64_t> batches[] = {
        {2, 3, 550},
        {2, 0, 0},
        {2, -1, 0},
        {0, 6, 900},
        {-1, 3, 200},
        {INT64_MIN, 2, 100},
        {INT64_MAX, 2, 400},
        {3, INT64_MAX / 200, INT64_MAX / 200 * 200},
        {2, INT64_MAX, INT64_MAX},
    };
    for (const auto& [counted, count, cost] : batches)
        EXPECT_EQ(Game.shopDB->getBatchCost(1, counted, count), (AttrList{{E_CURRENCY_ATTR::DIAMOND, cost}}))
            << counted << " " << count;
    EXPECT_FALSE(Game.shopDB->getDiscountPrice(2, 0)) << "a goods without prices";
    EXPECT_FALSE(Game.shopDB->getDiscountPrice(12345, 0)) << "a goods without a row";
    EXPECT_EQ(Game.shopDB->getShopItemDataById(12345), nullptr);

    // The price follows d_buy_times, a separate counter from the buy_times that the limits use.
    // Two purchases lead to the third entry, 150.
    counters({{.id = 1, .d_buy_times = 2}});
    EXPECT_EQ(goods(1).discount_price, (AttrList{{E_CURRENCY_ATTR::DIAMOND, 150}}));
    EXPECT_EQ(Game.shopDB->getNextPrice(1)->num, 150);
}

// With shop_type 1 the count comes from the player's DhConfig row, the last of shop_args choosing
// the column, and num adds a bonus in ten-thousandths: 1400 makes a factor of 1.14. The rounding
// has to tell a real fraction, 3 × 1.2 = 3.6 raised to 4, from the error of binary fractions,
// which must not lift 114 to 115.
TEST_F(ShopGoods, CountsRoundUpOnlyPastFloatNoise) {
    const int64_t silver = DhConfig.at(Game.playerDB->getCurDHId()).shop_silver;
    rows(
        R"({"id": 1, "page": 1, "item_id": 10010, "num": 0, "shop_type": 1, "shop_args": [0, 0, 1], "discount_price": [[1, 10, 5]]}
            {"id": 2, "page": 1, "item_id": 10010, "num": 1400, "shop_type": 1, "shop_args": [0, 0, 2], "discount_price": [[1, 10, 5]]}
            {"id": 3, "page": 1, "item_id": 10002, "num": 5, "mark": 1, "discount_price": [[1, 10, 5]]})");
    EXPECT_EQ(Game.shopDB->getShopItemNum(1), silver);
    const int64_t seyen = DhConfig.at(Game.playerDB->getCurDHId()).shop_seyen;
    EXPECT_EQ(Game.shopDB->getShopItemNum(2), common_util::toCeil(double(seyen) * 1.14));
    EXPECT_EQ(common_util::toCeil(100 * (1400.0 / 10000 + 1)), 114);
    EXPECT_EQ(common_util::toCeil(3 * 1.2), 4);
    EXPECT_EQ(Game.shopDB->getShopItemNum(3), 5) << "without the month card";
}

// The gate is passed by places 1 to 100, both ends included. A place of 0 must fail although it is
// the smallest number, since it means no place at all.
TEST_F(ShopGoods, TheArenaRankGatePassesTheBestPlacesUpToItsRank) {
    rows(R"({"id": 1, "page": 4, "item_id": 10002, "bow_rank": 100, "discount_price": [[1, 1, 5]]})");
    // 9999 and 99999 are the rank store's placeholders for a board without the player.
    const std::pair<int, bool> places[] = {{1, true},  {100, true},   {101, false},
                                           {0, false}, {9999, false}, {99999, false}};
    for (const auto& [place, passes] : places) {
        // The place is delivered as a server message, the way the running client learns it, so the
        // gate reads it from the rank store.
        Game.rankDB->onProtocol(int(E_RANK_TYPE::BOW), s2c_rank_mine{.rank = place});
        const ShopGate gate = Game.shopCom->checkShopCanBuy(goods(1));
        EXPECT_EQ(gate.ok, passes) << place;
        if (!passes) EXPECT_EQ(gate.condition, "竞技排名达到100名可购买") << place;
    }
    EXPECT_TRUE(arenaRankGatePasses(0, 0)) << "goods without the gate";
}

// Hidden goods and refused goods are different things here. Goods 4 and 6 are missing from the
// list and so is 7, which clear_by_count removes once it is sold out. Goods 5 and 10 stay but sink
// below those that can be bought, and the sold-out goods 2 comes last although its order is lower
// than that of 1 and 3. Between 1 and 3, equal in order, the id decides.
TEST_F(ShopGoods, PagesShowWhatConditionsWindowsAndLimitsAllowInTheirOrder) {
    rows(R"({"id": 1, "page": 1, "item_id": 10002, "order": 2, "discount_price": [[1, 1, 5]]}
            {"id": 2, "page": 1, "item_id": 10002, "order": 1, "reset_type": 2, "person_times": 1, "discount_price": [[1, 1, 5]]}
            {"id": 3, "page": 1, "item_id": 10002, "order": 2, "discount_price": [[1, 1, 5]]}
            {"id": 4, "page": 1, "item_id": 10002, "sale_date": 3, "discount_price": [[1, 1, 5]]}
            {"id": 5, "page": 1, "item_id": 10002, "league_lv": 1, "discount_price": [[1, 1, 5]]}
            {"id": 6, "page": 1, "item_id": 10002, "league_lv": 2, "discount_price": [[1, 1, 5]]}
            {"id": 7, "page": 1, "item_id": 10002, "reset_type": 2, "person_times": 1, "clear_by_count": 1, "discount_price": [[1, 1, 5]]}
            {"id": 8, "page": 1, "item_id": 10002, "type": 2, "start_time": 1, "end_time": 7, "discount_price": [[1, 1, 5]]}
            {"id": 9, "page": 1, "item_id": 10002, "type": 0, "start_time": 1, "end_time": 2, "order": 9, "discount_price": [[1, 1, 5]]}
            {"id": 10, "page": 1, "item_id": 10002, "vip_lv": 99, "order": 0, "discount_price": [[1, 1, 5]]})");
    counters({{.id = 2, .buy_times = 1}, {.id = 7, .buy_times = 1}}, 1);
    const int64_t opened = Game.playerDB->getServerOpenTime();
    // Window days count from 1: day 1 starts at the opening itself, and an end of 7 includes the
    // whole seventh day.
    EXPECT_EQ(Game.shopDB->getStartTime(8), opened);
    EXPECT_EQ(Game.shopDB->getEndTime(8), opened + 7 * 86400);
    // Goods 8 is expected in the list below, which holds only while the clock is inside its
    // window.
    ASSERT_LE(TimeUtil.getCurTimeStamp(), double(opened + 7 * 86400)) << "the mid-game server opened lately";
    // Goods 5 and 10 fail a gate (guild level 0, VIP); goods 2 is sold out; goods 4 waits for day 4, and 6 for level 1.
    const std::vector<int> expected = {8, 1, 3, 9, 5, 10, 2};
    EXPECT_EQ(listed(1), expected) << "passing the gates first, then by purchases left, order and id";

    counters({}, 4);
    // The search covers one goods alone, because the change of day and counters moves others as
    // well.
    const std::vector<int> later = listed(1);
    EXPECT_NE(std::ranges::find(later, 4), later.end()) << "shown from the day after its sale date";
}

}  // namespace
