#include "server/Server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <limits>
#include <set>

#include "config/ConfigCom.h"
#include "config/ItemConfig.h"
#include "config/Settings.h"
#include "engine/core/Findings.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "server/Feature.h"
#include "server/features/activity.h"
#include "server/features/bag.h"
#include "server/http/HttpServer.h"
#include "support/EngineTest.h"

using testing::ElementsAre;

namespace server {
namespace {

constexpr Command<CodeReply> Buy{90001};
constexpr Command<NoReply> PurseChanged{90002};
constexpr Command<NoReply> Gift{90003};
constexpr Command<NoReply> MarchFought{90007};
constexpr AttrTriple kCoin{E_ROLE_ATTR_TYPE::OTHER_2, 77};

struct Purse {
    int64_t coins = 0;
    int days = 0;
    std::vector<int> bought;
    /// When the clock is to fight the player's march, which brings coins and a report.
    int64_t marchArrives = 0;
    std::vector<int64_t> reports;
    FIELDS(coins, days, bought, marchArrives, reports)
};

struct Tally {
    int64_t coins = 0;
    FIELDS(coins)
};
constexpr Command<Tally> Count{90008};

void defineShop(Feature& shop) {
    shop.keeps(kCoin, {.holds = [](const Player& p, const AttrTriple&) { return p.state<Purse>().coins; },
                       .change =
                           [](Player& p, const AttrList& changes, E_SOURCE) {
                               p.state<Purse>().coins += changes.at(0).num;
                               p.push(PurseChanged, {});
                           },
                       .lackCode = [](const AttrTriple&) { return ResultCode::LacksSilver; }});
    shop.onSeed(Profile::MidGame, [](Player& p) { p.grant({kCoin.withNum(10)}); });
    shop.onDayChange([](Player& p) { ++p.state<Purse>().days; });
    shop.onSecond([](World& world) {
        for (Player& each : world.playersToChange()) {
            Purse& purse = each.state<Purse>();
            if (purse.marchArrives == 0 || purse.marchArrives > world.now()) continue;
            purse.marchArrives = 0;
            purse.reports.push_back(world.now());
            each.grant({kCoin.withNum(5)});
            each.push(MarchFought, {});
        }
    });
    shop.on(Count, [](Player& p) { return Tally{p.state<Purse>().coins}; });
    shop.on(Buy, [](Player& p, const std::vector<int>& prices, std::optional<int64_t> friendUid) {
        if (friendUid) p.world.player(*friendUid).pushAfterReply(Gift, {});
        for (const int price : prices) {
            p.state<Purse>().bought.push_back(price);
            p.charge({kCoin.withNum(price)});
        }
    });
}

struct ServerTest : EngineTest {
    /// Speaks raw frames, and keeps only the test's own and the connection's.
    struct Client : Owner {
        explicit Client(Server& local) : server(local) {
            socket.onData = {this, [this](std::string_view bytes) {
                                 splitter.append(bytes);
                                 if (arriving) arriving();
                             }};
            socket.connect("127.0.0.1", server.port());
            server.settle();
        }
        /// Gives "command:first value" for each frame that arrives.
        std::vector<std::string> ask(int command, const std::string& body) {
            socket.send(Frame{command, 1, body}.toBytes());
            return hear();
        }
        std::vector<std::string> hear() {
            server.settle();
            std::vector<std::string> heard;
            while (const auto frame = splitter.next()) {
                if (frame->seq == 0 && frame->cmd < Buy && frame->cmd != cmd::AccountLogout) continue;
                heard.push_back(formatText("%d:%s", frame->cmd,
                                           frame->body.empty() ? Value() : BodyReader(frame->body).read<Value>()));
            }
            return heard;
        }
        std::vector<std::string> logIn(const std::string& account,
                                       const std::string& phrase = settings().loginPassPhrase) {
            return ask(cmd::AccountLogin,
                       encryptLoginBody(packRecord(c2s_account_login{.account = account}), phrase, random));
        }
        std::vector<std::string> buy(const std::vector<int>& prices, std::optional<int64_t> friendUid = {}) {
            return ask(Buy, packPayload({counted(prices), friendUid}));
        }

        Server& server;
        TcpSocket socket;
        FrameSplitter splitter;
        Random random;
        /// Called as soon as bytes come, before they are read.
        std::function<void()> arriving;
    };

    const ServerOptions options{.savePath = files().getWritablePath() + "world.json", .extra = defineShop};
    std::optional<Server> local{options};
};

TEST_F(ServerTest, ARefusedRequestLeavesNoTrace) {
    Client demo(*local), novice(*local);
    EXPECT_THAT(demo.buy({1}), ElementsAre("90001:1"));
    EXPECT_THAT(demo.logIn("demo"), ElementsAre("10001:0"));
    novice.logIn("novice");
    const int64_t friendUid = local->player("novice").uid();

    EXPECT_THAT(demo.buy({4, 7}, friendUid), ElementsAre("90001:102"));
    EXPECT_THAT(demo.buy({-5}), ElementsAre("90001:1"));
    EXPECT_THAT(demo.ask(Buy, "\5"), ElementsAre("90001:1"));
    {
        // The tour's report must not list this made-up command.
        const ExpectedFindings unknown("request without a server handler", {"99999"});
        EXPECT_THAT(demo.ask(99999, ""), ElementsAre("11061:6"));
        EXPECT_TRUE(unknown.allNoted());
    }
    EXPECT_THAT(novice.hear(), ElementsAre());

    EXPECT_THAT(demo.buy({4}, friendUid), ElementsAre("90002:", "90001:0"));
    EXPECT_THAT(novice.hear(), ElementsAre("90003:"));
    EXPECT_EQ(local->player().holds(kCoin), 6);
    EXPECT_THAT(local->player().state<Purse>().bought, ElementsAre(4));
}

TEST_F(ServerTest, LoginsAreCheckedAndASecondOneEndsTheFirst) {
    EXPECT_THAT(Client(*local).logIn("demo", "wrong phrase"), ElementsAre("10001:10001004"));
    Client first(*local), second(*local);
    first.logIn("demo");
    second.logIn("demo");
    EXPECT_THAT(first.hear(), ElementsAre("10007:10007002"));
    EXPECT_FALSE(first.socket.isConnected());
    local->ban(local->player(), kStartTime + 60, 3);
    EXPECT_THAT(Client(*local).logIn("demo"), ElementsAre("10001:10001001"));
    EXPECT_THROW(Server({.port = local->port()}), Error);
}

/// Whether a socket of another program could take the loopback port now.
bool canBind(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(uint16_t(port)), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return bound;
}

TEST_F(ServerTest, AServerThatIsDownKeepsItsPortAndComesUpOnIt) {
    const int port = local->port();
    local->setListening(false);
    EXPECT_FALSE(canBind(port)) << "nobody else takes the port meanwhile";
    local->setListening(true);
    Client connected(*local);
    local->setListening(false);
    local->setListening(false);
    local->setListening(true);
    EXPECT_EQ(local->port(), port);
    EXPECT_THAT(Client(*local).logIn("demo"), ElementsAre("10001:0"));
    EXPECT_THAT(connected.logIn("novice"), ElementsAre("10001:0")) << "a connection from before goes on";
}

TEST_F(ServerTest, ChargingTowardsAWantTakesWhatIsHeldAndNeverMore) {
    server::Player& demo = local->player();
    EXPECT_EQ(demo.chargeUpTo(kCoin, 3), 3);
    EXPECT_EQ(demo.chargeUpTo(kCoin, 0), 0);
    EXPECT_EQ(demo.chargeUpTo(kCoin, -4), 0);
    EXPECT_EQ(demo.holds(kCoin), 7);
    EXPECT_EQ(demo.chargeUpTo(kCoin, 50), 7);
    EXPECT_EQ(demo.holds(kCoin), 0);
    EXPECT_EQ(demo.chargeUpTo(kCoin, 1), 0);
}

TEST_F(ServerTest, AGrantThatWouldCarryAHeldAmountPastItsTypeIsRefusedAndLeavesItWhole) {
    server::Player& demo = local->player();
    const AttrTriple held[] = {
        {E_BUILDING_SOURCE::SPRING, 0}, {E_CURRENCY_ATTR::SILVER, 0}, AttrTriple::item(ItemConfig.begin()->tid)};
    for (const AttrTriple& thing : held) {
        SCOPED_TRACE(testing::Message() << toInt(thing.type) << "/" << thing.subtype);
        demo.grant({thing.withNum(INT64_MAX - demo.holds(thing))});
        ASSERT_EQ(demo.holds(thing), INT64_MAX);
        EXPECT_THROW(demo.grant({thing.withNum(1)}), Refusal);
        EXPECT_THROW(demo.grant({thing.withNum(INT64_MAX)}), Refusal);
        EXPECT_EQ(demo.holds(thing), INT64_MAX);
        demo.charge({thing.withNum(INT64_MAX)});
        EXPECT_EQ(demo.holds(thing), 0);
    }
}

TEST_F(ServerTest, StacksOfAnItemThatTogetherPassItsTypeAreHeldAsItsEndAndSpentOneAfterTheOther) {
    server::Player& demo = local->player();
    const AttrTriple item = AttrTriple::item(ItemConfig.begin()->tid);
    demo.charge({item.withNum(demo.holds(item))});
    // Stacks that came locked are kept apart, each as full as its type allows.
    for (int stack = 0; stack < 2; ++stack) server::giveLockedItems(demo, item.subtype, INT64_MAX, demo.world.now());
    EXPECT_EQ(demo.holds(item), INT64_MAX);
    demo.charge({item.withNum(INT64_MAX)});
    EXPECT_EQ(demo.holds(item), INT64_MAX);
    demo.charge({item.withNum(INT64_MAX)});
    EXPECT_EQ(demo.holds(item), 0);
}

TEST_F(ServerTest, TheWorldOutlastsARestartAndItsDayTurnsAtMidnight) {
    local->player().charge({kCoin.withNum(3)});
    const int64_t newcomer = local->player("newcomer").uid();
    local->world().setTime(kStartTime + 12 * 3600 - 1);
    local->poll();
    local.emplace(options);
    EXPECT_EQ(local->player().holds(kCoin), 7);
    EXPECT_EQ(local->world().player(newcomer).account().name, "newcomer");
    EXPECT_EQ(local->player().state<Purse>().days, 0);
    step(1);
    local->poll();
    EXPECT_EQ(local->player().state<Purse>().days, 1);
}

TEST_F(ServerTest, AConfirmedChangeOutlastsAKillBeforeTheNextRoundOfSaving) {
    Client demo(*local);
    demo.logIn("demo");
    local->save();
    EXPECT_THAT(demo.buy({4}), ElementsAre("90002:", "90001:0"));
    // A killed server leaves on disk only what it had written; no save on the way out.
    const Value world = Journal::read(options.savePath);
    local.reset();
    local.emplace(ServerOptions{.world = &world, .extra = defineShop});
    EXPECT_EQ(local->player().holds(kCoin), 6);
    EXPECT_THAT(local->player().state<Purse>().bought, ElementsAre(4));
}

TEST_F(ServerTest, ABurstOfRequestsIsSavedOnceBeforeItsRepliesLeave) {
    // What each request finds on disk while the burst is answered.
    std::vector<std::string> onDisk;
    constexpr Command<CodeReply> Peek{90004};
    local.emplace(ServerOptions{.savePath = options.savePath, .extra = [&](Feature& test) {
                                    defineShop(test);
                                    test.on(Peek, [&](Player&) { onDisk.push_back(toJson(Journal::read(options.savePath))); });
                                }});
    Client demo(*local);
    demo.logIn("demo");
    const auto frame = [](int command, const std::string& body) { return Frame{command, 1, body}.toBytes(); };
    const std::string buy = frame(Buy, packPayload({counted(std::vector{1})})), peek = frame(Peek, "");
    demo.socket.send(buy + peek + buy + peek + frame(cmd::AccountLogout, "") + buy + peek);

    EXPECT_THAT(demo.hear(), ElementsAre("90002:", "90001:0", "90004:0", "90002:", "90001:0", "90004:0", "10007:0"));
    ASSERT_EQ(onDisk.size(), 2u);
    EXPECT_EQ(onDisk[0], onDisk[1]);
    // The replies confirmed two purchases, and nothing after the logout was answered.
    const Value world = Journal::read(options.savePath);
    local.emplace(ServerOptions{.world = &world, .extra = defineShop});
    EXPECT_THAT(local->player().state<Purse>().bought, ElementsAre(1, 1));
}

/// A world that cannot be written confirms nothing: a server that cannot write it at the start does not start, and one
/// that loses its folder later sends no reply and no push, not even of what the clock does, and tells each client that
/// it is down for maintenance, until its round of saving writes it again. What the clock pushes then leaves on its
/// second, with its change already on disk.
TEST_F(ServerTest, WhatCannotBeSavedIsNeverConfirmed) {
    const std::string blocker = files().getWritablePath() + "blocker";
    ASSERT_TRUE(writeFileAtomically(blocker, "a file where the folder should be"));
    try {
        Server({.savePath = blocker + "/world.json", .extra = defineShop});
        ADD_FAILURE() << "it started";
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(blocker + "/world.json"));
    }

    const std::string folder = files().getWritablePath() + "saves";
    const std::string path = folder + "/world.json";
    const auto purseOnDisk = [&](const std::string& account) {
        const Value world = Journal::read(path);
        for (const Value& player : world["players"].items()) {
            if (player["Account"]["name"].text() == account) return player["Purse"];
        }
        return Value();
    };
    local.emplace(ServerOptions{.savePath = path, .extra = defineShop});
    Client demo(*local), novice(*local), marcher(*local);
    demo.logIn("demo");
    novice.logIn("novice");
    marcher.logIn("rival2");
    EXPECT_THAT(demo.buy({4}), ElementsAre("90002:", "90001:0"));
    const Value confirmed = Journal::read(path);

    std::filesystem::remove_all(folder);
    ASSERT_TRUE(writeFileAtomically(folder, "no longer a folder"));
    log.clear();
    EXPECT_THAT(demo.buy({1}, local->player("novice").uid()), ElementsAre("10007:10007001"));
    EXPECT_FALSE(demo.socket.isConnected());
    EXPECT_THAT(novice.hear(), ElementsAre("10007:10007001")) << "nor does a push of that request leave";
    EXPECT_TRUE(logged(path));
    // Nor does the clock's: the march that it fights is not shown while its drops and its report could be lost.
    local->player("rival2").state<Purse>().marchArrives = local->world().now() + 1;
    step(1);
    EXPECT_THAT(marcher.hear(), ElementsAre("10007:10007001"));
    EXPECT_EQ(local->player("rival2").state<Purse>().reports.size(), 1u) << "the world moves on all the same";
    // Until the round of saving is due, every request finds the world unsaved, a login too; and that is said once.
    EXPECT_THAT(Client(*local).logIn("rival1"), ElementsAre("10007:10007001"));
    EXPECT_EQ(std::ranges::count_if(log, [&](const std::string& line) { return line.find(folder) != line.npos; }), 1);

    Server restarted({.world = &confirmed, .extra = defineShop});
    EXPECT_EQ(restarted.player().holds(kCoin), 6) << "the purchase that no reply confirmed";

    std::filesystem::remove(folder);
    wait(3.1);
    Client back(*local);
    EXPECT_THAT(back.logIn("demo"), ElementsAre("10001:0"));
    EXPECT_THAT(back.buy({1}), ElementsAre("90002:", "90001:0"));
    EXPECT_TRUE(files().isRealFile(path));
    // The clock's push finds its change on disk as it arrives, though the round of saving is not due.
    std::vector<Value> reportsOnArrival;
    back.arriving = [&] { reportsOnArrival.push_back(purseOnDisk("demo")["reports"]); };
    local->player().state<Purse>().marchArrives = local->world().now() + 1;
    step(1);
    EXPECT_THAT(back.hear(), ElementsAre("90002:", "90007:"));
    ASSERT_FALSE(reportsOnArrival.empty());
    for (const Value& reports : reportsOnArrival) EXPECT_EQ(reports.size(), 1u);
    // And the march fought while nothing could be saved is read from the disk by a new login: its drops and report.
    Client again(*local);
    again.logIn("rival2");
    EXPECT_THAT(again.ask(Count, ""), ElementsAre("90008:5"));
    EXPECT_EQ(purseOnDisk("rival2")["coins"].asInt(), 5);
    EXPECT_EQ(purseOnDisk("rival2")["reports"].size(), 1u);
}

/// The web API confirms no more than the game's replies do: while the world cannot be written, a route's answer
/// becomes 503 and what the route did is taken back, so that the same call, once the world is saved again, is taken
/// as new and confirmed from the disk.
TEST_F(ServerTest, TheWebApiConfirmsNothingItCouldNotSave) {
    constexpr const char* kKey = "Q4wE8rT2yU6iO0pA3sD7fG1hJ5kL9zX2";
    const std::string folder = files().getWritablePath() + "web-saves";
    Server web({.savePath = folder + "/world.json", .httpPort = 0, .operatorKey = kKey});
    OperatorQuery word;
    word.add("player_id", web.player().uid()).add("time", web.world().now());
    word.add("flag", word.signature(SignedKeys::PhoneBound, kKey));
    const auto call = [&](const std::string& path) {
        std::optional<HttpResponse> answer;
        httpClient().send({.url = web.http().url() + path},
                          {this, [&](const HttpResponse& response) { answer = response; }});
        for (int polls = 0; !answer && polls < 1000; ++polls) {
            web.settle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answer ? answer->status : 0;
    };
    const auto bound = [](const Value& world) { return world["players"][0]["PhoneBinding"]["bound"].asBool(); };

    std::filesystem::remove_all(folder);
    ASSERT_TRUE(writeFileAtomically(folder, "no longer a folder"));
    EXPECT_EQ(call("/api/bind_phone.php" + word.toString()), 503);
    EXPECT_FALSE(std::as_const(web.player()).state<PhoneBinding>().bound) << "what the route did is taken back";
    EXPECT_EQ(call("/api/serverlist.php"), 503) << "until the round of saving is due, nothing is answered";

    std::filesystem::remove(folder);
    wait(3.1);
    EXPECT_EQ(call("/api/bind_phone.php" + word.toString()), 200) << "the word was not heard";
    EXPECT_TRUE(bound(Journal::read(folder + "/world.json")));
    EXPECT_EQ(call("/api/bind_phone.php" + word.toString()), 403) << "now it was";
}

/// Started where the game's files are not, the server does not start, whether its world is new or saved, and says why,
/// rather than failing at every second and at a new player's login.
TEST_F(ServerTest, WithoutTheGamesFilesItDoesNotStart) {
    Server::loadTables();
    local.reset();
    files().setSearchPaths({files().getWritablePath() + "no-game-files/"});
    ConfigCom::dropAll();
    try {
        Server::loadTables();
        ADD_FAILURE() << "it started";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), testing::MatchesRegex("the game's files are not found beside it \\(config/.*"
                                                        "\\.jsonl: the file is missing\\)"));
    }
}

TEST_F(ServerTest, NoBodyMakesAnyHandlerFail) {
    // Thousands of requests: a world that is not saved spares writing the whole world after each.
    local.emplace(ServerOptions{.extra = defineShop});
    Client demo(*local);
    demo.logIn("demo");
    Random random(7);
    for (const int command : local->rules().commands()) {
        for (int round = 0; round < 20; ++round) {
            std::string body =
                packPayload({random.between(-1, 3), random.between(0, 200), random.between(0, 1LL << 33), "名"});
            if (round % 2) body[random.between(0, body.size() - 1)] = char(random.next());
            demo.socket.send(Frame{command, 1, body}.toBytes());
        }
        EXPECT_GE(demo.hear().size(), 20u) << command;
    }
    demo.socket.send(std::string(2, '\xFF'));
    demo.hear();
    EXPECT_FALSE(local->player().isOnline());
}

struct Edged {
    int day = 7;
    int64_t exp = 7;
    double endTime = 7;
    FIELDS(day, exp, endTime)
};
struct EdgedReply {
    int code = 0;
    std::string name = "名";
    bool flag = true;
    std::vector<Edged> list = {{}, {}};
    std::map<int, int> byId = {{3, 7}};
    std::optional<Edged> one = Edged{};
    Value dynamic = Value::map({{"n", 7}, {"in", Value::list({7.5, "7", true})}});
    FIELDS(code, name, flag, list, byId, one, dynamic)
};
constexpr Command<EdgedReply> Edgy{90005};

TEST_F(ServerTest, AReplyWithItsNumbersAtTheirEdgesKeepsItsShapeAndItsCode) {
    local.emplace(ServerOptions{.extra = [](Feature& test) { test.on(Edgy, [](Player&) { return EdgedReply{}; }); }});
    Client demo(*local);
    demo.logIn("demo");
    std::set<double> seen;
    const auto note = [&](auto number, auto unchanged) {
        using Number = decltype(number);
        const Number largest = std::numeric_limits<Number>::max(), smallest = std::numeric_limits<Number>::lowest();
        EXPECT_TRUE(number == unchanged || number == 0 || number == -1 || number == largest || number == smallest)
            << number;
        seen.insert(number == unchanged ? 7 : number == largest ? 1e300 : number == smallest ? -1e300 : double(number));
    };
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        const bool push = seed % 2;
        if (push) {
            local->mishaps.edgePushes(seed);
            local->player().push(Edgy, {});
            local->poll();
        } else {
            local->mishaps.edge(Edgy, seed);
            demo.socket.send(Frame{Edgy, 1, ""}.toBytes());
        }
        local->settle();
        const std::optional<Frame> frame = demo.splitter.next();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->seq, push ? 0 : 1);
        const auto reply = BodyReader(frame->body).read<EdgedReply>();
        EXPECT_EQ(reply.code, 0);
        EXPECT_EQ(reply.name, "名");
        EXPECT_TRUE(reply.flag);
        ASSERT_EQ(reply.list.size(), 2u);
        ASSERT_EQ(reply.byId.size(), 1u);
        EXPECT_EQ(reply.byId.begin()->first, 3);
        note(reply.byId.begin()->second, 7);
        ASSERT_TRUE(reply.one);
        for (const Edged& each : {reply.list[0], reply.list[1], *reply.one}) {
            note(each.day, 7);
            note(each.exp, int64_t(7));
            note(each.endTime, 7.0);
        }
        // A dynamic value keeps its kinds, its keys, its texts and its booleans.
        const Value& dynamic = reply.dynamic;
        ASSERT_EQ(dynamic.size(), 2u);
        ASSERT_EQ(dynamic["n"].kind(), Value::Kind::Int);
        note(dynamic["n"].asInt64(), int64_t(7));
        const Value& inner = dynamic["in"];
        ASSERT_EQ(inner.size(), 3u);
        ASSERT_TRUE(inner[0].isNumber());
        note(inner[0].asReal(), 7.5);
        EXPECT_EQ(inner[1], Value("7"));
        EXPECT_EQ(inner[2], Value(true));
    }
    EXPECT_THAT(seen, ElementsAre(-1e300, -1, 0, 7, 1e300));
    // Spent: what follows arrives as it was sent.
    EXPECT_THAT(demo.ask(Edgy, ""), ElementsAre("90005:0"));
}

}  // namespace
}  // namespace server
