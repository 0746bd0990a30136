/*
 * Sends draws and exchanges to the server as a second player, without any view, and checks the
 * result codes, the replies and what the player holds afterwards. Each test prepares the player's
 * record on the server, asks through the bot and reads the same record again. For several refusals
 * the silver or items are compared too, because a refused request must not take the price.
 */
#include "config/GameSystemConfig.h"
#include "config/LuckPoolConfig.h"
#include "protocol/attendant.h"
#include "protocol/exchange.h"
#include "protocol/tavern.h"
#include "server/features/activity.h"
#include "server/features/player.h"
#include "support/Bot.h"
#include "support/Journey.h"
#include "support/Openings.h"
#include "types/AttrType.h"
#include "types/PlayerType.h"

namespace {

constexpr AttrTriple kSilver{E_CURRENCY_ATTR::SILVER};

// The bot is built on the server of the base class, which exists by then. them() is the server's
// own record of that player, so holdings are read at the source. draw() returns the reply; whether
// it was accepted is told by lastCode(), which has to be read before the next request.
struct TavernServer : Journey {
    Bot rival{server, "rival2"};
    server::Player& them() { return rival.player(); }
    s2c_lottery_draw draw(int pool, DrawKind kind) { return rival.ask(cmd::LotteryDraw, {pool, kind}); }
};

}  // namespace

TEST_F(TavernServer, TheFreeDrawComesFirstThenTheDrawIsPaidAndTheAttendantsNewsFollowsTheReply) {
    // Enough for the paid draw further down, so that it cannot fail for want of silver.
    them().grant({kSilver.withNum(300000)});
    const int64_t silver = them().holds(kSilver);
    const s2c_lottery_draw first = draw(1, DrawKind::Single);
    ASSERT_EQ(rival.lastCode(), 0);
    ASSERT_EQ(first.luck_award.size(), 1u);
    EXPECT_EQ(them().holds(kSilver), silver) << "the first single draw is free";
    EXPECT_EQ(first.award.size(), 1u);
    const std::vector<int> order = rival.arrivals();
    const auto reply = std::ranges::find(order, cmd::LotteryDraw.id);
    const auto news = std::ranges::find(order, cmd::AttendantGainedPush.id);
    // The push comes just when the draw brought an attendant, so the order is checked if it
    // arrived and nothing is demanded otherwise.
    if (news != order.end())
        EXPECT_LT(reply - order.begin(), news - order.begin()) << "the reply tells the state before";

    draw(1, DrawKind::Single);
    EXPECT_EQ(them().holds(kSilver), silver - 100000);
    const s2c_tavern_data data = rival.ask(cmd::TavernData, {0});
    const auto counts = std::ranges::find(data.ld_num, 1, &rec_ld_num::pool);
    ASSERT_NE(counts, data.ld_num.end());
    // Two draws were made and one was paid: the free one counts in draw_num but not in
    // gold_draw_one, the figure that prices and limits go by.
    EXPECT_EQ(counts->gold_draw_one, 1);
    EXPECT_EQ(counts->draw_num, 2);
    EXPECT_EQ(data.free_refresh_time.size(), data.ld_num.size()) << "every pool tells its free draw";
}

TEST_F(TavernServer, DrawsBeyondTheLimitOrInUnknownAndLockedPoolsAreRefused) {
    LuckPoolConfig.substitute(R"({"id": 1, "draw_price": [[1, 1, 10]], "limit": [3]}
        {"id": 7, "condition": [[6, 103, 999999]], "draw_price": [[1, 1, 10]], "limit": [9999]})");
    // Far more than the few draws at 10 cost, so a refusal below cannot stem from a lack of
    // silver.
    them().grant({kSilver.withNum(1000)});
    draw(1, DrawKind::Single);
    draw(1, DrawKind::Single);
    const int64_t silver = them().holds(kSilver);
    // The first draw was free and the second paid, so 3 - 1 = 2 are left. A five-draw is refused
    // as a whole and not cut down to two.
    draw(1, DrawKind::Five);
    EXPECT_EQ(rival.lastCode(), TavernCode::LimitReached) << "two draws left";
    EXPECT_EQ(them().holds(kSilver), silver);
    draw(1, DrawKind::Single);
    draw(1, DrawKind::Single);
    EXPECT_EQ(rival.lastCode(), 0);
    draw(1, DrawKind::Single);
    EXPECT_EQ(rival.lastCode(), TavernCode::LimitReached) << "three paid draws a day";
    draw(99, DrawKind::Single);
    // Pool 99 is in no row, while pool 7 exists and misses its condition, so the two get different
    // codes.
    EXPECT_EQ(rival.lastCode(), TavernCode::NoSuchPool);
    draw(7, DrawKind::Single);
    EXPECT_EQ(rival.lastCode(), TavernCode::PoolLocked);
}

// A pool of the four-pick-one draws while its recruitment runs, for the attendant chosen alone, as the tavern lists it.
TEST_F(TavernServer, APoolOfTheFourPickOneDrawsForTheChosenAttendantAlone) {
    const LuckPoolRow& chosen = LuckPoolConfig.at(11);
    ASSERT_EQ(chosen.act_att_id, 2402);
    // Condition, chosen attendant and running activity are established one by one, so that a
    // refusal of pool 12 can be put down to the attendant alone.
    arrange([&] { raiseToHold(them(), chosen.condition); });
    ASSERT_EQ(server::fourPickOneOf(them()), 2402);
    ASSERT_TRUE(server::isContentOpen(them(), chosen.act_con_id));
    draw(11, DrawKind::Single);
    EXPECT_EQ(rival.lastCode(), 0);
    draw(12, DrawKind::Single);
    EXPECT_EQ(rival.lastCode(), TavernCode::PoolLocked) << "another attendant's";
    // fourPickOneOf returns a reference, so this clears the choice on the server. Pool 11 worked a
    // moment ago and now locks.
    arrange([&] { server::fourPickOneOf(them()) = 0; });
    draw(11, DrawKind::Single);
    EXPECT_EQ(rival.lastCode(), TavernCode::PoolLocked) << "no attendant chosen";
}

/// The five-draw waits for its own function in every pool, as the tavern's five button does; the single draw of the
/// same pool does not.
TEST_F(TavernServer, AFiveDrawWaitsForItsFunctionWhereTheSingleDrawDoesNot) {
    const std::optional<int> system = SystemGate(kFiveDrawSystem).systemId();
    ASSERT_TRUE(system);
    const AttrTriple rank{E_BASE_ATTR::DH_ID};
    const AttrTriple opening = GameSystemConfig.at(*system).condition.front();
    // The test closes the function by lowering the rank, which works just if the rank is what
    // opens it. If the table changes, the test stops here with a clear cause.
    ASSERT_TRUE(opening.is(rank));
    server::setValue(them(), rank.withNum(InitDhId));
    them().grant({kSilver.withNum(1'000'000)});
    ASSERT_FALSE(server::isFunctionOpen(them(), *system));
    int64_t silver = them().holds(kSilver);
    draw(1, DrawKind::Five);
    EXPECT_EQ(rival.lastCode(), ResultCode::NotOpen);
    EXPECT_EQ(them().holds(kSilver), silver) << "nothing is paid";
    draw(1, DrawKind::Single);
    EXPECT_EQ(rival.lastCode(), 0) << "the single draw of the pool is open";

    raiseToOpen(them(), {kFiveDrawSystem});
    // Read again, because raising the player may have changed what they hold.
    silver = them().holds(kSilver);
    const s2c_lottery_draw five = draw(1, DrawKind::Five);
    EXPECT_EQ(rival.lastCode(), 0);
    EXPECT_EQ(five.luck_award.size(), 5u);
    EXPECT_LT(them().holds(kSilver), silver) << "paid once it has opened";
}

TEST_F(TavernServer, RecruitItemsAndChipsAreExchangedAtTheTablesRates) {
    them().grant({AttrTriple::item(10206, 8), AttrTriple::item(10209, 1), AttrTriple::item(10114, 3)});
    const int64_t lower = them().holds(AttrTriple::item(10207));
    // The request names the row and the number of rounds: 2 rounds of row 1 take 6 of the 8 and
    // add 2 of the next item.
    rival.ask(cmd::ExchangeLingbao, {1, 2});
    EXPECT_EQ(them().holds(AttrTriple::item(10206)), 2);
    EXPECT_EQ(them().holds(AttrTriple::item(10207)), lower + 2);
    // Two rounds need two of 10209 and one is held. The single round after it succeeds, which
    // shows that the refusal took nothing.
    rival.ask(cmd::ExchangeLingbao, {101, 2});
    EXPECT_NE(rival.lastCode(), 0) << "one of the highest held";
    rival.ask(cmd::ExchangeLingbao, {101, 1});
    EXPECT_EQ(them().holds(AttrTriple::item(10209)), 0);
    rival.ask(cmd::ExchangeLingbao, {7, 1});
    EXPECT_NE(rival.lastCode(), 0);

    // Taken as a baseline, since the player may own some already: 2 of the 3 chips' items go and 2
    // of 14101 are added.
    const int64_t chips = them().holds(AttrTriple::item(14101));
    rival.ask(cmd::ExchangeChip, {2101, 2});
    EXPECT_EQ(rival.lastCode(), 0);
    EXPECT_EQ(them().holds(AttrTriple::item(10114)), 1);
    EXPECT_EQ(them().holds(AttrTriple::item(14101)), chips + 2);
}
