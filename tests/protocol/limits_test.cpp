// What a limit leaves once a count that a reply carries is spent of it, at both ends of the count's type, and every
// store that counts it: a shop's goods, an activity's pack and the world compass.
#include "protocol/limits.h"

#include <climits>

#include "config/ActivityContentConfig.h"
#include "protocol/slg.h"
#include "support/Journey.h"
#include "ui/shop/ShopDB.h"
#include "ui/slg/SlgBaseCom.h"

namespace {

TEST(Limits, WhatALimitLeavesStaysAtTheEndItWouldPass) {
    const struct {
        int64_t limit, used, left;
    } cases[] = {{5, 2, 3},
                 {5, 7, -2},
                 {5, INT64_MIN, INT64_MAX},
                 {0, INT64_MAX, -INT64_MAX},
                 {-2, INT64_MAX, INT64_MIN},
                 {INT64_MAX, -1, INT64_MAX}};
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.limit << " - " << each.used);
        EXPECT_EQ(leftOf(each.limit, each.used), each.left);
        EXPECT_EQ((ShopItemData{.cur_value = each.used, .max_value = each.limit}.left()), each.left);
        EXPECT_EQ(ActivityContentRow{.buy_limit = each.limit}.buysLeft(each.used), each.left);
    }
    EXPECT_EQ(leftOf(3, INT_MIN), INT_MAX);
    EXPECT_EQ(leftOf(-2, INT_MAX), INT_MIN);
    // What a need lacks is of the wider of the two types, at its end when it would pass it.
    EXPECT_EQ(lackOf(3, INT_MIN), INT_MAX);
    EXPECT_EQ(lackOf(3, int64_t{INT_MIN}), int64_t{3} - INT_MIN);
    EXPECT_EQ(lackOf(3, INT_MAX), 0);
}

class LimitsShown : public Journey {};

TEST_F(LimitsShown, TheCompassUsesLeftStayInRangeAtTheEndsOfTheirType) {
    for (const int used : {INT_MIN, INT_MAX}) {
        SCOPED_TRACE(used);
        arrange([&] { me().push(cmd::SlgLuoPanInfo, {.mine_times = used, .monster_times = used}); });
        for (const int kind : {1, 2}) {
            const auto [left, total] = Game.slgCom->getTrackNumInfo(kind);
            EXPECT_GE(total, 0) << kind;
            EXPECT_EQ(left, used < 0 ? INT_MAX : total - INT_MAX) << kind;
        }
    }
}

}  // namespace
