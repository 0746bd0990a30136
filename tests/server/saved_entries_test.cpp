// The world map's objects and the chat's logs are saved and put back by their entries: a march, its arrival or a chat
// line writes the big grids, lines and conversations that it changed, and a refusal puts back those alone. A world
// written before, with its records whole in the journal, reads as it did.
#include <fmt/core.h>

#include <filesystem>

#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "protocol/chat.h"
#include "server/Feature.h"
#include "server/Journal.h"
#include "server/Server.h"
#include "server/features/home.h"
#include "server/features/social.h"
#include "server/features/world.h"
#include "support/Bot.h"
#include "support/EngineTest.h"

namespace server {
namespace {

namespace fs = std::filesystem;

constexpr Command<CodeReply> Scatter{90301};

/// A request that renames the demo castle on the map, takes a monster off it, sends a line, and says a line in the
/// world's chat, and is then refused when it is asked to be.
void defineScatter(Feature& feature) {
    feature.on(Scatter, [](Player& p, int monster, int refused) {
        WorldObjects& objects = objectsOf(p.world);
        changeInBuckets(objects.castles, readSide(p).pos)->name = "scattered";
        objects.monsters.change(converGridKeyToBigGrid(monster)).erase(monster);
        objects.lines.set(p.world.newId(), {.start_pos = 10, .end_pos = 20});
        objects.fallen.change().push_back({.back = 1});
        announceInChat(p.world, E_CHAT_CHANNEL::CN_WORLD, "scattered");
        require(!refused, ResultCode::Failed);
    });
}

struct SavedEntries : EngineTest {
    const std::string folder = files().getWritablePath() + "entries/";
    const std::string path = folder + "world.json";

    SavedEntries() { fs::remove_all(folder); }

    std::vector<std::string> journalLines() const {
        std::vector<std::string> lines;
        const std::string all = readWholeFile(Journal::pathOf(path)).value_or("");
        for (size_t at = all.find('\n') + 1, end; (end = all.find('\n', at)) != all.npos; at = end + 1)
            lines.push_back(all.substr(at, end - at));
        return lines;
    }
    /// The line that the save of what happened since the last adds to the journal; empty for none.
    std::string savedLine(Server& server) {
        const size_t before = journalLines().size();
        EXPECT_TRUE(server.save());
        const std::vector<std::string> lines = journalLines();
        EXPECT_LE(lines.size(), before + 1);
        return lines.size() > before ? lines.back() : "";
    }
    /// The whole record's text, as the world's file holds it.
    static size_t wholeBytes(Server& server, const char* record) {
        return toJson(server.world().save()["world"][record]).size();
    }
    static Value parsed(const std::string& line) { return line.empty() ? Value() : parseJson(line); }
    /// The fields of the record that the line changes entry by entry.
    static std::set<std::string> fieldsIn(const std::string& line, const char* record) {
        std::set<std::string> fields;
        const Value read = parsed(line);
        for (const Value& entry : read["entries"][record].items()) fields.insert(entry[0].text());
        return fields;
    }
    /// What the line holds of the record's entries.
    static size_t entryBytes(const std::string& line, const char* record) {
        return toJson(parsed(line)["entries"][record]).size();
    }
    /// The seconds pass by the clock's hooks, one by one.
    void passSeconds(Server& server, int seconds) {
        for (int second = 0; second < seconds; ++second) {
            step(1);
            server.world().tick();
        }
    }
    const WorldLineRecord* lineOf(Server& server, int64_t uid) {
        for (const auto& [id, line] : readObjects(server.world()).lines) {
            if (line.player_id == uid) return &line;
        }
        return nullptr;
    }
};

TEST_F(SavedEntries, AMarchItsArrivalAndAChatLineWriteTheEntriesTheyChangedAlone) {
    Server server({.savePath = path});
    savedLine(server);
    const size_t wholeObjects = wholeBytes(server, "WorldObjects");
    const int64_t marcher = server.player("rival1").uid();

    // The marching rival goes out at a monster beside the demo castle on the clock's next second.
    passSeconds(server, 1);
    const WorldLineRecord* march = lineOf(server, marcher);
    ASSERT_TRUE(march);
    const double arrival = march->end_time;
    const int64_t marchId = march->id;
    std::string line = savedLine(server);
    EXPECT_TRUE(parsed(line)["world"]["WorldObjects"].isNil()) << "no line holds the map whole";
    // The fairy lands take the contest's levels at the first second too.
    EXPECT_THAT(fieldsIn(line, "WorldObjects"), testing::IsSupersetOf({"lines", "linesByGrid", "owners"})) << line;
    EXPECT_LT(entryBytes(line, "WorldObjects") * 20, wholeObjects) << line.substr(0, 400);

    passSeconds(server, int(arrival - double(server.world().now())) + 1);
    ASSERT_FALSE(readObjects(server.world()).lines.contains(marchId)) << "it arrived";
    line = savedLine(server);
    EXPECT_NE(line.find(fmt::format(R"(["lines","{}",null])", marchId)), line.npos) << line.substr(0, 400);
    EXPECT_LT(entryBytes(line, "WorldObjects") * 20, wholeObjects) << line.substr(0, 400);

    Bot demo(server, World::kDemoAccount);
    Player& friendOfDemo = server.player("rival3");
    ASSERT_TRUE(areFriends(demo.player(), friendOfDemo));
    savedLine(server);
    const size_t wholeLogs = wholeBytes(server, "ChatLogs");
    const size_t linesBefore = journalLines().size();
    demo.ask(cmd::Chat, {friendOfDemo.uid(), E_CHAT_CHANNEL::CN_FRIEND, "道友安好", E_MSG_TYPE::PERSONAL,
                         counted(std::vector<ContentParam>{})});
    ASSERT_EQ(demo.lastCode(), 0);
    ASSERT_EQ(journalLines().size(), linesBefore + 1) << "the line is saved before the answer leaves";
    line = journalLines().back();
    EXPECT_TRUE(parsed(line)["world"]["ChatLogs"].isNil());
    EXPECT_EQ(fieldsIn(line, "ChatLogs"), std::set<std::string>{"logs"}) << line;
    EXPECT_LT(entryBytes(line, "ChatLogs") * 4, wholeLogs) << "a conversation, not every log: " << line;

    // What is read back is what the world holds.
    const Value read = Journal::read(path);
    const Value held = parseJson(toJson(server.world().save()));
    for (const char* record : {"WorldObjects", "ChatLogs"}) EXPECT_EQ(read["world"][record], held["world"][record]);
}

/// A refusal puts back the entries that its request changed, and the save writes nothing of them; a save taken while
/// the request ran, as a web call's is, wrote what the refusal then put back, and the next save writes it again.
TEST_F(SavedEntries, ARefusalPutsTheEntriesBackAndTheNextSaveHoldsThemAsTheyStand) {
    Server server({.savePath = path, .extra = defineScatter});
    World& world = server.world();
    Bot demo(server, World::kDemoAccount);
    const auto& monsters = readObjects(world).monsters;
    const int monster = monsters.begin()->second.begin()->first;
    const auto saved = [&] {
        const Value held = world.save()["world"];
        return toJson(held["WorldObjects"]) + toJson(held["ChatLogs"]);
    };
    savedLine(server);
    const std::string before = saved();
    const size_t linesBefore = journalLines().size();

    demo.ask(Scatter, {monster, 1});
    EXPECT_EQ(demo.lastCode(), ResultCode::Failed);
    EXPECT_EQ(saved(), before);
    savedLine(server);
    const std::vector<std::string> lines = journalLines();
    for (size_t i = linesBefore; i < lines.size(); ++i) {
        EXPECT_EQ(fieldsIn(lines[i], "WorldObjects"), std::set<std::string>{}) << lines[i];
        EXPECT_EQ(fieldsIn(lines[i], "ChatLogs"), std::set<std::string>{}) << lines[i];
    }

    // Inside a transaction that keeps its own change, the refused one's are put back alone.
    EXPECT_EQ(world.transact([&] {
        objectsOf(world).leaving.set(monster, 5);
        EXPECT_EQ(world.transact([&] {
            objectsOf(world).leaving.set(monster, 7);
            objectsOf(world).lines.set(world.newId(), {});
            require(false, ResultCode::Failed);
        }),
                  ResultCode::Failed);
        EXPECT_EQ(world.transact([&] {
            objectsOf(world).fallen.change().push_back({.back = 2});
            objectsOf(world).leaving.set(monster, 6);
        }),
                  0);
    }),
              0);
    std::string line = savedLine(server);
    EXPECT_EQ(fieldsIn(line, "WorldObjects"), (std::set<std::string>{"fallen", "leaving"})) << line;
    EXPECT_EQ(readObjects(world).leaving.at(monster), 6);

    // Saved inside the request, then put back.
    EXPECT_EQ(world.transact([&] {
        objectsOf(world).leaving.erase(monster);
        EXPECT_NE(world.takeChanges().find(R"(["leaving",)"), std::string::npos);
        require(false, ResultCode::Failed);
    }),
              ResultCode::Failed);
    line = world.takeChanges();
    EXPECT_NE(line.find(fmt::format(R"(["leaving","{}",6.0])", monster)), std::string::npos) << line;

    demo.ask(Scatter, {monster, 0});
    ASSERT_EQ(demo.lastCode(), 0);
    EXPECT_FALSE(findInBuckets(monsters, monster));
    EXPECT_EQ(findInBuckets(readObjects(world).castles, readSide(demo.player()).pos)->name, "scattered");
    line = journalLines().back();
    EXPECT_EQ(fieldsIn(line, "WorldObjects"), (std::set<std::string>{"castles", "fallen", "lines", "monsters"}))
        << line;
    EXPECT_EQ(fieldsIn(line, "ChatLogs"), (std::set<std::string>{"lastId", "logs"})) << line;
    EXPECT_EQ(Journal::read(path)["world"]["WorldObjects"], parseJson(toJson(world.save()))["world"]["WorldObjects"]);
}

/// The clock's seconds look at the marches, the fallen monsters and the fairy lands; while none of them is due, neither
/// the map nor the contest is opened, and after a start, which writes the world whole, a save writes nothing of them.
TEST_F(SavedEntries, SecondsWithNothingDueLeaveTheNextSaveEmpty) {
    {
        // The marching rival goes out, and the fairy lands take the contest's levels.
        Server first({.savePath = path});
        passSeconds(first, 1);
    }
    Server server({.savePath = path});
    for (const auto& [id, line] : readObjects(server.world()).lines)
        ASSERT_GT(line.end_time, double(server.world().now()) + 6) << "no line arrives meanwhile";
    passSeconds(server, 3);
    const std::string first = savedLine(server);
    for (const char* record : {"WorldObjects", "Contest"})
        EXPECT_TRUE(parsed(first)["world"][record].isNil()) << record << " in " << first.substr(0, 300);
    EXPECT_EQ(fieldsIn(first, "WorldObjects"), std::set<std::string>{}) << first.substr(0, 300);
    passSeconds(server, 3);
    EXPECT_EQ(savedLine(server), "");
}

/// A world's file and a journal whose lines hold the map and the chat whole, as worlds were saved before their entries
/// were, read as they were written; lines of entries read over them, and a whole record after its entries sets it
/// anew. A line whose entries are not such is damaged: it and what follows are not read.
TEST_F(SavedEntries, AJournalOfWholeRecordsReadsAndEntriesReadOverIt) {
    { Server first({.savePath = path}); }
    const std::string file = readWholeFile(path).value_or("");
    const Value world = parseJson(file)["world"];
    const std::string header = readWholeFile(Journal::pathOf(path)).value_or("");
    Value objects = world["WorldObjects"];
    Value castles = objects["castles"];
    const Value grid = castles.entries().front().first;
    Value renamedBucket = castles[grid];
    const Value tile = renamedBucket.entries().front().first;
    Value renamed = renamedBucket[tile];
    renamed.set("name", "whole");
    renamedBucket.set(tile, renamed);
    castles.set(grid, renamedBucket);
    objects.set("castles", castles);
    Value logs = world["ChatLogs"];
    logs.set("lastId", 9999);
    const std::string wholeLine = toJson(Value::map(
        {{"world", Value::map({{"WorldObjects", objects}, {"ChatLogs", logs}})}, {"players", Value::map()}}));
    renamed.set("name", "entry");
    renamedBucket.set(tile, renamed);
    const std::string entryLine = toJson(
        Value::map({{"world", Value::map()},
                    {"entries", Value::map({{"WorldObjects", Value::list({Value::list({"castles", grid, renamedBucket}),
                                                                          Value::list({"helpLines", Value::list()})})},
                                            {"ChatLogs", Value::list({Value::list({"lastId", 10000})})}})},
                    {"players", Value::map()}}));
    const std::string damaged = R"({"world":{},"entries":{"WorldObjects":[["castles"]]},"players":{}})";

    const struct {
        const char* what;
        std::string journal;
        const char* name;
        int lastId;
    } cases[] = {
        {"whole", header + wholeLine + "\n", "whole", 9999},
        {"entries over whole", header + wholeLine + "\n" + entryLine + "\n", "entry", 10000},
        {"whole over entries", header + entryLine + "\n" + wholeLine + "\n", "whole", 9999},
        {"damaged entries", header + wholeLine + "\n" + damaged + "\n" + entryLine + "\n", "whole", 9999},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_TRUE(writeFileAtomically(path, file));
        ASSERT_TRUE(writeFileAtomically(Journal::pathOf(path), each.journal));
        const Value read = Journal::read(path);
        EXPECT_EQ(read["world"]["WorldObjects"]["castles"][grid][tile]["name"].text(), each.name);
        EXPECT_EQ(read["world"]["ChatLogs"]["lastId"].asInt(), each.lastId);
        takeErrors();
        // A server starts from it and plays on.
        Server next({.savePath = path});
        EXPECT_EQ(findInBuckets(readObjects(next.world()).castles, int(tile.asInt()))->name, each.name);
        passSeconds(next, 2);
    }
}

/// A castle that lost prosperity gets a point back each minute: those who watch it are told each point on its second,
/// the save writes none of them, what shows the castle reads the home's figure, and the map's record is put anew once
/// the castle is whole.
TEST_F(SavedEntries, ACastlesPointsComingBackAreToldAndNotWrittenUntilItIsWhole) {
    Server server({.savePath = path});
    Player& owner = server.player("rival4");
    const int pos = readSide(owner).pos;
    ASSERT_NE(pos, 0);
    const std::string bucket = fmt::format(R"(["castles","{}",)", converGridKeyToBigGrid(pos));
    const auto stored = [&] { return findInBuckets(readObjects(server.world()).castles, pos)->reduce_prosperity; };
    Bot watcher(server, "rival1");
    watcher.ask(cmd::SlgMapInfo, {counted(std::vector{converGridKeyToBigGrid(pos)})});
    ASSERT_EQ(watcher.lastCode(), 0);
    restoreProsperity(owner);
    passSeconds(server, 1);
    ASSERT_EQ(loseProsperity(owner, 3), 3);
    passSeconds(server, 1);
    EXPECT_EQ(stored(), 3) << "a loss is put on the map";
    EXPECT_NE(savedLine(server).find(bucket), std::string::npos);

    const auto told = [&] {
        std::vector<int64_t> figures;
        for (const s2c_slg_castle_change& change : watcher.pushes(cmd::SlgCastleChange)) {
            for (const WorldCastleRecord& castle : change.castle_info) {
                if (castle.pos == pos) figures.push_back(castle.reduce_prosperity);
            }
        }
        return figures;
    };
    const std::vector<int64_t> before = told();
    for (int second = 0; second < 150; ++second) {
        passSeconds(server, 1);
        const std::string line = savedLine(server);
        EXPECT_EQ(line.find(bucket), std::string::npos) << "second " << second << ": " << line.substr(0, 300);
        EXPECT_EQ(unitAt(server.world(), pos).reduce_prosperity, prosperityOf(owner).lost);
    }
    EXPECT_EQ(prosperityOf(owner).lost, 1);
    EXPECT_EQ(stored(), 3) << "the map keeps the figure that the castle was put with";
    const std::vector<int64_t> after = told();
    const std::vector<int64_t> points(after.begin() + std::ptrdiff_t(before.size()), after.end());
    EXPECT_EQ(points, (std::vector<int64_t>{2, 1}));

    passSeconds(server, 60);
    EXPECT_EQ(prosperityOf(owner).lost, 0);
    EXPECT_EQ(stored(), 0) << "whole again, the castle is put anew";
    const std::string whole = savedLine(server);
    EXPECT_NE(whole.find(bucket), std::string::npos) << whole.substr(0, 600);
    // Read after the save: the watcher's reading lets the server run a round, which saves.
    EXPECT_EQ(told().back(), 0);
}

}  // namespace
}  // namespace server
