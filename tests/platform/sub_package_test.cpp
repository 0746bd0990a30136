/*
 * Tests how sub-packages and single battle models are fetched, installed and recorded on a phone.
 * The server lists three sub-packages with their versions, and a marker file unpacked with each
 * tells the next start what is already there. Because a marker vouches for a finished install, the
 * tests look closely at the order in which files are moved and at what an interrupted run leaves
 * behind. Tests prepare the server and the installed files first, then call start, then drive the
 * handler and let time pass.
 */
#include <filesystem>

#include "Startup.h"
#include "config/Settings.h"
#include "data/Installation.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Services.h"
#include "engine/platform/Archive.h"
#include "engine/platform/Files.h"
#include "lib/SubPkgHandler.h"
#include "support/PhoneStart.h"
#include "support/Publishing.h"
#include "types/HttpEvent.h"

using testing::ElementsAre;

class SubPackages : public PhoneStart {
protected:
    static inline const std::string kFolder = "/subpkg/19.01.10.1/release_q7/aos/";
    static constexpr const char* kModel = "battle/model/9001/skeleton";

    SubPackages() {
        usePhone();
        server.http().objects().put(kFolder + "sub_pkg_cfg.txt", R"([{"zname": 1, "file": "1.zip", "ver": "b"},
            {"zname": 2, "file": "2.zip", "ver": "b"}, {"zname": 3, "file": "3.zip", "ver": "b"}])");
        for (const std::string name : {"1.zip", "2.zip", "3.zip"})
            publishArchive(server, kFolder + name, {{"subPkgVerFile/" + name + ".txt", "b"}});
        publishArchive(server, "/game_model/9001.zip", {{"res/battle/model/9001/skeleton.skel", "bones"}});
        eventDispatcher().addListener(HttpEvent::HTTP_FINISH_EVENT,
                                      {this, [this](const Event& event) {
                                           const std::string& url = event.data.as<HttpEventData>().url;
                                           // The last part of the address is enough here, since
                                           // the four archives have different names.
                                           finished.push_back(url.substr(url.rfind('/') + 1));
                                       }});
    }

    // Kept out of the constructor so that a test can change the server, the markers or the
    // platform before the game looks at them.
    void start() {
        startup::prepare();
        wait(0.1);
    }

    /// Ends the game and starts it again on the same phone, as after a kill.
    void startAgain() {
        // Shutting down the services discards the clock and the settings, so both values are saved
        // first. The clock must not jump back between the runs, and the archives on the server
        // still need the key they were published with. The cut-off set by a test is deliberately
        // not carried over, so the second run can finish.
        const DeviceClock clock = service<DeviceClock>();
        const std::string publisher = settings().updatePublicKey;
        startup::shutDown();
        shutDownServices();
        service<DeviceClock>() = clock;
        useLocalServer();
        settings().updatePublicKey = publisher;
        phone->plugIn();
        start();
    }

    void install(const std::string& name, const std::string& text) {
        // The text is the installed version: "b" matches the server's list, and anything else
        // makes the sub-package stale.
        files().write("update/subPkgVerFile/" + name, text);
    }

    static std::vector<std::string> stagingFolders(const std::string& folder) {
        std::vector<std::string> found;
        // Looks only at the top level of the folder, which must exist, because the iterator throws
        // otherwise.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with(".unpacking-")) found.push_back(entry.path().string());
        }
        return found;
    }

    std::vector<std::string> finished;
};

TEST_F(SubPackages, AModelOvertakesTheQueueAndEveryCallerHearsOfIt) {
    start();
    Game.subPkgHandler->getSubPkgFile(true);
    int shown = 0;
    const Task show{this, [&] { shown += files().isRealFile("battle/model/9001/skeleton.skel"); }};
    // The model is asked for while 1.zip is already on its way. It therefore comes second, ahead
    // of 2.zip and 3.zip, and the two requests share one download but each get their callback.
    Game.subPkgHandler->checkSubPkgSpine(kModel, show);
    Game.subPkgHandler->checkSubPkgSpine(kModel, show);
    EXPECT_FALSE(Game.subPkgHandler->checkAllSubPkgFinish());
    wait(3);
    EXPECT_THAT(finished, ElementsAre("1.zip", "9001.zip", "2.zip", "3.zip"));
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(Game.subPkgHandler->checkAllSubPkgFinish());

    // The skeleton is installed by now, so the callback runs within the call, with no wait and no
    // new download.
    Game.subPkgHandler->checkSubPkgSpine(kModel, show);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(downloadsOf(server, "/game_model/9001.zip"), 1);
}

TEST_F(SubPackages, AnInstallCutOffBetweenTwoMovesIsFetchedAgainAtTheNextStart) {
    // Its marker comes first in the archive; each try of this run is cut off after its first move.
    const std::vector<ArchiveEntry> entries{{"subPkgVerFile/1.zip.txt", "b"},
                                            {"subPkgVerFile/1.zip.zip.txt", "b"},
                                            {"res/battle/model/77/skeleton.skel", "bones"},
                                            {"res/ui/one.xml", "one"},
                                            {"src/two.lua", "two"}};
    publishArchive(server, kFolder + "1.zip", entries);
    service<UnpackCutOff>().afterMoves = 1;
    start();
    const std::string update = installation().UPDATE_FULL_PATH;
    Game.subPkgHandler->getSubPkgFile(true);
    wait(1);
    // How often one second allows a retry is not fixed, so the count is stored and later checks
    // are made relative to it.
    const int tries = downloadsOf(server, kFolder + "1.zip");
    ASSERT_GE(tries, 1);
    // The first move is res/ui/one.xml although it stands fourth in the archive: ordinary files go
    // in round 0, the skeleton in round 1 and the markers in round 2. The cut-off therefore leaves
    // a file without a marker, never a marker without its files.
    EXPECT_TRUE(files().isRealFile(update + "res/ui/one.xml"));
    EXPECT_FALSE(files().isRealFile(update + "subPkgVerFile/1.zip.txt"));
    // Each interrupted try leaves a staging folder of its own, and the next start has to clear
    // them all.
    EXPECT_THAT(stagingFolders(update), testing::SizeIs(tries));

    startAgain();
    EXPECT_THAT(stagingFolders(update), testing::IsEmpty());
    Game.subPkgHandler->getSubPkgFile(true);
    Game.subPkgHandler->JustDoRepeatCreateOrDown(1);
    wait(3);
    // Exactly one more download: the missing marker causes it, and the completed install prevents
    // another.
    EXPECT_EQ(downloadsOf(server, kFolder + "1.zip"), tries + 1);
    for (const ArchiveEntry& entry : entries) EXPECT_EQ(files().read(update + entry.name), entry.bytes) << entry.name;
    EXPECT_TRUE(Game.subPkgHandler->checkAllSubPkgFinish());
}

TEST_F(SubPackages, TheMarkersAreAnUpdatesVersionASubPackagesMarksAndAModelsSkeleton) {
    // A model's skeleton vouches for its model, the version and the sub-package marks for the whole archive.
    const std::pair<const char*, int> cases[] = {
        {"Version.txt", 2},
        {"res/Version.txt", 2},
        {"ui/Version.txt", 0},
        {"subPkgVerFile/3.zip.txt", 2},
        {"res/subPkgVerFile/subdir3.txt", 2},
        {"res/battle/model/2103/skeleton.atlas", 1},
        {"battle/model/2103/skeleton.png", 1},
        {"src/battle/model/2103/skeleton.skel", 1},
        {"res/battle/model/2103/skin.png", 0},
        {"res/ui/battle/model/2103/skeleton.png", 0},
        {"res/ui/main.xml", 0},
    };
    for (const auto& [entry, round] : cases) EXPECT_EQ(SubPkgHandler::installRound(entry), round) << entry;
}

TEST_F(SubPackages, OnlyStaleOnesAreFetchedAndAForgedOneOnlyOnce) {
    // 1.zip is up to date and must not be fetched, 3.zip has an older version, and 2.zip has no
    // marker at all.
    install("1.zip.txt", "b");
    install("3.zip.txt", "a");
    // Overwrites the published 2.zip with bytes that were only packed. It is fetched, refused and
    // not installed, and the second round must not ask for it again.
    server.http().objects().put(kFolder + "2.zip", packArchive({{"subPkgVerFile/2.zip.txt", "forged"}}));
    start();
    for (int round = 0; round < 2; ++round) {
        Game.subPkgHandler->getSubPkgFile(true);
        Game.subPkgHandler->JustDoRepeatCreateOrDown(1);
        wait(2);
    }
    EXPECT_THAT(finished, ElementsAre("3.zip"));
    EXPECT_EQ(downloadsOf(server, kFolder + "2.zip"), 1);
    EXPECT_FALSE(files().isRealFile("subPkgVerFile/2.zip.txt"));
}

TEST_F(SubPackages, StepsMakeOneDirectoryEachAndThenFetchUntilItWorks) {
    // Lists the directories to create. The middle one leads out of the update folder and must
    // never be made.
    install("subdir1.txt", R"(["res/one", "../outside", "res/two"])");
    server.http().spoil(kFolder + "sub_pkg_cfg.txt");
    start();
    Game.subPkgHandler->JustDoRepeatCreateOrDown(1);
    wait(5.2);

    const std::string update = installation().UPDATE_FULL_PATH;
    // One event is one step: it creates res/one and leaves res/two for a later step.
    Game.dispatchCustomEvent(GlobalEvent::ON_DUP_PASS);
    EXPECT_TRUE(files().isDirectoryExist(update + "res/one"));
    EXPECT_FALSE(files().isDirectoryExist(update + "res/two"));

    // The first two requests for 1.zip are answered as unavailable, so it can only finish if the
    // handler keeps trying until the third.
    server.http().spoil(kFolder + "1.zip", {.body = "", .status = server::HttpStatus::Unavailable}, 2);
    Game.subPkgHandler->JustDoRepeatCreateOrDown(2);
    wait(3);
    EXPECT_THAT(finished, ElementsAre("1.zip"));
    EXPECT_FALSE(files().isDirectoryExist(update + "../outside"));
}

TEST_F(SubPackages, TheQueueGoesOnAfterALogout) {
    start();
    Game.subPkgHandler->getSubPkgFile(true);
    // Resets the player's data while the queue is running. The downloads belong to the
    // installation, so all three still arrive in order.
    Game.resetData();
    wait(3);
    EXPECT_THAT(finished, ElementsAre("1.zip", "2.zip", "3.zip"));
}

TEST_F(SubPackages, TheDesktopFetchesNothing) {
    // Overrides the phone chosen in the constructor and has to come before start. Not even the
    // list of sub-packages may be requested.
    platform().setTarget(Target::Desktop);
    start();
    Game.subPkgHandler->getSubPkgFile(true);
    Game.subPkgHandler->checkFilePathForDL(kModel);
    wait(1);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(downloadsOf(server, kFolder + "sub_pkg_cfg.txt"), 0);
}
