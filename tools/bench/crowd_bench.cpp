#include <fmt/core.h>

#include <filesystem>

#include "Bench.h"
#include "config/ItemConfig.h"
#include "config/WorldMapConfig.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "protocol/codec.h"
#include "protocol/activity.h"
#include "protocol/item.h"
#include "protocol/league.h"
#include "server/Request.h"
#include "server/Rules.h"
#include "server/Server.h"
#include "server/features/world.h"
#include "support/EngineTest.h"

namespace {

constexpr int kCrowd = 10'000;
constexpr int kFew = 10;
/// Castles stand this many tiles apart, clear of each other's figures.
constexpr int kCastleSpacing = 3;
constexpr int64_t kFirstUid = 100001;
constexpr const char* kModel = "rival3";

/// An item that any role may use and that gives currencies alone, so that a use is the plainest of requests.
int plainItem() {
    for (const ItemRow& row : ItemConfig) {
        if (!row.condition.empty() || row.chip_compose || row.isChooseOne() || row.effect_param.empty()) continue;
        if (std::ranges::all_of(row.effect_param, [](const AttrTriple& gift) {
                return gift.type == E_ROLE_ATTR_TYPE::ASSETS && gift.num > 0;
            }))
            return row.tid;
    }
    fail("no item gives currencies alone");
}

/// The seeded world with accounts added until it holds `accounts`, each a copy of one rival under a name and uid of
/// its own, with a castle of its own on the map: written as a saved world is, as no number of logins could make it.
Value crowdedWorld(const Value& seeded, int accounts) {
    Value players = seeded["players"];
    const Value* model = nullptr;
    for (const Value& each : players.items()) {
        if (each["Account"]["name"].text() == kModel) model = &each;
    }
    if (!model) fail("the seeded world has no %s", kModel);
    const Value copied = *model;
    std::set<int> taken;
    for (const auto& [grid, bucket] : seeded["world"]["WorldObjects"]["castles"].entries()) {
        for (const auto& [key, castle] : bucket.entries()) taken.insert(castle["pos"].asInt());
    }
    // The tiles of the castles, in rows, clear of those that the seeded world holds.
    int next = 0;
    const auto freeTile = [&] {
        for (;; ++next) {
            const int across = SlgMapGridCnt / kCastleSpacing;
            const int x = 2 + next % across * kCastleSpacing, y = 2 + next / across * kCastleSpacing;
            if (y > SlgMapGridCnt) fail("the map holds no more castles");
            const int key = convetGridToKey(x, y);
            if (!SlgWorldMapConfig->getBlock(key) && !taken.contains(key)) return ++next, key;
        }
    };
    while (int(players.size()) < accounts) {
        Value account = copied["Account"];
        const int64_t uid = kFirstUid + int64_t(players.size());
        account.set("uid", uid);
        account.set("name", fmt::format("crowd{}", uid));
        account.set("rivalNumber", 0);
        Value side = copied["WorldSide"];
        const int tile = freeTile();
        side.set("pos", tile);
        // Of no guild, so that the seeded guilds keep their members.
        Value role = copied["Role"];
        role.set("league", 0);
        Value records = copied;
        records.set("Account", account);
        records.set("WorldSide", side);
        records.set("Role", role);
        players.push(records);
    }
    Value world = seeded;
    world.set("players", players);
    return world;
}

/// The castle of each account that the crowd added, as the world map lists it.
void showCastles(server::World& world) {
    server::WorldObjects& objects = server::objectsOf(world);
    for (const server::Player& each : world.players()) {
        const int pos = server::readSide(each).pos;
        if (pos == 0 || findInBuckets(objects.castles, pos)) continue;
        objects.castles.change(converGridKeyToBigGrid(pos))[pos] = {
            .pos = pos, .player_id = each.uid(), .name = each.account().name, .lv = 10, .totle_prosperity = 1000};
    }
}

/// A world loaded from its save, and its mid-game account online, as a server holds them. Its clock stands still.
struct Served {
    Served(server::World& loaded, int item)
        : world(loaded),
          user(world.playerOf(server::World::kDemoAccount)),
          useItem(*world.rules().findHandler(cmd::UseItemByTid.id)),
          listGuilds(*world.rules().findHandler(cmd::LeagueList.id)),
          listActivities(*world.rules().findHandler(cmd::ActivityInfo.id)),
          item(item) {
        showCastles(world);
        world.setOnline(user, true);
        if (world.transact([&] { user.grant({AttrTriple::item(item, 1'000'000'000)}); }))
            fail("the item is not granted");
        world.takePushes();
    }

    /// The request as the server answers it, with its transaction and its pushes: all but the bytes on the socket,
    /// which do not depend on the world.
    void use() { ask(useItem, cmd::UseItemByTid.id, packPayload({item, 1})); }
    /// The guild list, which counts each guild's members.
    void listTheGuilds() { ask(listGuilds, cmd::LeagueList.id, packPayload({50})); }
    void listTheActivities() { ask(listActivities, cmd::ActivityInfo.id, {}); }
    void ask(const server::Rules::Handler& handler, int command, const std::string& body) {
        const int code = world.transact([&] {
            server::Request request(command, body);
            handler.answer(user, request);
        });
        if (code != 0) fail("request %d is refused with %d", command, code);
        world.takePushes();
    }
    /// Its login and logout, which tell every feature.
    void comeAndGo() {
        world.setOnline(user, false);
        world.setOnline(user, true);
        world.takePushes();
    }
    void tick() {
        world.setTime(world.now() + 1);
        world.tick();
        world.takePushes();
    }
    size_t saveBytes() const { return toJson(world.save()).size(); }
    size_t castles() const {
        size_t count = 0;
        for (const auto& [grid, bucket] : server::readObjects(world).castles) count += bucket.size();
        return count;
    }

    server::World& world;
    server::Player& user;
    const server::Rules::Handler& useItem;
    const server::Rules::Handler& listGuilds;
    const server::Rules::Handler& listActivities;
    const int item;
};

struct CrowdedWorld : EngineTest {
    void TestBody() override {
        const server::Rules rules;
        const Value seeded = server::World(rules, {}).save();
        const int item = plainItem();
        // Nothing is saved, as the tests' servers run.
        server::World crowdWorld(rules, crowdedWorld(seeded, kCrowd)), fewWorld(rules, crowdedWorld(seeded, kFew));
        Served crowd(crowdWorld, item), few(fewWorld, item);

        // The two worlds take turns, so that a busy spell of the machine falls on both.
        const auto compare = [&](const char* what, const char* row, FunctionRef<void(Served&)> work) {
            const std::vector<double> least =
                steadyLeasts({[&] { return leastSecondsPerCall([&] { work(crowd); }); },
                              [&] { return leastSecondsPerCall([&] { work(few); }); }});
            fmt::print("    ({} in a world of {} accounts and {} castles in {:.1f} µs, of {} and {} in {:.1f} µs)\n",
                       what, crowd.world.players().size(), crowd.castles(), least[0] * 1e6,
                       few.world.players().size(), few.castles(), least[1] * 1e6);
            reportFigure(row, least[0] / least[1], 1.5, "x");
        };
        compare("an item used", "a request in a world of 10,000 accounts with castles, against one of 10",
                [](Served& each) { each.use(); });
        // Each guild's members are a list of its own, not a walk over every account.
        compare("the guild list", "the guild list in a world of 10,000 accounts, against one of 10",
                [](Served& each) { each.listTheGuilds(); });
        compare("the activities", "the activities in a world of 10,000 accounts, against one of 10",
                [](Served& each) { each.listTheActivities(); });
        // Its hooks look at the players online and at those with something due then. The first second after a start
        // looks at every player, as the schedules know nothing yet.
        for (Served* each : {&crowd, &few}) {
            const double before = threadSeconds();
            each->tick();
            fmt::print("    {} accounts: the first second after the start {:.2f} ms\n", each->world.players().size(),
                       (threadSeconds() - before) * 1000);
        }
        compare("a second of the clock", "a second of the clock in a world of 10,000 accounts, against one of 10",
                [](Served& each) { each.tick(); });

        // What still grows with the accounts, measured and not held to a limit: the login's copy of the map's
        // castles for its undo and the world's save as one text.
        const auto measure = [](FunctionRef<void()> once) { return leastSecondsPerCall(once, 1, 5) * 1000; };
        for (Served* each : {&crowd, &few}) {
            const server::WorldObjects& objects = server::readObjects(each->world);
            fmt::print(
                "    {} accounts: a login and logout {:.2f} ms, of which the copy of the map's objects {:.2f} ms; "
                "a second of the clock {:.2f} ms; the save {:.0f} ms ({} bytes)\n",
                each->world.players().size(), measure([&] { each->comeAndGo(); }),
                measure([&] { server::WorldObjects copy = objects; }), measure([&] { each->tick(); }),
                measure([&] { (void)each->saveBytes(); }), each->saveBytes());
        }
    }
};

/// The same request as a server answers it with its world saved, the round's save included: what the round changed
/// goes to the journal, whatever else the world holds.
struct CrowdedSave : EngineTest {
    void TestBody() override {
        const Value seeded = server::World(server::Rules(), {}).save();
        const int item = plainItem();
        const auto serverOf = [&](int accounts) {
            const Value world = crowdedWorld(seeded, accounts);
            return std::make_unique<server::Server>(server::ServerOptions{
                .savePath = files().getWritablePath() + fmt::format("crowd{}/world.json", accounts), .world = &world});
        };
        const auto crowdServer = serverOf(kCrowd), fewServer = serverOf(kFew);
        Served crowd(crowdServer->world(), item), few(fewServer->world(), item);
        const auto useAndSave = [](Served& served, server::Server& server) {
            served.use();
            if (!server.save()) fail("the world is not saved");
        };
        const std::vector<double> least =
            steadyLeasts({[&] { return leastSecondsPerCall([&] { useAndSave(crowd, *crowdServer); }); },
                          [&] { return leastSecondsPerCall([&] { useAndSave(few, *fewServer); }); }});
        fmt::print("    (an item used and the round saved in a world of {} accounts in {:.1f} µs, of {} in {:.1f} µs)\n",
                   crowd.world.players().size(), least[0] * 1e6, few.world.players().size(), least[1] * 1e6);
        reportFigure("a request and its save in a world of 10,000 accounts, against one of 10", least[0] / least[1], 1.5,
                     "x");

        // Measured beside it: the line that a use appends, and a login and logout with their save, whose change of the
        // map's objects goes whole into the journal.
        for (auto [served, server] : {std::pair{&crowd, crowdServer.get()}, std::pair{&few, fewServer.get()}}) {
            const std::string journal = server::Journal::pathOf(files().getWritablePath() +
                                                                fmt::format("crowd{}/world.json", served->world.players().size()));
            const auto grown = [&](FunctionRef<void()> work) {
                const auto before = std::filesystem::file_size(journal);
                work();
                return std::filesystem::file_size(journal) - before;
            };
            const size_t useBytes = grown([&] { useAndSave(*served, *server); });
            const size_t loginBytes = grown([&] {
                served->comeAndGo();
                server->save();
            });
            const double loginMs = leastSecondsPerCall(
                                       [&] {
                                           served->comeAndGo();
                                           server->save();
                                       },
                                       1, 5) *
                                   1000;
            fmt::print("    {} accounts: a use appends {} bytes; a login and logout with its save {:.2f} ms, {} bytes\n",
                       served->world.players().size(), useBytes, loginMs, loginBytes);
        }
    }
};

}  // namespace

BENCH(CrowdedWorld) {
    CrowdedWorld().TestBody();
}

BENCH(CrowdedSave) {
    CrowdedSave().TestBody();
}
