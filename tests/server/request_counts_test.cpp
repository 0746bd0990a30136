// The counts that a request carries are the client's word: at either end of their type, or where a product with them
// would wrap round to a small price, the server refuses the request before it changes anything that it records.
#include <functional>
#include <limits>

#include <gmock/gmock.h>

#include "lib/NetCom.h"
#include "protocol/activity.h"
#include "protocol/home.h"
#include "server/features/player.h"
#include "support/RawRequests.h"
#include "types/HallBuildingType.h"

namespace {

using enum E_BUILDING_OPT;

constexpr int kSmallSpring = 42;
/// The home's refusals of more soldiers than its ceiling leaves room for, and of a collection that takes nothing.
constexpr int kTooManySoldiers = 31023001, kNothingToCollect = 31022001;
constexpr int kBuildingSpeedUpItem = 10212;
/// An exchange without a limit, paid in items and gold.
constexpr int kUnlimitedExchange = 2001703;
constexpr int kExchangeItem = 10032;

/// A quarter of the type and one more: times any multiple of four it wraps round to that multiple.
constexpr int64_t kWrapsToSmall = (int64_t(1) << 62) + 1;
constexpr int64_t kCounts[] = {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(), kWrapsToSmall};
constexpr int kSmallCounts[] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};

const AttrTriple kDiamonds{E_CURRENCY_ATTR::DIAMOND};
const AttrTriple kGold{E_CURRENCY_ATTR::GOLD};

struct CountedRequest {
    const char* what;
    AnyCommand command;
    std::function<Payload(int64_t count)> payload;
    /// The refusals that may come: a count below 1 may meet another check first than one past a bound.
    std::vector<int> codes;
    bool smallCount = false;
};

class RequestCounts : public RawRequests {
protected:
    /// A raise that runs in the building queue, and does not wait behind another.
    int runningRaise() {
        ask(cmd::HomeBuildingOpt, {kSmallSpring, toInt(UPGRADE), counted(AttrList{})});
        std::optional<s2c_home_info> home;
        netCom().send(cmd::HomeInfo, {}, {&replies, [&](const s2c_home_info& reply) { home = reply; }});
        player.waitUntil([&] { return home.has_value(); });
        for (const HomeQueueItem& item : home ? home->upgrade_queue : std::vector<HomeQueueItem>{})
            if (item.complete_time > server.world().now()) return item.id;
        ADD_FAILURE() << "no raise runs";
        return 0;
    }
};

TEST_F(RequestCounts, AHostileCountIsRefusedAndLeavesWhatTheServerRecordsAsItWas) {
    // Whatever a product of the count asks is at hand, so that only the arithmetic decides.
    for (const AttrTriple& thing :
         {kDiamonds, kGold, AttrTriple::item(kBuildingSpeedUpItem), AttrTriple::item(kExchangeItem)})
        setHolding(thing.withNum(std::numeric_limits<int64_t>::max()));
    // With room in the queue for one more raise.
    arrange([&] { server::setValue(me(), {E_ROLE_ATTR::VIP, 6}); });
    const int raise = runningRaise();

    const auto speedUp = [raise](AttrTriple paid) {
        return [raise, paid](int64_t count) {
            return Payload{raise, toInt(SPEED_UP), counted(AttrList{paid.withNum(count)})};
        };
    };
    const std::vector<CountedRequest> requests = {
        {"a building's speed-up paid in diamonds",
         cmd::HomeBuildingOpt,
         speedUp({E_CURRENCY_ATTR::GOLD_AND_DIAMOND}),
         {ResultCode::Failed}},
        {"a building's speed-up paid in gold", cmd::HomeBuildingOpt, speedUp(kGold), {ResultCode::Failed}},
        {"a building's speed-up paid in speed-up items",
         cmd::HomeBuildingOpt,
         speedUp(AttrTriple::item(kBuildingSpeedUpItem)),
         {ResultCode::Failed}},
        {"an exchange without a limit",
         cmd::ActivityExchange,
         [](int64_t count) {
             return Payload{kUnlimitedExchange, count};
         },
         {ActivityCode::NothingLeft}},
        {"soldiers made",
         cmd::HomeMakeSoldier,
         [](int64_t count) { return Payload{count}; },
         {ResultCode::Failed, kTooManySoldiers}},
        {"the springs' collection by their number",
         cmd::HomeCollect,
         [](int64_t number) {
             return Payload{toInt(E_BUILDING_TYPE::SPRING), int(number)};
         },
         {kNothingToCollect},
         true},
        {"a collection by a building type",
         cmd::HomeCollect,
         [](int64_t type) {
             return Payload{int(type), 0};
         },
         {kNothingToCollect},
         true},
    };
    for (const CountedRequest& request : requests) {
        std::vector<int64_t> counts(std::begin(kCounts), std::end(kCounts));
        if (request.smallCount) counts.assign(std::begin(kSmallCounts), std::end(kSmallCounts));
        for (const int64_t count : counts) {
            SCOPED_TRACE(std::string(request.what) + " with a count of " + std::to_string(count));
            const Value before = server.world().save();
            EXPECT_THAT(request.codes, testing::Contains(ask(request.command, request.payload(count))));
            EXPECT_TRUE(server.world().save() == before) << "what the server records is changed";
        }
    }
    // The queue is still there to be sped up at a price within range.
    const int64_t items = holds(kBuildingSpeedUpItem);
    EXPECT_EQ(ask(cmd::HomeBuildingOpt, speedUp(AttrTriple::item(kBuildingSpeedUpItem))(1)), 0);
    EXPECT_EQ(me().holds(AttrTriple::item(kBuildingSpeedUpItem)), items - 1);
}

}  // namespace
