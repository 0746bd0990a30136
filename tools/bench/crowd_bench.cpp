#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>

#include "Bench.h"
#include "config/ItemConfig.h"
#include "config/Settings.h"
#include "config/WorldMapConfig.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Json.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "protocol/account.h"
#include "protocol/activity.h"
#include "protocol/chat.h"
#include "protocol/codec.h"
#include "protocol/item.h"
#include "protocol/league.h"
#include "protocol/rank_board.h"
#include "protocol/slg.h"
#include "server/Request.h"
#include "server/Rules.h"
#include "server/Server.h"
#include "server/features/world.h"
#include "support/EngineTest.h"
#include "support/Journey.h"
#include "types/RankType.h"

namespace {

constexpr int kCrowd = 10'000;
constexpr int kFew = 10;
/// Castles stand this many tiles apart, clear of each other's figures.
constexpr int kCastleSpacing = 3;
constexpr int64_t kFirstUid = 100001;
constexpr const char* kModel = "rival3";
/// The seconds that a march on the nearest monster and its way home take at most.
constexpr int kLongestMarch = 600;
/// Of the first guild, which the crowd leaves as the seeded world has it.
constexpr const char* kGuildMember = "rival2";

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
        // Of no one's friends, so that nobody has more accounts adding them than the game lets come.
        records.set("Relations", Value::map());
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
        // map's objects goes into the journal as the entries it changed.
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

/// What the client sends from its login until its main scene is set up and a little after, cut where the server took
/// it in: each round holds what came between two of the client's frames, with the moment of the frame after the
/// login's. The login comes first, its body sealed as the client seals it.
struct Round {
    double at = 0;
    std::vector<Frame> frames;
};
using Rounds = std::vector<Round>;

/// The mid-game account's client logs in to a server of the seeded world, which notes what it hears, frame by frame.
struct LoginHeard : Journey {
    /// After the main scene is set up: what the home city asks for once it shows.
    static constexpr double kAfterwards = 2;

    LoginHeard() : Journey("") {}
    void TestBody() override {}

    void step(double dt) override {
        server.settle();
        noteRound();
        Journey::step(dt);
        clock_ += dt;
    }
    Rounds hear() {
        login();
        wait(kAfterwards);
        server.settle();
        noteRound();
        if (rounds_.empty() || rounds_.front().frames.front().cmd != cmd::AccountLogin)
            fail("the client's first request is not its login");
        return std::move(rounds_);
    }

private:
    void noteRound() {
        const std::deque<Frame>& requests = server.requests();
        if (requests.size() == seen_) return;
        if (rounds_.empty()) start_ = clock_;
        Round& round =
            rounds_.emplace_back(Round{.at = clock_ - start_, .frames = {requests.begin() + seen_, requests.end()}});
        seen_ = requests.size();
        for (Frame& frame : round.frames) {
            if (frame.cmd == cmd::AccountLogin)
                frame.body = encryptLoginBody(frame.body, settings().loginPassPhrase, random_);
        }
    }

    Rounds rounds_;
    size_t seen_ = 0;
    double clock_ = 0, start_ = 0;
    Random random_;
};

/// A device on a socket of its own, which sends frames as they stand and lets what comes back go. While it is
/// connected, no other server in this process is settled: a settle waits on every connection's traffic.
class Wire : public Owner {
public:
    explicit Wire(server::Server& server) : server_(server) {
        socket_.onData = {this, [](std::string_view) {}};
        socket_.connect("127.0.0.1", server.port());
        server_.settle();
    }
    /// Its player logs out as the connection closes.
    ~Wire() {
        socket_.close();
        server_.settle();
    }
    /// Sends them at once, and lets the server do all that follows: the answers, their pushes and the save before
    /// they leave.
    void send(const std::vector<Frame>& frames) {
        for (const Frame& frame : frames) socket_.send(frame.toBytes());
        server_.settle();
    }
    void send(int command, const Payload& payload) { send({Frame{command, ++seq_, packPayload(payload)}}); }
    /// The login alone, as a client sends it, for a player that asks nothing more.
    void logIn(const std::string& account) {
        Random padding;
        send({Frame{cmd::AccountLogin, ++seq_,
                    encryptLoginBody(packPayload(c2s_account_login{.account = account}), settings().loginPassPhrase,
                                     padding)}});
    }

private:
    server::Server& server_;
    TcpSocket socket_;
    int seq_ = 1000;
};

/// Seconds of the clock that go by, as the server's loop lives through them: its hooks, its pushes, its saves. The
/// clock is one for all: a server that lives through none of them does what fell due at its next poll.
void passSeconds(server::Server& server, int seconds) {
    for (int second = 0; second < seconds; ++second) {
        service<DeviceClock>().advance(1);
        server.settle();
    }
}

/// The world's file in `folder`, as a server's data folder lays it out.
std::string worldFileIn(const std::filesystem::path& folder) {
    return (folder / "cloudroad-server" / "world.json").string();
}

/// The crowded world of that many accounts as a server saves it, their castles on the map.
void writeCrowdedWorld(const Value& seeded, int accounts, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const server::Rules rules;
    server::World world(rules, crowdedWorld(seeded, accounts));
    showCastles(world);
    if (!server::Journal(path).rewrite(world.takeWhole())) fail("cannot write %s", path);
}

/// Names the world's file for a child started on it.
constexpr const char* kWorldVariable = "CLOUDROAD_CROWD_WORLD";

constexpr size_t kUnboundedJournal = size_t(1) << 40;

/// A server started on the world's file, with its clock and its save running, as a server runs.
struct Running {
    /// Its journal is not written anew while the rows measure: the whole write, which the start shows, would fall in
    /// one measure or another.
    explicit Running(const std::string& file)
        : path(file), server({.savePath = path, .httpPort = 0, .journalBound = kUnboundedJournal}) {}

    size_t journalBytes() const { return std::filesystem::file_size(server::Journal::pathOf(path)); }
    size_t players() { return server.world().players().size(); }
    /// What is due is done and on disk, so that a measure after it holds its own work alone.
    void catchUp() {
        server.settle();
        if (!server.save()) fail("the world is not saved to %s", path);
    }
    /// What `work` appended to the journal.
    size_t bytesOf(FunctionRef<void()> work) {
        catchUp();
        const size_t before = journalBytes();
        work();
        catchUp();
        return journalBytes() - before;
    }

    const std::string path;
    server::Server server;
};

/// The login as the client sends it, round by round, and the next second of the clock; the player stays online.
void logIn(Wire& wire, server::Server& server, const Rounds& rounds) {
    for (const Round& round : rounds) wire.send(round.frames);
    passSeconds(server, 1);
}

/// The least CPU seconds of this thread that `work` took, of a few tries, each after what was due is on disk.
double leastOf(Running& running, int tries, FunctionRef<void()> work) {
    double least = INFINITY;
    for (int attempt = 0; attempt < tries; ++attempt) {
        running.catchUp();
        const double start = threadSeconds();
        work();
        least = std::min(least, threadSeconds() - start);
    }
    return least;
}

/// The nearest monster to the castle that the player may march on.
int nearestMonster(const server::Player& p) {
    const int home = server::readSide(p).pos;
    int best = 0;
    for (const auto& [grid, records] : server::readObjects(p.world).monsters) {
        for (const auto& [key, record] : records) {
            const WorldMonsterRow* row = WorldMonsterConfig.find(record.npc_id);
            if (!row || row->type != SLG_MON_TYPE::Nomarl || !mayMarchOnMonster(*row, server::readSide(p).killLv))
                continue;
            if (best == 0 || calcGridDistance(key, home) < calcGridDistance(best, home)) best = key;
        }
    }
    if (best == 0) fail("no monster stands for %s", p.account().name);
    return best;
}

/// The first troop's state.
SLG_TEAM_STATE troopState(const server::Player& p) {
    const auto& troops = server::readSide(p).troops;
    return troops.contains(1) ? troops.at(1).info.state : SLG_TEAM_STATE::Idle;
}

/// Two servers of the crowded world and of the seeded one, each started on its saved file with its save and its clock
/// running, as a server runs; a client that logs in sends what the real client sends.
struct CrowdedServers : EngineTest {
    /// What the client sent, heard before: a test's services are its own.
    explicit CrowdedServers(Rounds sent) : login(std::move(sent)) {}

    const Rounds login;

    void TestBody() override {
        const Value seeded = server::World(server::Rules(), {}).save();
        // On the disk, not in the memory that the tests' data folder may be.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / fmt::format("cloudroad-crowd-{}", getpid());
        std::filesystem::remove_all(folder);
        const std::string crowdFile = worldFileIn(folder / "crowd"), fewFile = worldFileIn(folder / "few");
        writeCrowdedWorld(seeded, kCrowd, crowdFile);
        writeCrowdedWorld(seeded, kFew, fewFile);
        const size_t crowdFileBytes = std::filesystem::file_size(crowdFile);
        const size_t fewFileBytes = std::filesystem::file_size(fewFile);

        // Each in a process of its own, on a copy of the file, once its start's whole write is over.
        const auto startedMegabytes = [&](const std::string& file, const char* name) {
            const std::filesystem::path copy = folder / name / "cloudroad-server";
            std::filesystem::remove_all(copy);
            std::filesystem::create_directories(copy);
            std::filesystem::copy_file(file, copy / "world.json");
            setenv(kWorldVariable, (copy / "world.json").c_str(), 1);
            const ChildRun run = runChild("StartedServer");
            unsetenv(kWorldVariable);
            std::filesystem::remove_all(copy);
            if (!run.succeeded) fail("the server of %s did not start:\n%s", file, run.output);
            return residentMegabytes(run);
        };
        const double crowdMegabytes = startedMegabytes(crowdFile, "crowd-start");
        const double fewMegabytes = startedMegabytes(fewFile, "few-start");
        fmt::print("    (resident once started: {:.0f} MB on a file of {:.1f} MB, against {:.0f} MB on {:.2f} MB)\n",
                   crowdMegabytes, crowdFileBytes / 1e6, fewMegabytes, fewFileBytes / 1e6);
        reportFigure("resident memory of a started server, 10,000 accounts less 10, against its file",
                     (crowdMegabytes - fewMegabytes) * (1 << 20) / double(crowdFileBytes), 4, "x");

        // The start, as the world was saved: what it appends once it has settled, with nobody logged in. The world is
        // as a server saved it: one started on a copy of the file settles and stops, which writes it whole. The rows
        // after it go on on these servers, settled.
        constexpr int kSettling = 10;
        const auto savedByAServer = [&](const std::string& file, const char* name) {
            const std::string copy = worldFileIn(folder / name);
            std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
            std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
            Running saving(copy);
            passSeconds(saving.server, kSettling);
            return copy;
        };
        const std::string crowdSaved = savedByAServer(crowdFile, "crowd-saved"),
                          fewSaved = savedByAServer(fewFile, "few-saved");
        const auto startSeconds = [](const std::string& file) {
            const double before = threadSeconds();
            auto running = std::make_unique<Running>(file);
            return std::pair{std::move(running), threadSeconds() - before};
        };
        auto [crowd, crowdStart] = startSeconds(crowdSaved);
        auto [few, fewStart] = startSeconds(fewSaved);
        // Its first poll is the first second after the start, at which every schedule looks at every player.
        const auto settledBytes = [](Running& each) {
            const size_t before = each.journalBytes();
            passSeconds(each.server, kSettling);
            each.catchUp();
            return each.journalBytes() - before;
        };
        const size_t crowdSettled = settledBytes(*crowd), fewSettled = settledBytes(*few);
        fmt::print("    (the start took {:.2f} s and {:.2f} s of CPU; its first {} s appended {} bytes, against {})\n",
                   crowdStart, fewStart, kSettling, crowdSettled, fewSettled);
        reportFigure("bytes appended once a start of 10,000 accounts has settled", double(crowdSettled),
                     std::max(1.5 * double(fewSettled), 4096.0), "B");

        // The client's login with its save and the next second of the clock, in bytes the first after the start, as
        // a player who comes to a server just started; in time the least of several, the player logging out after
        // each, which is not measured.
        const auto loginBytes = [&](Running& each) {
            return each.bytesOf([&] {
                Wire wire(each.server);
                logIn(wire, each.server, login);
            });
        };
        const size_t crowdLogin = loginBytes(*crowd), fewLogin = loginBytes(*few);
        const auto loginSeconds = [&](Running& each) {
            double least = INFINITY;
            for (int attempt = 0; attempt < 2; ++attempt) {
                each.catchUp();
                Wire wire(each.server);
                const double start = threadSeconds();
                logIn(wire, each.server, login);
                least = std::min(least, threadSeconds() - start);
            }
            return least;
        };
        const std::vector<double> logins =
            steadyLeasts({[&] { return loginSeconds(*crowd); }, [&] { return loginSeconds(*few); }});
        size_t requests = 0;
        for (const Round& round : login) requests += round.frames.size();
        fmt::print(
            "    (the client's login, {} requests in {} rounds, with its save and the next second: {:.1f} ms "
            "and {} bytes at 10,000 accounts, {:.1f} ms and {} bytes at 10)\n",
            requests, login.size(), logins[0] * 1000, crowdLogin, logins[1] * 1000, fewLogin);
        reportFigure("a login with its save in a world of 10,000 accounts, against one of 10", logins[0] / logins[1],
                     1.5, "x");
        reportFigure("a login's bytes in a world of 10,000 accounts, against one of 10",
                     double(crowdLogin) / double(fewLogin), 1.5, "x");
        fmt::print("    (a later login appends {} bytes at 10,000 accounts, {} at 10)\n", loginBytes(*crowd),
                   loginBytes(*few));

        // Beside it, and held to no limit: a rank board, which ranks every account, asked for by the player online.
        for (Running* each : {crowd.get(), few.get()}) {
            Wire wire(each->server);
            logIn(wire, each->server, login);
            const auto board = [&] { wire.send(cmd::RankList.id, {int(E_RANK_TYPE::POWER), 1, 50}); };
            const double seconds = leastOf(*each, 3, board);
            const size_t bytes = each->bytesOf(board);
            fmt::print("    {} accounts: the power board {:.2f} ms, {} bytes appended\n", each->players(),
                       seconds * 1000, bytes);
        }

        // A march on the nearest monster, from its start to its arrival, with the saves of each second.
        const auto marchBytes = [&](Running& each) {
            Wire wire(each.server);
            logIn(wire, each.server, login);
            const server::Player& demo = each.server.player();
            const int target = nearestMonster(demo);
            // Seconds go by while the troop's state is, or is not, that one.
            const auto passWhile = [&](SLG_TEAM_STATE state, bool is) {
                for (int second = 0; second < kLongestMarch && (troopState(demo) == state) == is; ++second)
                    passSeconds(each.server, 1);
            };
            const size_t bytes = each.bytesOf([&] {
                wire.send(cmd::SlgWar.id, {target, 1});
                if (troopState(demo) != SLG_TEAM_STATE::Atk) fail("the march on %d does not leave", target);
                passWhile(SLG_TEAM_STATE::Atk, true);
            });
            passWhile(SLG_TEAM_STATE::Idle, false);
            return bytes;
        };
        const size_t crowdMarch = marchBytes(*crowd), fewMarch = marchBytes(*few);
        fmt::print("    (a march that arrives appends {} bytes at 10,000 accounts, {} at 10)\n", crowdMarch, fewMarch);
        reportFigure("a march's bytes in a world of 10,000 accounts, against one of 10",
                     double(crowdMarch) / double(fewMarch), 1.5, "x");

        // A line in the guild's channel, by a member whom the others hear, who logs in for it.
        const auto guildLine = [&](Running& each, FunctionRef<void(FunctionRef<void()>)> measure) {
            Wire member(each.server);
            member.logIn(kGuildMember);
            measure([&] {
                member.send(cmd::Chat.id, {int64_t(0), E_CHAT_CHANNEL::CN_LEAGUE, "路过", E_MSG_TYPE::PERSONAL,
                                           counted(std::vector<ContentParam>{})});
            });
        };
        const auto lineSeconds = [&](Running& each) {
            double seconds = 0;
            guildLine(each, [&](FunctionRef<void()> line) { seconds = leastOf(each, 5, line); });
            return seconds;
        };
        const auto lineBytes = [&](Running& each) {
            size_t bytes = 0;
            guildLine(each, [&](FunctionRef<void()> line) { bytes = each.bytesOf(line); });
            return bytes;
        };
        const std::vector<double> lines =
            steadyLeasts({[&] { return lineSeconds(*crowd); }, [&] { return lineSeconds(*few); }});
        const size_t crowdLine = lineBytes(*crowd), fewLine = lineBytes(*few);
        fmt::print(
            "    (a guild-channel line with its save: {:.2f} ms and {} bytes at 10,000 accounts, {:.2f} ms and {} "
            "bytes at 10)\n",
            lines[0] * 1000, crowdLine, lines[1] * 1000, fewLine);
        reportFigure("a guild-channel line with its save at 10,000 accounts, against 10", lines[0] / lines[1], 1.5,
                     "x");
        reportFigure("a guild-channel line's bytes at 10,000 accounts, against 10", double(crowdLine) / double(fewLine),
                     1.5, "x");
        // Their stop writes the world whole: they end before their folder goes.
        crowd.reset();
        few.reset();
        std::filesystem::remove_all(folder);
        // A request that the servers failed on measures what no player meets.
        if (const std::vector<std::string> errors = takeErrors(); !errors.empty())
            fail("the servers trapped %d errors, the first: %s", errors.size(), errors.front());
    }
};

/// A server started on the file that the variable names, which says what it holds once its start's whole write is
/// over and stops at once, without the whole write of a stop.
BENCH_CHILD(StartedServer) {
    const char* file = std::getenv(kWorldVariable);
    if (!file) return EXIT_FAILURE;
    server::Server::loadTables();
    const server::Server started({.savePath = file});
    printResidentMemory();
    std::_Exit(EXIT_SUCCESS);
}

/// Names the folder where `CrowdFiles` writes.
constexpr const char* kFolderVariable = "CLOUDROAD_CROWD_FOLDER";

/// Writes, into the folder that the variable names, what a run of the real server on a crowded world starts from:
/// the data folders `crowd/` and `few/`, each with the world's file as a server's data folder holds it, of 10,000 and
/// of 10 accounts, saved at this moment; and `login.frames`, what the client sends as it logs in, a line for each
/// round: the seconds after the login at which it came, and its frames' bytes in hexadecimal.
BENCH_CHILD(CrowdFiles) {
    const char* named = std::getenv(kFolderVariable);
    if (!named) return EXIT_FAILURE;
    const std::filesystem::path folder = named;
    std::filesystem::create_directories(folder);
    server::Server::loadTables();
    const Rounds login = LoginHeard().hear();
    std::string lines;
    for (const Round& round : login) {
        std::string bytes;
        for (const Frame& frame : round.frames) bytes += frame.toBytes();
        lines += fmt::format("{:.3f} ", round.at);
        for (const unsigned char byte : bytes) lines += fmt::format("{:02x}", byte);
        lines += '\n';
    }
    if (!files().write((folder / "login.frames").string(), lines)) return EXIT_FAILURE;
    // The tests' clock has gone with their services: the worlds are saved at this moment, as a server would have.
    const Value seeded = server::World(server::Rules(), {}).save();
    for (const auto& [name, accounts] : {std::pair{"crowd", kCrowd}, std::pair{"few", kFew}}) {
        const std::string file = worldFileIn(folder / name);
        writeCrowdedWorld(seeded, accounts, file);
        fmt::print("{} {}\n", file, std::filesystem::file_size(file));
    }
    return EXIT_SUCCESS;
}

}  // namespace

BENCH(CrowdedWorld) {
    CrowdedWorld().TestBody();
}

BENCH(CrowdedSave) {
    CrowdedSave().TestBody();
}

BENCH(CrowdedServers) {
    // The client's test ends, and its services with it, before the servers' begins.
    Rounds login = LoginHeard().hear();
    CrowdedServers(std::move(login)).TestBody();
}
