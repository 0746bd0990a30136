#include "server/Journal.h"

#include <fmt/core.h>

#include <filesystem>
#include <ranges>

#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/platform/Files.h"
#include "server/Feature.h"
#include "server/Server.h"
#include "support/Bot.h"
#include "support/EngineTest.h"
#include "support/Openings.h"

namespace server {
namespace {

namespace fs = std::filesystem;

struct Counter {
    int count = 0;
    FIELDS(count)
};
constexpr Command<CodeReply> Add{90011};

void defineCounter(Feature& counter) {
    counter.on(Add, [](Player& player) { ++player.state<Counter>().count; });
}

/// A journal's line that sets a counter of the player at that place.
std::string onPlace(const std::string& place) {
    return R"({"players":{")" + place + R"(":{"Counter":{"count":7}}}})";
}

/// Numbers that reach past a request's first checks: ids, counts, places and kinds of the tables' smallest rows.
constexpr int kSmallNumbers[] = {0, 1, 2, 3, 5, 10, 101, 1001, 10001, 100001};

struct SavedJournal : EngineTest {
    const std::string folder = files().getWritablePath() + "journal/";
    const std::string path = folder + "world.json";

    SavedJournal() { fs::remove_all(folder); }

    /// What a server that is killed now leaves for the next one to read.
    Value onDisk() const { return Journal::read(path); }
    /// Where a record of the whole world first reads back otherwise: "players 3 Account", say; empty when none does.
    static std::string firstDifference(const Value& read, const Value& whole) {
        for (const char* part : {"world", "players"}) {
            const auto differs = [&](const Value& left, const Value& right, const std::string& where) -> std::string {
                for (const auto& [name, record] : right.entries()) {
                    if (left[name] == record) continue;
                    for (const auto& [field, value] : record.entries()) {
                        if (!(left[name][field] == value))
                            return where + name.text() + " " + field.toString() + ": " + toJson(left[name][field]).substr(0, 80);
                    }
                    return where + name.text();
                }
                return {};
            };
            if (std::string(part) == "world") {
                if (std::string found = differs(read["world"], whole["world"], "world "); !found.empty()) return found;
                continue;
            }
            if (read["players"].size() != whole["players"].size()) return "the number of players";
            for (size_t i = 0; i < whole["players"].size(); ++i) {
                const std::string found = differs(read["players"][i], whole["players"][i], fmt::format("players {} ", i));
                if (!found.empty()) return found;
            }
        }
        return {};
    }
    static std::vector<std::string> linesOf(const std::string& file) {
        std::vector<std::string> lines;
        std::string all = readWholeFile(file).value_or("");
        for (size_t at = 0, end; (end = all.find('\n', at)) != all.npos; at = end + 1)
            lines.push_back(all.substr(at, end - at));
        return lines;
    }
};

/// A round's write follows what it changed: one line at the journal's end with the records of the one player that it
/// changed, while the world's file stands as the server wrote it at the start.
TEST_F(SavedJournal, ARoundAppendsOneLineWithTheRecordsItChanged) {
    Server server({.savePath = path, .extra = defineCounter});
    Bot demo(server, "demo");
    const std::string whole = readWholeFile(path).value_or("");
    const size_t linesBefore = linesOf(Journal::pathOf(path)).size();
    demo.ask(Add);
    ASSERT_EQ(demo.lastCode(), 0);

    EXPECT_EQ(readWholeFile(path), whole);
    const std::vector<std::string> lines = linesOf(Journal::pathOf(path));
    ASSERT_EQ(lines.size(), linesBefore + 1);
    const Value line = parseJson(lines.back());
    ASSERT_EQ(line["players"].size(), 1u) << lines.back();
    const Value& records = line["players"][std::to_string(demo.uid() - server.world().players().front().uid())];
    EXPECT_EQ(records["Counter"]["count"].asInt(), 1) << lines.back();
    EXPECT_LT(lines.back().size() * 20, whole.size()) << "a line holds what changed, not the world";
    EXPECT_EQ(onDisk()["players"][0]["Counter"]["count"].asInt(), 1);
}

/// What was written before the server stopped is read back over the world's file: a line that was being written as
/// it stopped is not read, nor anything after a damaged line, nor a journal that another file names. A file that
/// names no journal, as worlds were saved before there was one, is read as it is, and the server starts from it and
/// names its journal.
TEST_F(SavedJournal, WhatIsReadBackIsWhatWasWrittenWholeBeforeTheStop) {
    std::optional<Server> server;
    server.emplace(ServerOptions{.savePath = path, .extra = defineCounter});
    {
        Bot demo(*server, "demo");
        for (int i = 0; i < 3; ++i) demo.ask(Add);
    }
    server->settle();
    const std::string journal = readWholeFile(Journal::pathOf(path)).value_or("");
    const std::vector<std::string> lines = linesOf(Journal::pathOf(path));
    const auto countLine = [&](int count) {
        return std::ranges::find_if(lines, [&](const std::string& line) {
                   return parseJson(line)["players"]["0"]["Counter"]["count"].asInt() == count;
               }) - lines.begin();
    };
    const size_t second = journal.find(lines[countLine(2)]), third = journal.find(lines[countLine(3)]);
    ASSERT_NE(third, journal.npos);
    struct Case {
        const char* what;
        std::string journal;
        int count;
    };
    const std::vector<Case> cases = {
        {"as it was written", journal, 3},
        {"its last line torn", journal.substr(0, journal.size() - 4), 2},
        {"its last line without its end", journal.substr(0, journal.size() - 1), 2},
        {"a damaged line", journal.substr(0, second) + "{\"world\":{\"Realm\"\n" + journal.substr(third), 1},
        {"named for another file", "{\"journal\":\"0\"}\n" + journal.substr(journal.find('\n') + 1), 0},
        {"none", "", 0},
    };
    const std::string left = folder + "left.json";
    for (const Case& each : cases) {
        fs::copy_file(path, left, fs::copy_options::overwrite_existing);
        ASSERT_TRUE(writeFileAtomically(Journal::pathOf(left), each.journal));
        EXPECT_EQ(Journal::read(left)["players"][0]["Counter"]["count"].asInt(), each.count) << each.what;
        takeErrors();
    }

    // A world that its server saved whole as one text, with no journal: it loads and plays on.
    const Value world = parseJson(toJson(server->world().save()));
    server.reset();
    fs::remove_all(folder);
    ASSERT_TRUE(writeFileAtomically(path, toJson(world)));
    server.emplace(ServerOptions{.savePath = path, .extra = defineCounter});
    EXPECT_EQ(server->player().state<Counter>().count, 3);
    EXPECT_EQ(firstDifference(onDisk(), world), "");
    EXPECT_TRUE(parseJson(readWholeFile(path).value_or(""))["journal"].isText()) << "it names its journal";
    Bot(*server, "demo").ask(Add);
    EXPECT_EQ(onDisk()["players"][0]["Counter"]["count"].asInt(), 4);
}

/// A damaged line, or one that names a player by anything but its place in the list (which the line may extend by the
/// players it names), is read no further, and the journal is kept beside it whole, so that what follows it outlives
/// the start's writing the world anew; a line that adds a player at the list's end is read.
TEST_F(SavedJournal, ADamagedLineKeepsTheJournalAside) {
    Server server({.savePath = path, .extra = defineCounter});
    {
        Bot demo(server, "demo");
        for (int i = 0; i < 2; ++i) demo.ask(Add);
    }
    server.settle();
    const size_t players = server.world().players().size();
    const std::string file = readWholeFile(path).value_or("");
    const std::string journal = readWholeFile(Journal::pathOf(path)).value_or("");
    const std::string last = linesOf(Journal::pathOf(path)).back();
    ASSERT_EQ(parseJson(last)["players"]["0"]["Counter"]["count"].asInt(), 2);
    const std::string before = journal.substr(0, journal.size() - last.size() - 1);
    const auto onPlayer = [](size_t place) { return onPlace(std::to_string(place)); };
    struct Case {
        std::string line;
        bool damaged;
    };
    const std::vector<Case> cases = {
        {R"({"world":{"Realm")", true},
        {onPlace("-1"), true},
        {onPlace("1.5"), true},
        {onPlace("0x1"), true},
        {onPlace(""), true},
        {onPlace("18446744073709551616"), true},
        {onPlayer(players + 1), true},
        {R"({"world":[1]})", true},
        {R"({"players":{"0":5}})", true},
        {onPlayer(players), false},
    };
    const std::string left = folder + "left.json", aside = Journal::pathOf(left) + ".damaged";
    for (const Case& each : cases) {
        fs::remove(aside);
        log.clear();
        ASSERT_TRUE(writeFileAtomically(left, file));
        const std::string written = before + each.line + "\n" + last + "\n";
        ASSERT_TRUE(writeFileAtomically(Journal::pathOf(left), written));
        const Value read = Journal::read(left);
        EXPECT_EQ(read["players"][0]["Counter"]["count"].asInt(), each.damaged ? 1 : 2) << each.line;
        EXPECT_EQ(read["players"].size(), players + !each.damaged) << each.line;
        EXPECT_EQ(readWholeFile(aside) == std::optional(written), each.damaged) << each.line;
        EXPECT_EQ(logged("is damaged"), each.damaged) << each.line;
    }

    // A start reads what it can, writes the world anew, and leaves the copy as it was.
    ASSERT_TRUE(writeFileAtomically(Journal::pathOf(left), before + cases[1].line + "\n" + last + "\n"));
    Server restarted({.savePath = left, .extra = defineCounter});
    EXPECT_EQ(restarted.player().state<Counter>().count, 1);
    EXPECT_EQ(linesOf(Journal::pathOf(left)).size(), 1u);
    EXPECT_EQ(linesOf(aside).back(), last);
}

/// A record read from the save counts as on disk as it was read, and after a whole write as that write wrote it: the
/// first second after a start, which looks at every player and opens their records for changing, writes only the
/// records that it changes, and a round with nothing new writes nothing.
TEST_F(SavedJournal, AfterAStartOnlyWhatChangesIsWritten) {
    const auto second = [&](Server& server) {
        step(1);
        server.poll();
        ASSERT_TRUE(server.save());
    };
    {
        Server first({.savePath = path, .extra = defineCounter});
        Bot(first, "demo").ask(Add);
        for (int i = 0; i < 3; ++i) second(first);
    }
    const Value file = parseJson(readWholeFile(path).value_or(""));
    Server server({.savePath = path, .extra = defineCounter});
    second(server);
    size_t records = 0;
    for (const std::string& line : linesOf(Journal::pathOf(path)) | std::views::drop(1)) {
        const Value changes = parseJson(line);
        for (const auto& [name, record] : changes["world"].entries()) {
            EXPECT_FALSE(record == file["world"][name]) << "world " << name.text();
            ++records;
        }
        for (const auto& [place, written] : changes["players"].entries()) {
            for (const auto& [name, record] : written.entries()) {
                EXPECT_FALSE(record == file["players"][size_t(place.asInt())][name])
                    << place.text() << " " << name.text();
                ++records;
            }
        }
    }
    EXPECT_LT(records, 10u) << "as many records as the players would show a look that writes what it opens";
    const auto journalBytes = [&] { return fs::file_size(Journal::pathOf(path)); };
    const size_t before = journalBytes();
    second(server);
    second(server);
    EXPECT_EQ(journalBytes(), before);
}

/// A world as a server saved it starts again and settles with nobody logged in: a record that its first second makes
/// anew and only reads (a player's `PrivateWorld`, the world's `InvasionTold`) is on disk as its absence and is not
/// written, and once a server has settled the world and stopped, the next one's journal stays empty.
TEST_F(SavedJournal, AWorldAsAServerSavedItSettlesWritingNothing) {
    const auto settle = [&](Server& server, int seconds) {
        for (int i = 0; i < seconds; ++i) {
            step(1);
            server.poll();
            ASSERT_TRUE(server.save());
        }
    };
    const auto written = [&] {
        std::set<std::string> names;
        for (const std::string& line : linesOf(Journal::pathOf(path)) | std::views::drop(1)) {
            const Value changes = parseJson(line);
            for (const char* part : {"world", "entries"}) {
                for (const auto& [name, record] : changes[part].entries()) names.insert("world " + name.text());
            }
            for (const auto& [place, records] : changes["players"].entries()) {
                for (const auto& [name, record] : records.entries()) names.insert("players " + name.text());
            }
        }
        return names;
    };
    // Stopped at once, before its clock's first second, which then changes the map, the contest and what opens.
    { Server first({.savePath = path}); }
    {
        Server server({.savePath = path});
        settle(server, 10);
        const std::set<std::string> names = written();
        EXPECT_FALSE(names.contains("players PrivateWorld")) << testing::PrintToString(names);
        EXPECT_FALSE(names.contains("world InvasionTold")) << testing::PrintToString(names);
    }
    // Its stop wrote the world whole, and left out what is still on disk as its absence.
    const Value file = parseJson(readWholeFile(path).value_or("null"));
    EXPECT_TRUE(file["world"]["InvasionTold"].isNil());
    size_t withPrivateWorld = 0;
    for (const Value& player : file["players"].items()) withPrivateWorld += !player["PrivateWorld"].isNil();
    EXPECT_LT(withPrivateWorld, file["players"].items().size());
    Server server({.savePath = path});
    settle(server, 10);
    EXPECT_EQ(written(), std::set<std::string>{});
    EXPECT_EQ(linesOf(Journal::pathOf(path)).size(), 1u) << "the journal holds its header alone";
}

/// A busy world, whose requests, clock, logins, bans and new accounts change every kind of record in and outside
/// transactions, is read back from its file and journal at random rounds, after the round's save, as a kill would
/// leave them: it is the world that a save of the whole would have written. The journal is written anew often, so
/// that the kills fall on both sides of that too; a restart from what a kill left plays on.
TEST_F(SavedJournal, AKillAfterAnyRoundOfABusyWorldLosesNothingThatASaveOfTheWholeWouldKeep) {
    std::optional<Server> server;
    server.emplace(ServerOptions{.savePath = path, .journalBound = 64 << 10});
    const std::vector<int> commands = server->rules().commands();
    const std::vector<std::string> accounts = {"demo", "novice", "rival1", "rival2", "rival5"};
    std::map<std::string, std::unique_ptr<Bot>> online;
    Random random(7);
    int newAccounts = 0, kills = 0, rewrites = 0;
    size_t journalBytes = 0;
    const auto logIn = [&](const std::string& account) {
        if (server->player(account).account().bannedUntil > server->world().now()) return;
        online[account] = std::make_unique<Bot>(*server, account);
    };
    for (const std::string& account : {"demo", "novice", "rival1"}) logIn(account);

    for (int round = 0; round < 400; ++round) {
        const double roll = random.real();
        if (roll < 0.7 && !online.empty()) {
            auto bot = online.begin();
            std::advance(bot, random.between(0, int64_t(online.size()) - 1));
            int command = commands[random.between(0, int64_t(commands.size()) - 1)];
            if (command == cmd::AccountLogout.id || command == cmd::AccountLogin.id) command = cmd::HeartBeat.id;
            Payload payload;
            for (int64_t n = random.between(0, 4); n > 0; --n)
                payload.add(kSmallNumbers[random.between(0, std::size(kSmallNumbers) - 1)]);
            if (bot->second->isConnected()) bot->second->ask(Command<NoReply>(command), payload);
        } else if (roll < 0.8) {
            // The clock's hooks, a day's change now and then.
            server->world().setTime(server->world().now() + (random.chance(0.1) ? World::kSecondsPerDay : random.between(1, 900)));
            server->poll();
        } else if (roll < 0.88) {
            const std::string account =
                random.chance(0.3) ? "journal" + std::to_string(++newAccounts) : accounts[random.between(0, 4)];
            online.erase(account);
            logIn(account);
        } else if (roll < 0.92 && !online.empty()) {
            online.erase(online.begin());
        } else if (roll < 0.94) {
            Player& banned = server->player(accounts[random.between(1, 4)]);
            server->ban(banned, server->world().now() + random.between(0, 2) * 600, 3);
        } else {
            Player& raised = server->player(accounts[random.between(0, 4)]);
            server->world().transact([&] { raiseToOpen(raised, {random.chance(0.5) ? 62 : 2001}); });
        }
        server->settle();
        std::erase_if(online, [](const auto& each) { return !each.second->isConnected(); });
        // What random requests do wrong is not what this test holds.
        takeErrors();

        const size_t bytes = fs::file_size(Journal::pathOf(path));
        rewrites += bytes < journalBytes;
        journalBytes = bytes;
        if (!random.chance(0.15)) continue;
        ++kills;
        ASSERT_TRUE(server->save());
        // As a save of the whole would read back.
        const Value whole = parseJson(toJson(server->world().save()));
        ASSERT_EQ(firstDifference(onDisk(), whole), "") << "round " << round;
        if (kills % 10 == 0) {
            // Killed: the next server reads the file and the journal as they are, and saves what it read whole.
            const std::string left = folder + "left.json";
            fs::copy_file(path, left, fs::copy_options::overwrite_existing);
            fs::copy_file(Journal::pathOf(path), Journal::pathOf(left), fs::copy_options::overwrite_existing);
            Server restarted({.savePath = left});
            const Value read = restarted.world().save();
            ASSERT_EQ(read["players"].size(), whole["players"].size());
            for (size_t i = 0; i < whole["players"].size(); ++i)
                EXPECT_TRUE(read["players"][i]["Account"] == whole["players"][i]["Account"]) << i;
            EXPECT_EQ(linesOf(Journal::pathOf(left)).size(), 1u) << "its journal starts empty";
        }
    }
    EXPECT_GE(kills, 40);
    EXPECT_GE(rewrites, 2) << "the journal was written anew in the run";
    EXPECT_GE(newAccounts, 3);
}

}  // namespace
}  // namespace server
