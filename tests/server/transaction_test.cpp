#include "server/Feature.h"
#include "server/Server.h"
#include "support/Bot.h"
#include "support/EngineTest.h"

using testing::ElementsAre;

namespace server {
namespace {

constexpr Command<CodeReply> Scatter{90101};
constexpr Command<NoReply> Told{90102};

struct Ledger {
    int64_t total = 0;
    std::vector<std::string> lines;
    FIELDS(total, lines)
};

/// Made on its first use, which a request may be.
struct Keepsake {
    std::string text = "plain";
    FIELDS(text)
};

/// A request that changes the world, its own player twice over and another player, makes a record that the other had
/// not used, tells both, and is then refused when it is asked to be.
void defineScatter(Feature& feature) {
    feature.on(Scatter, [](Player& p, int64_t other, int refused) {
        p.world.state<Ledger>().total += 10;
        p.world.state<Ledger>().lines.push_back("world");
        p.state<Ledger>().total += 1;
        p.state<Ledger>().total += 1;
        Player& them = p.world.player(other);
        them.state<Ledger>().lines.push_back("from " + p.account().name);
        them.state<Keepsake>().text = "carved";
        p.push(Told, {});
        them.push(Told, {});
        require(!refused, ResultCode::Failed);
    });
}

struct Transactions : EngineTest {
    Server local{{.extra = defineScatter}};
    Bot demo{local, World::kDemoAccount};
    Bot novice{local, World::kNoviceAccount};

    /// What the request can change, as one text.
    std::string changed() {
        const Player& them = local.player(World::kNoviceAccount);
        const Ledger& world = std::as_const(local.world()).state<Ledger>();
        return formatText("world %d %s, demo %d, novice %s %s", world.total, formatList(world.lines),
                          std::as_const(local.player()).state<Ledger>().total, formatList(them.state<Ledger>().lines),
                          them.state<Keepsake>().text);
    }

    static std::string formatList(const std::vector<std::string>& lines) {
        std::string text = "[";
        for (const std::string& line : lines) text += line + ";";
        return text + "]";
    }
};

TEST_F(Transactions, ARefusalPutsBackEveryRecordThatItsRequestChangedAndTakesBackItsPushes) {
    // The clock's hooks change records outside any request; a refusal that follows does not take that back.
    local.player().state<Ledger>().total = 5;
    const std::string before = "world 0 [], demo 5, novice [] plain";
    const struct {
        int refused;
        std::string after;
        size_t told;
    } cases[] = {
        {1, before, 0},
        {0, "world 10 [world;], demo 7, novice [from demo;] carved", 1},
        // What the kept request changed is what the next refusal puts back.
        {1, "world 10 [world;], demo 7, novice [from demo;] carved", 1},
        {0, "world 20 [world;world;], demo 9, novice [from demo;from demo;] carved", 2},
    };
    for (const auto& [refused, after, told] : cases) {
        SCOPED_TRACE(refused ? "refused" : "kept");
        demo.ask(Scatter, {novice.uid(), refused});
        EXPECT_EQ(demo.lastCode(), refused ? ResultCode::Failed : 0);
        EXPECT_EQ(changed(), after);
        EXPECT_EQ(demo.pushes(Told).size(), told);
        EXPECT_EQ(novice.pushes(Told).size(), told);
    }
}

TEST_F(Transactions, OneInsideAnotherIsPutBackAloneAndWhatItKeepsGoesWithTheOneAroundIt) {
    World& world = local.world();
    Player& demoPlayer = local.player();
    Player& novicePlayer = local.player(World::kNoviceAccount);
    const auto total = [](const Player& player) { return player.state<Ledger>().total; };
    for (const bool outerKept : {false, true}) {
        SCOPED_TRACE(outerKept ? "kept" : "refused");
        const int64_t demoBefore = total(demoPlayer), noviceBefore = total(novicePlayer);
        const int code = world.transact([&] {
            demoPlayer.state<Ledger>().total += 1;
            EXPECT_EQ(world.transact([&] {
                demoPlayer.state<Ledger>().total += 10;
                novicePlayer.state<Ledger>().total += 10;
                refuse(ResultCode::Failed);
            }),
                      ResultCode::Failed);
            EXPECT_EQ(total(demoPlayer), demoBefore + 1);
            EXPECT_EQ(total(novicePlayer), noviceBefore);
            EXPECT_EQ(world.transact([&] {
                demoPlayer.state<Ledger>().total += 100;
                novicePlayer.state<Ledger>().total += 100;
            }),
                      0);
            require(outerKept, ResultCode::Failed);
        });
        EXPECT_EQ(code, outerKept ? 0 : ResultCode::Failed);
        EXPECT_EQ(total(demoPlayer), demoBefore + (outerKept ? 101 : 0));
        EXPECT_EQ(total(novicePlayer), noviceBefore + (outerKept ? 100 : 0));
    }
}

}  // namespace
}  // namespace server
