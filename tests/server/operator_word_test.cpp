#include <sys/stat.h>

#include "config/Settings.h"
#include "engine/platform/Files.h"
#include "server/Server.h"
#include "server/features/activity.h"
#include "server/http/HttpServer.h"
#include "support/EngineTest.h"

namespace server {
namespace {

constexpr const char* kKey = "K7mQ2xV9bN4cR8tL1wZ5pH3jD6fG0sYa";

/// What the operator may tell the web API: the marquee's withdrawal, a bound phone, a registered real name.
struct Word {
    const char* path;
    std::span<const std::string_view> keys;
};
const Word kWords[] = {{"/api/marquee.php", SignedKeys::MarqueeClear},
                       {"/api/bind_phone.php", SignedKeys::PhoneBound},
                       {"/api/real_name.php", SignedKeys::RealName}};

struct OperatorWord : EngineTest {
    /// The status that the route answers with, 0 for a success, as the web API's frame has it.
    static int tell(Server& local, const std::string& path, const OperatorQuery& query) {
        const HttpCall call{.method = "GET", .path = path, .target = path + query.toString(), .query = query};
        return local.world().transact([&] { findRoute(path)(local, call); });
    }
    /// Signed with that key, at that time, or without one.
    static OperatorQuery word(const Word& to, int64_t playerId, std::optional<int64_t> time,
                              std::string_view key = kKey) {
        OperatorQuery query;
        query.add("action", "clear").add("player_id", playerId);
        if (time) query.add("time", *time);
        return query.add("flag", query.signature(to.keys, key));
    }

    Server local{{.httpPort = 0, .operatorKey = kKey}};
    const int64_t now = local.world().now();
    const int64_t demo = local.player().uid();
};

TEST_F(OperatorWord, OnlyTheOperatorsKeyAFreshTimeAndANewWordAreTaken) {
    std::vector<OperatorQuery> taken;
    for (const Word& to : kWords) {
        SCOPED_TRACE(to.path);
        OperatorQuery badTime;
        badTime.add("action", "clear").add("player_id", demo).add("time", "12x");
        badTime.add("flag", badTime.signature(to.keys, kKey));
        const OperatorQuery refused[] = {word(to, demo, now, settings().signingKey), word(to, demo, std::nullopt),
                                         badTime, word(to, demo, now - HttpServer::kOperatorWordWindow - 1),
                                         word(to, demo, now + HttpServer::kOperatorWordWindow + 1)};
        for (const OperatorQuery& query : refused) EXPECT_EQ(tell(local, to.path, query), 403) << query.toString();

        // Each route's words at times of their own: two routes that sign the same fields give the same word.
        const int64_t offset = std::ssize(taken);
        taken.push_back(word(to, demo, now - HttpServer::kOperatorWordWindow + offset));
        EXPECT_EQ(tell(local, to.path, taken.back()), 0);
        EXPECT_EQ(tell(local, to.path, taken.back()), 403) << "heard before";
        OperatorQuery padded = taken.back();
        EXPECT_EQ(tell(local, to.path, padded.add("again", 1)), 403) << "heard before, whatever follows it";
        EXPECT_EQ(tell(local, to.path, word(to, demo, now + HttpServer::kOperatorWordWindow - offset)), 0);
    }
    EXPECT_TRUE(local.player().state<PhoneBinding>().bound);
    EXPECT_TRUE(local.player().state<RealNameRegistration>().registered);
    EXPECT_EQ(tell(local, kWords[2].path, taken[1]), 403) << "a bound phone's word registers no real name";

    // Nor is a word taken again after a restart.
    const Value saved = local.world().save();
    Server again({.httpPort = 0, .world = &saved, .operatorKey = kKey});
    EXPECT_EQ(tell(again, kWords[1].path, taken[1]), 403);
    EXPECT_EQ(tell(again, kWords[1].path, word(kWords[1], demo, now)), 0);
}

TEST_F(OperatorWord, AServerWithoutTheOperatorsKeyTakesNoWord) {
    Server keyless({.httpPort = 0});
    for (const Word& to : kWords) {
        for (const std::string_view key :
             {std::string_view(), std::string_view(kKey), std::string_view(settings().signingKey)})
            EXPECT_EQ(tell(keyless, to.path, word(to, demo, now, key)), 403) << to.path;
    }
    EXPECT_FALSE(keyless.player().state<PhoneBinding>().bound);
}

TEST_F(OperatorWord, TheMemoryOfWordsIsBoundedByTheWindowAndACap) {
    const Word& bind = kWords[1];
    const int64_t novice = local.player(World::kNoviceAccount).uid();
    size_t told = 0;
    for (int64_t time = now - HttpServer::kOperatorWordWindow; told < HttpServer::kMostOperatorWords; ++time) {
        for (const int64_t uid : {demo, novice}) {
            if (told++ < HttpServer::kMostOperatorWords) ASSERT_EQ(tell(local, bind.path, word(bind, uid, time)), 0);
        }
    }
    EXPECT_EQ(tell(local, bind.path, word(bind, demo, now + HttpServer::kOperatorWordWindow)), 503);

    // Once the words that were heard have left the window, they are forgotten, and new ones come in.
    local.world().setTime(now + 3 * HttpServer::kOperatorWordWindow);
    EXPECT_EQ(tell(local, bind.path, word(bind, demo, local.world().now())), 0);
    EXPECT_EQ(tell(local, bind.path, word(bind, demo, now)), 403);
}

TEST_F(OperatorWord, TheKeyIsMadeBesideTheSaveForItsOwnerAloneAndKeptAcrossStarts) {
    const std::string folder = files().getWritablePath() + "keyed/";
    const std::string keyFile = folder + HttpServer::kOperatorKeyFile;
    std::string key;
    {
        Server first({.savePath = folder + "world.json", .httpPort = 0});
        key = readWholeFile(keyFile).value_or("");
        ASSERT_EQ(key.size(), kSigningKeyLength + 1);
        EXPECT_EQ(key.back(), '\n');
        key.pop_back();
        EXPECT_TRUE(isSigningKey(key)) << key;
        struct stat status {};
        ASSERT_EQ(stat(keyFile.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0600);
        EXPECT_EQ(tell(first, kWords[0].path, word(kWords[0], demo, now, key)), 0);
    }
    Server second({.savePath = folder + "world.json", .httpPort = 0});
    EXPECT_EQ(readWholeFile(keyFile), key + "\n");
    EXPECT_EQ(tell(second, kWords[0].path, word(kWords[0], demo, now + 1, key)), 0);

    // A key that a short or loose file holds would be easy to guess: the server does not start with it.
    for (const char* held : {"", "short", "K7mQ2xV9bN4cR8tL1wZ5pH3jD6fG0sY-"}) {
        ASSERT_TRUE(writeFileAtomically(keyFile, held));
        EXPECT_THAT([&] { Server({.savePath = folder + "world.json", .httpPort = 0}); },
                    testing::ThrowsMessage<std::exception>(testing::HasSubstr(keyFile)))
            << held;
    }
}

}  // namespace
}  // namespace server
