/*
 * Checks the platform layer against real files, sockets and threads: file lookup, stores, digests,
 * archive unpacking, sounds and HTTP. The tests reach the engine through shared accessors such as
 * files(), audio() and io(), and keep their files below the writable folder held in `home`. Work
 * done in the background reports through a callback, so a test starts it, lets io().settle() run
 * it to its end and only then looks at the result. The HTTP tests add a small server on the
 * loopback address that answers with prepared texts, which is why they settle the network as well.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/core/MainThread.h"
#include "engine/core/Services.h"
#include "engine/platform/Archive.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Io.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SqlStore.h"
#include "engine/platform/TcpSocket.h"
#include "lib/SubPkgHandler.h"
#include "support/EngineTest.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

struct PlatformTest : EngineTest {
    // Paths are built as home + "update" with no separator between, so this counts on the writable
    // path ending in one.
    const std::string home = files().getWritablePath();
};

TEST_F(PlatformTest, TheFirstSearchPathThatHasAFileWins) {
    files().setSearchPaths({home + "update", home + "base"});
    files().write("base/ui/a.xml", "old");
    files().write("base/ui/deep/b.xml", "");
    EXPECT_EQ(files().read("ui/a.xml"), "old");
    files().write("update/ui/a.xml", "new");
    EXPECT_EQ(files().read("ui/a.xml"), "new");
    // a.xml lies in both search paths and is listed once; names are relative to the search path
    // and take in subfolders.
    EXPECT_THAT(files().listFiles("ui", ".xml"), ElementsAre("ui/a.xml", "ui/deep/b.xml"));
    // A folder is not a file, so reading it gives no value.
    EXPECT_FALSE(files().read("ui"));
}

TEST_F(PlatformTest, StoresLastAndDamagedOnesAreSetAside) {
    // 1LL << 40 does not fit in 32 bits, so a store that narrowed the number would be caught.
    keyValueStore().setIntegerForKey("svrId", 1LL << 40);
    // A store object of its own must find the value, so setting it has to reach beyond the shared
    // instance without any call to save.
    EXPECT_EQ(KeyValueStore().getIntegerForKey("svrId"), 1LL << 40);
    // JSON cut off in the middle. The next store built meets it, and must keep these bytes under
    // another name before its own write replaces the file.
    files().write(KeyValueStore::kFileName, "{\"svr");
    KeyValueStore().setBoolForKey("fresh", true);
    EXPECT_EQ(files().read(home + KeyValueStore::kFileName + ".damaged"), "{\"svr");

    const std::string path = home + "test.db";
    // The apostrophe would end a quoted SQL literal; bound to the placeholder, it is stored as it
    // stands.
    EXPECT_TRUE(SqlStore(path, "key").execute("CREATE TABLE t AS SELECT ? AS secret", {"it's hidden"}));
    EXPECT_EQ(SqlStore(path, "key").query("SELECT * FROM t").value().at(0).at(0).text(), "it's hidden");
    // Searches the raw bytes on disk: the text must not be readable there without the key.
    EXPECT_EQ(files().read(path)->find("hidden"), std::string::npos);
    // With another key the database cannot be read, so it is set aside and a new one begun. That
    // is why creating table t succeeds although the first database has one.
    EXPECT_TRUE(SqlStore(path, "other").execute("CREATE TABLE t (a)"));
    EXPECT_TRUE(files().isRealFile(path + ".damaged"));
}

TEST_F(PlatformTest, DigestsAndSignatures) {
    EXPECT_EQ(crypto::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(crypto::sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    const crypto::Sha256 digest = crypto::sha256("abc");
    EXPECT_EQ(crypto::toHex({reinterpret_cast<const char*>(digest.data()), digest.size()}),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::string key = crypto::newEd25519PrivateKey();
    const std::string signature = crypto::signEd25519(key, "update");
    EXPECT_TRUE(crypto::verifyEd25519(crypto::ed25519PublicKey(key), "update", signature));
    EXPECT_FALSE(crypto::verifyEd25519(crypto::ed25519PublicKey(key), "updatE", signature));
    EXPECT_FALSE(crypto::verifyEd25519("", "update", signature));
}

TEST_F(PlatformTest, AnUnsoundArchiveChangesNoFile) {
    files().write("update/a.txt", "old");
    // A link inside the target folder that leads out of it: the entry link/out names no parent
    // folder, yet would land in home.
    std::filesystem::create_directory_symlink(home, home + "update/link");
    std::string corrupt = packArchive({{"a.txt", "new"}, {"b.txt", "payload"}});
    // Flipping the lowest bit turns the p into a q, so the entry no longer agrees with its
    // checksum. This relies on packArchive leaving the text findable in the archive.
    corrupt[corrupt.find("payload")] ^= 1;
    std::vector<std::string> archives{corrupt, "no archive"};
    // Each of the four names leads to the same place, home + "out", which is the one path checked
    // below.
    for (const std::string& name :
         {std::string("../out"), std::string("x/../../out"), home + "out", std::string("link/out")})
        archives.push_back(packArchive({{"a.txt", "new"}, {name, "x"}}));
    for (const std::string& archive : archives) {
        files().write("a.zip", archive);
        EXPECT_FALSE(unpackArchive(home + "a.zip", home + "update"));
        // The sound entry a.txt comes first in these archives, so finding it still old shows that
        // nothing is moved before all entries are checked.
        EXPECT_EQ(files().read(home + "update/a.txt"), "old");
        EXPECT_FALSE(files().isRealFile(home + "out"));
    }

    files().write("a.zip", packArchive({{"a.txt", "new"}, {"res/b.txt", ""}}));
    UnpackResult result;
    unpackArchiveInBackground(home + "a.zip", home + "update",
                              {this, [&](const UnpackResult& done) { result = done; }});
    // The callback writes to the local `result`, so the work must end before it is read or goes
    // out of scope.
    io().settle();
    EXPECT_THAT(result.files, ElementsAre("a.txt", "res/b.txt"));
    EXPECT_EQ(files().read(home + "update/a.txt"), "new");
}

// Looks at direct children only and gives full paths, in no set order. The folder must exist, as
// the iterator throws otherwise.
std::vector<std::string> stagingFolders(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(".unpacking-")) found.push_back(entry.path().string());
    }
    return found;
}

TEST_F(PlatformTest, AnUnpackingCutOffBetweenAnyTwoMovesLeavesNoMarkerBeforeItsFilesAndItsRestIsCleared) {
    /// An entry, and what it vouches for: 0 nothing, 1 the files, 2 the files and the markers of 1 too.
    struct Entry {
        ArchiveEntry entry;
        int vouches;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        // Gives the round in which an entry is moved: lower rounds go first, and entries of one
        // round keep their order in the archive.
        MoveRound roundOf;
        std::vector<std::string> moved;
    };
    // The markers come first in the archive, as nothing stops a packer from putting them there.
    const Case cases[] = {
        {"markers of one kind",
         {{{"mark/one.txt", "1"}, 1},
          {{"a.txt", "a"}, 0},
          {{"mark/two.txt", "2"}, 1},
          {{"deep/er/b.txt", "b"}, 0},
          {{"c.txt", "c"}, 0}},
         [](std::string_view entry) { return entry.starts_with("mark/") ? 1 : 0; },
         {"a.txt", "deep/er/b.txt", "c.txt", "mark/one.txt", "mark/two.txt"}},
        {"an update with its version, a sub-package's mark and models, as the client installs them",
         {{{"src/Version.txt", "2"}, 2},
          {{"res/battle/model/2103/skeleton.atlas", "atlas"}, 1},
          {{"res/subPkgVerFile/3.zip.txt", "3"}, 2},
          {{"res/battle/model/2103/skeleton.png", "png"}, 1},
          {{"res/battle/model/2103/skin.png", "skin"}, 0},
          {{"battle/model/2104/skeleton.skel", "skel"}, 1},
          {{"res/ui/main.xml", "ui"}, 0}},
         &SubPkgHandler::installRound,
         {"res/battle/model/2103/skin.png", "res/ui/main.xml", "res/battle/model/2103/skeleton.atlas",
          "res/battle/model/2103/skeleton.png", "battle/model/2104/skeleton.skel", "src/Version.txt",
          "res/subPkgVerFile/3.zip.txt"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<ArchiveEntry> archive;
        for (const Entry& each : test.entries) archive.push_back(each.entry);
        files().write("a.zip", packArchive(archive));
        // The bound is inclusive: an archive of five entries is cut off after 0 to 4 moves, and
        // with 5 it must complete.
        for (size_t moves = 0; moves <= archive.size(); ++moves) {
            const std::string folder = home + "update" + std::to_string(moves) + "/";
            // Both cases use the same folder names, so files of the first would otherwise count
            // for the second.
            std::filesystem::remove_all(folder);
            service<UnpackCutOff>().afterMoves = moves;
            const UnpackResult result = unpackArchive(home + "a.zip", folder, test.roundOf);
            EXPECT_EQ(bool(result), moves == archive.size()) << moves;
            const auto there = [&](const ArchiveEntry& entry) {
                return files().read(folder + entry.name) == entry.bytes;
            };
            for (const Entry& standing : test.entries) {
                for (const Entry& vouched : test.entries) {
                    if (there(standing.entry) && vouched.vouches < standing.vouches) {
                        EXPECT_TRUE(there(vouched.entry))
                            << moves << ": " << standing.entry.name << " stands without " << vouched.entry.name;
                    }
                }
            }
            EXPECT_EQ(std::ranges::count_if(archive, there), moves) << moves;
            // An unpacking that was cut off leaves its staging folder behind with the entries not
            // yet moved; a complete one removes it.
            EXPECT_EQ(stagingFolders(folder).size(), moves == archive.size() ? 0u : 1u) << moves;

            removeStaleStaging(folder);
            EXPECT_THAT(stagingFolders(folder), testing::IsEmpty()) << moves;
            // Clearing the leftovers must not touch entries that had already reached their place.
            EXPECT_EQ(std::ranges::count_if(archive, there), moves) << moves;
        }
        // The limit stays in force until it is reset, and would otherwise apply to later
        // unpackings too.
        service<UnpackCutOff>().afterMoves.reset();
        std::filesystem::remove_all(home + "update/");
        EXPECT_EQ(unpackArchive(home + "a.zip", home + "update/", test.roundOf).files, test.moved);
    }
}

TEST_F(PlatformTest, AStagingFolderInUseIsNotTakenForAStaleOne) {
    const std::string live = home + "update/.unpacking-live";
    files().write("update/.unpacking-live/a.txt", "a");
    files().write("update/.unpacking-stale/a.txt", "a");
    // flock works on a descriptor, so the folder itself is opened. The lock belongs to this
    // opening, so it also holds against another opening of the folder in the same process.
    const int lock = open(live.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    removeStaleStaging(home + "update/");
    EXPECT_THAT(stagingFolders(home + "update/"), ElementsAre(live));
    // Closing the only descriptor drops the lock, and the same folder now counts as stale.
    close(lock);
    removeStaleStaging(home + "update/");
    EXPECT_THAT(stagingFolders(home + "update/"), testing::IsEmpty());
}

TEST_F(PlatformTest, SoundsComeFromTheSourceAndDamagedOnesAreNamed) {
    // SDL's dummy driver needs no sound hardware. It must be chosen before the device is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio().openDevice());
    // Claims that made.mp3 exists though no such file is written; its samples come from the source
    // set next.
    files().addProvider({this, [](std::string_view path) { return path == "made.mp3"; }});
    audio().setSource({this, [] {
                           return Audio::Making([] { return SoundSamples{22050, std::vector<float>(2000, 0.1f)}; });
                       }});
    const int id = audio().play("made.mp3", true, 0.5).value();
    audio().pauseAll();
    EXPECT_EQ(audio().getState(id), Audio::State::Paused);
    audio().uncache("made.mp3");
    // Dropping a sound from the cache also ends the voice that was using it, even a paused one.
    EXPECT_EQ(audio().getState(id), Audio::State::Over);

    files().write("bad.mp3", "noise");
    EXPECT_FALSE(audio().play(home + "bad.mp3"));
    EXPECT_TRUE(logged("bad.mp3"));
    // Only made.mp3 is counted: a sound that could not be played does not enter the history.
    EXPECT_EQ(audio().getHistory().size(), 1u);
}

TEST_F(PlatformTest, ASoundFromTheSourceIsMadeOnTheWorkerAndItsVoicesStartOnceItIsThere) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio().openDevice());
    files().addProvider({this, [](std::string_view path) { return path == "music.mp3"; }});
    // Filled on the thread that makes the sound and without a lock, so it is read only after
    // settle().
    std::vector<bool> madeOnMainThread;
    audio().setSource({this, [&](std::string_view) {
                           return Audio::Making([&] {
                               madeOnMainThread.push_back(onMainThread());
                               return SoundSamples{22050, std::vector<float>(2000, 0.1f)};
                           });
                       }});
    const int music = audio().play("music.mp3", true).value();
    const int again = audio().play("music.mp3", true).value();
    // Pauses a voice whose samples may not be there yet; the pause must outlast their arrival, as
    // the checks after settle() show.
    audio().pause(again);
    EXPECT_EQ(audio().getState(music), Audio::State::Playing);
    EXPECT_EQ(audio().getState(again), Audio::State::Paused);
    io().settle();
    // One element for two voices: they share a single making, and it ran off the main thread.
    EXPECT_THAT(madeOnMainThread, testing::ElementsAre(false));
    EXPECT_EQ(audio().getState(music), Audio::State::Playing);
    EXPECT_EQ(audio().getState(again), Audio::State::Paused);
    audio().resume(again);
    EXPECT_EQ(audio().getState(again), Audio::State::Playing);
    // Made once, it plays at once.
    audio().play("music.mp3");
    EXPECT_EQ(madeOnMainThread.size(), 1u);
    audio().stopAll();
}

/// Answers each request with the next of the prepared texts.
struct HttpTest : PlatformTest {
    // Sends one request and returns when all is idle. A client that asks again within one call
    // takes the next prepared text, so there must be one for each connection expected.
    HttpResponse fetch(HttpRequest request, std::deque<std::string> prepared) {
        answers = std::move(prepared);
        request.url = formatText("http://127.0.0.1:%d/file", listener.getPort());
        HttpResponse response;
        httpClient().send(request, {this, [&](const HttpResponse& finished) { response = finished; }});
        // Client and server both live on this network, so it has to be driven along with the
        // workers for the exchange to move on.
        io().settle(&network());
        return response;
    }

    void accept(std::unique_ptr<TcpSocket> socket) {
        // `asked` holds the latest connection's request only, so checks on it must come before the
        // next fetch.
        asked.clear();
        peer = std::move(socket);
        peer->onData = {this, [this](std::string_view bytes) {
                            // A request may arrive in pieces: nothing is answered until the blank
                            // line that ends its headers has come.
                            if ((asked += bytes).find("\r\n\r\n") == asked.npos) return;
                            peer->send("HTTP/1.1 " + answers.at(0));
                            answers.pop_front();
                            // Closing marks the end of answers without a Content-Length, and cuts
                            // short those that promised more than they sent.
                            peer->close();
                        }};
    }

    std::deque<std::string> answers;
    std::string asked;
    std::unique_ptr<TcpSocket> peer;
    // Declared last and so destroyed first: its callback uses the members above. Port 0 lets the
    // system choose a free port, which fetch() asks for.
    TcpListener listener{
        network(), 0, {this, [this](std::unique_ptr<TcpSocket> socket) { accept(std::move(socket)); }}};
};

TEST_F(HttpTest, ADownloadResumesAndSurvivesErrorPagesAndIgnoredRanges) {
    const HttpRequest download{.saveTo = home + "d.zip", .resume = true};
    const std::string whole = "200 OK\r\nContent-Length: 6\r\n\r\nABCDEF";
    // Six bytes are promised and three come, so the download fails with status 0 but keeps abc for
    // the next attempt.
    EXPECT_EQ(fetch(download, {"200 OK\r\nContent-Length: 6\r\n\r\nabc"}).status, 0);
    // The error page's text must not be added to the kept part; the next request still asks from
    // byte 3.
    EXPECT_EQ(fetch(download, {"404 Not Found\r\n\r\nsorry"}).statusText, "404 Not Found");
    // The length reported is that of the whole file: 3 bytes kept and 3 received.
    EXPECT_EQ(fetch(download, {"206 Partial\r\nContent-Length: 3\r\n\r\ndef"}).contentLength, 6);
    EXPECT_THAT(asked, HasSubstr("Range: bytes=3-"));
    EXPECT_EQ(files().read(download.saveTo), "abcdef");

    EXPECT_TRUE(fetch(download, {whole}).isSuccess());
    // A 200 answer brings the file from its beginning, so it replaces the old content and is not
    // appended to it.
    EXPECT_EQ(files().read(download.saveTo), "ABCDEF");
    // Two answers for one fetch: after the refused range the client asks again by itself and gets
    // the whole file.
    EXPECT_TRUE(fetch(download, {"416 No\r\n\r\n", whole}).isSuccess());
    // The answer to a HEAD request has no body, so the 77 bytes that never come are not taken for
    // a broken download.
    EXPECT_EQ(fetch({.method = HttpRequest::Method::Head}, {"200 OK\r\nContent-Length: 77\r\n\r\n"}).contentLength, 77);
}

TEST_F(HttpTest, APostCarriesItsForm) {
    const std::string form = multipartBody("B", {{"file", "RIFF", "v.wav", "audio/wav"}});
    EXPECT_EQ(fetch({.method = HttpRequest::Method::Post, .headers = {{"Authorization", "k\r\nX: y"}}, .body = form},
                    {"200 OK\r\n\r\nstored"})
                  .body,
              "stored");
    // The line break inside the header's value is removed, so X: y stays part of the value and
    // does not become a header.
    EXPECT_THAT(asked, HasSubstr("Authorization: kX: y\r\n"));
    EXPECT_THAT(asked, testing::EndsWith("--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"v.wav\"\r\n"
                                         "Content-Type: audio/wav\r\n\r\nRIFF\r\n--B--\r\n"));
    // The last character is three bytes in UTF-8, and each is escaped on its own.
    EXPECT_EQ(urlEncode("a&b=云"), "a%26b%3D%E4%BA%91");
}

}  // namespace
