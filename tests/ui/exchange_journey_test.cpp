/*
 * Takes one exchange dialog through three outcomes, too little material, a refused request and a
 * success, and counts how often the completion task runs.
 */
#include "protocol/exchange.h"
#include "support/Journey.h"
#include "ui/wards/WardsCom.h"

TEST_F(Journey, MissingRecruitItemsAreMadeFromOthers) {
    for (const auto& [tid, count] : {std::pair{10206, 7}, {10207, 0}, {10208, 0}, {10209, 0}})
        setHolding(AttrTriple::item(tid, count));
    int exchanges = 0;
    const Task count{this, [&] { ++exchanges; }};

    // The final holdings give the rate: 6 of item 10206 make 2 of 10207, so 3 would need 9 and 7
    // are not enough.
    Game.wardsCom->openComExchange(10207, 3, "材料不足", count);
    EXPECT_FALSE(player.tap("btn2").finds("itemEqual"));
    player.tap("btn1");

    Game.wardsCom->openComExchange(10207, 2, "招募所需的材料不足，是否用以下材料兑换？", count);
    // After a refusal the dialog must stay open with its task not run, so the same button can be
    // tapped again.
    refuse(cmd::ExchangeItems, ResultCode::Failed);
    EXPECT_TRUE(player.wait(0.1).shot("exchange").tap("btn2").finds("itemEqual"));
    EXPECT_EQ(exchanges, 0);
    EXPECT_FALSE(player.tap("btn2").finds("itemEqual"));
    EXPECT_EQ(exchanges, 1);
    EXPECT_EQ(me().holds(AttrTriple::item(10206)), 1);
    EXPECT_EQ(me().holds(AttrTriple::item(10207)), 2);
}
