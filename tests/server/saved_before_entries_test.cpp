// A world's file and its journal as the server wrote them before the world map's objects and the chat's logs were
// saved by their entries (tests/server/saves/killed-with-whole-records): a server seeded the world, ran its clock for
// about a minute while the mid-game account logged in as the client does, said a line in the world's chat and one to a
// friend, and was killed, so that its journal holds every change since its start, the map and the chat whole in each
// line that changed them. The journal's lines, in order:
//   1. the first second and the login's first round: every player's records, the map whole with rival1's march out
//      at a monster;
//   2-5. the rest of the login: the player's records, the chat whole;
//   6. "旧服的一句话" in the world's chat, the chat whole (its last id 39);
//   7. the march's arrival: the map whole without line 664 and with line 672 home, the monster at 52044 fallen until
//      1798825850, the battle's replay and reports, and rival1's report in the mailbox (mail 671);
//   8. "道友旧日安好" to rival3, who answers: the chat whole, and both players' bookmarks.
#include <filesystem>
#include <span>

#include "engine/core/DeviceClock.h"
#include "engine/core/Json.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "protocol/chat.h"
#include "protocol/slg.h"
#include "server/Journal.h"
#include "server/Server.h"
#include "server/features/world.h"
#include "support/Bot.h"
#include "support/EngineTest.h"

namespace server {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFixture = "tests/server/saves/killed-with-whole-records/";
/// A moment after the kill.
constexpr int64_t kRestartedAt = 1798825680;
/// Rival1's march, which arrived, and its way home, with the moment it ends.
constexpr int64_t kArrivedMarch = 664;
constexpr int64_t kMarchHome = 672;
constexpr double kHomeAt = 1798825730;
/// The monster that the march beat, in its big grid, and when it stands again.
constexpr int kFallenMonster = 52044;
constexpr int kFallenGrid = 51041;
constexpr double kMonsterBackAt = 1798825850;

struct SavedBeforeEntries : EngineTest {
    const std::string folder = files().getWritablePath() + "before-entries/";
    const std::string path = folder + "world.json";

    SavedBeforeEntries() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const char* name : {"world.json", "world.json.journal"})
            fs::copy_file(files().getInstallPath() + kFixture + name, folder + name);
        service<DeviceClock>().simulate(kRestartedAt, 8 * 3600);
    }

    /// The file's records with every whole record of each journal line set over them in order, as the server that
    /// wrote them read them back.
    Value wholeRecordsOfTheLines() const {
        Value saved = parseJson(readWholeFile(path).value_or("{}"));
        Value world = saved["world"];
        std::vector<Value> players(saved["players"].items().begin(), saved["players"].items().end());
        const std::string journal = readWholeFile(Journal::pathOf(path)).value_or("");
        size_t lines = 0;
        for (size_t at = journal.find('\n') + 1, end; (end = journal.find('\n', at)) != journal.npos; at = end + 1) {
            const Value line = parseJson(journal.substr(at, end - at));
            for (const auto& [name, record] : line["world"].entries()) world.set(name, record);
            for (const auto& [place, records] : line["players"].entries()) {
                const size_t index = size_t(std::stoul(place.text()));
                if (index >= players.size()) players.resize(index + 1);
                for (const auto& [name, record] : records.entries()) players[index].set(name, record);
            }
            ++lines;
        }
        EXPECT_EQ(lines, 8u) << "the fixture's journal";
        Value list = Value::list();
        for (Value& player : players) list.push(std::move(player));
        return Value::map({{"world", world}, {"players", list}});
    }
    /// The value without the field at the path, which goes through each item of a list.
    static Value withoutField(Value value, std::span<const std::string> path) {
        if (value.isList()) {
            Value items = Value::list();
            for (const Value& item : value.items()) items.push(withoutField(item, path));
            return items;
        }
        if (value.isMap())
            value.set(path[0], path.size() == 1 ? Value() : withoutField(value[path[0]], path.subspan(1)));
        return value;
    }
    /// The names of the records that differ, "world WorldObjects" or "players 2 Mailbox", and of those that either
    /// lacks. A record keeps the text that it was read as until a feature opens it, and is spelled by its type once
    /// one has, which turns in fields that the server of before did not write, and leaves out those that no record of
    /// now has: these fields are not compared.
    static std::vector<std::string> differences(const Value& one, const Value& other) {
        // A field of the record, or of each item of a list that it holds.
        static const std::map<std::string, std::vector<std::string>> kFieldsOfOneServer = {
            {"Commenter", {"lastCommentAt"}},
            {"Membership", {"lastRecruit"}},
            {"MysteryProgress", {"run_version"}},
            {"GiftBoxes", {"log", "player_name"}},
        };
        const auto asReadNow = [&](const Value& name, const Value& record) {
            const auto field = kFieldsOfOneServer.find(name.text());
            return field == kFieldsOfOneServer.end() || record.isNil() ? record : withoutField(record, field->second);
        };
        std::vector<std::string> names;
        const auto compare = [&](const Value& left, const Value& right, const std::string& where) {
            for (const auto& [name, record] : left.entries()) {
                if (!(asReadNow(name, right[name]) == asReadNow(name, record))) names.push_back(where + name.text());
            }
            for (const auto& [name, record] : right.entries()) {
                if (left[name].isNil()) names.push_back(where + name.text() + " (only after)");
            }
        };
        compare(one["world"], other["world"], "world ");
        const size_t players = std::max(one["players"].size(), other["players"].size());
        for (size_t i = 0; i < players; ++i)
            compare(one["players"][i], other["players"][i], "players " + std::to_string(i) + " ");
        return names;
    }
    static Value savedBy(Server& server) { return parseJson(toJson(server.world().save())); }
    void passSecondsUntil(Server& server, double moment) {
        while (double(server.world().now()) < moment) {
            step(1);
            server.world().tick();
        }
    }
    static bool showsMonster(const s2c_slg_map_info& map, int pos) {
        return std::ranges::any_of(map.monster_info, [&](const WorldMonsterRecord& each) { return each.pos == pos; });
    }
};

/// The world's file and every line of the journal read, and what the last lines changed stands in the world that a
/// server of now starts from; the world plays on, and what it saves reads back the same.
TEST_F(SavedBeforeEntries, AWorldKilledWithTheMapAndTheChatWholeInItsJournalLoadsAndPlaysOn) {
    const Value expected = wholeRecordsOfTheLines();
    EXPECT_EQ(differences(expected, Journal::read(path)), std::vector<std::string>{});

    Value saved;
    const std::string killed = folder + "killed/";
    {
        Server server({.savePath = path});
        World& world = server.world();
        EXPECT_FALSE(fs::exists(Journal::pathOf(path) + ".damaged"));
        EXPECT_FALSE(logged("damaged"));

        // The march's arrival, the journal's 7th line.
        const WorldObjects& objects = readObjects(world);
        EXPECT_FALSE(objects.lines.contains(kArrivedMarch));
        ASSERT_TRUE(objects.lines.contains(kMarchHome));
        EXPECT_EQ(objects.lines.at(kMarchHome).player_id, server.player("rival1").uid());
        EXPECT_EQ(objects.lines.at(kMarchHome).end_time, kHomeAt);
        EXPECT_FALSE(findInBuckets(objects.monsters, kFallenMonster));
        ASSERT_EQ(objects.fallen->size(), 1u);
        EXPECT_EQ(objects.fallen->front().monster.pos, kFallenMonster);
        const Value report = savedBy(server)["players"][2]["Mailbox"]["mails"]["671"];
        EXPECT_EQ(report["title"].text(), "战报：进攻恶灵获胜") << toJson(report);

        // The chat's last lines, the 6th and the 8th, as the mid-game account reads them.
        Bot demo(server, World::kDemoAccount);
        const Player& rival3 = server.player("rival3");
        const s2c_chat said = demo.ask(cmd::ChatHistory, {0, E_CHAT_CHANNEL::CN_WORLD, 0, 3});
        ASSERT_FALSE(said.content.empty());
        EXPECT_EQ(said.content.front().content, "旧服的一句话");
        EXPECT_EQ(said.content.front().id, 39);
        const s2c_chat whispered = demo.ask(cmd::ChatHistory, {rival3.uid(), E_CHAT_CHANNEL::CN_FRIEND, 0, 3});
        ASSERT_EQ(whispered.content.size(), 3u);
        EXPECT_EQ(whispered.content[0].content, "道友所言极是[016]");
        EXPECT_EQ(whispered.content[0].uid, rival3.uid());
        EXPECT_EQ(whispered.content[1].content, "道友旧日安好");

        // The world plays on: a line said now follows the saved ones, the troop comes home and the monster stands
        // again on the map that the player is shown.
        demo.ask(cmd::Chat, {0, E_CHAT_CHANNEL::CN_WORLD, "新服的一句话", E_MSG_TYPE::PERSONAL,
                             counted(std::vector<ContentParam>{})});
        ASSERT_EQ(demo.lastCode(), 0);
        EXPECT_EQ(demo.ask(cmd::ChatHistory, {0, E_CHAT_CHANNEL::CN_WORLD, 0, 1}).content.at(0).id, 40);
        EXPECT_FALSE(showsMonster(demo.ask(cmd::SlgMapInfo, {counted(std::vector{kFallenGrid})}), kFallenMonster));
        passSecondsUntil(server, kHomeAt + 1);
        EXPECT_FALSE(objects.lines.contains(kMarchHome));
        passSecondsUntil(server, kMonsterBackAt + 1);
        const s2c_slg_map_info grid = demo.ask(cmd::SlgMapInfo, {counted(std::vector{kFallenGrid})});
        ASSERT_EQ(demo.lastCode(), 0);
        EXPECT_TRUE(showsMonster(grid, kFallenMonster));
        EXPECT_FALSE(std::ranges::any_of(*objects.fallen, [](const FallenMonster& each) {
            return each.monster.pos == kFallenMonster;
        })) << toJson(toValue(*objects.fallen));

        // What a kill leaves now reads as the world stands, and a start from it reads the same world.
        ASSERT_TRUE(server.save());
        saved = savedBy(server);
        EXPECT_EQ(differences(saved, Journal::read(path)), std::vector<std::string>{});
        fs::create_directories(killed);
        for (const std::string& file : {path, Journal::pathOf(path)})
            fs::copy_file(file, killed + fs::path(file).filename().string());
    }
    Server again({.savePath = killed + "world.json"});
    EXPECT_EQ(differences(saved, savedBy(again)), std::vector<std::string>{});
}

}  // namespace
}  // namespace server
