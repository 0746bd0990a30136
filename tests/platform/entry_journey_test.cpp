/*
 * Plays the way from launch to the login scene against a local server that offers no update, an
 * archive or an app package. A test sets the server's choices first, then launches, waits for a
 * text, a tip, a scene or a call to the phone, and finally checks files, versions and downloads.
 * An archive leads to a reload or to a restart of the app, while an app package is handed to the
 * phone. The last test opens the entry view directly, for a sub-game, once the login screen is
 * already up.
 */
#include "config/StringTable.h"
#include "config/VipConfig.h"
#include "data/ChannelInfo.h"
#include "data/Installation.h"
#include "data/LocalDB.h"
#include "data/ServerListConfig.h"
#include "engine/platform/Files.h"
#include "engine/platform/Network.h"
#include "server/http/operator.h"
#include "support/PhoneStart.h"
#include "support/Publishing.h"
#include "ui/entry/GameEntryUI.h"
#include "util/HttpCom.h"

// In a namespace of its own: the combat-entry screen is the game's own `Entry`.
namespace {

class Entry : public PhoneStart {
protected:
    static constexpr const char* kNewVersion = "19.02.01.1";
    static constexpr const char* kArchive = "/update/19.02.01.1.zip";

    server::OperatorChoices& choices() { return server.world().state<server::OperatorChoices>(); }

    // Takes the entries by value, so the added Version.txt does not reach the caller's list.
    // Status 1 announces an archive, where offerApp uses 2 for an app package. Calling it again
    // publishes a fresh archive at the same path, which the retry test relies on.
    void offerUpdate(std::vector<ArchiveEntry> entries = {}) {
        entries.push_back({"Version.txt", "\"19.02.01.1\""});
        choices().update_status = 1;
        choices().gamein_version = kNewVersion;
        choices().url = publishArchive(server, kArchive, entries);
    }

    void offerApp(size_t size) {
        server.http().objects().put("/app/TALVO_2.apk", std::string(size, 'x'));
        choices().update_status = 2;
        choices().apkpath = server.http().url() + "/app/TALVO_2.apk";
    }

    // The scene index can change before the scene has settled, hence the short extra wait.
    void waitForLoginScene() {
        player.waitUntil([] { return Game.getScenceIdx() == SCENCE_ID::LOGIN; }).wait(0.2);
    }

    // Polls the calls the phone has recorded, so a test has to call usePhone before it launches.
    void waitForCall(std::string_view method) {
        player.waitUntil([&] { return !phone->calls(method).empty(); });
    }
};

TEST_F(Entry, ACurrentClientGoesOnToTheLoginScene) {
    launch();
    player.waitFor("正在检查更新").shot("entry-check");
    EXPECT_TRUE(player.sees("App:19.01.10.1  Res:19.01.10.1"));
    EXPECT_FALSE(player.sees("健康游戏忠告"));
    waitForLoginScene();
    EXPECT_TRUE(Game.playerDB);
    EXPECT_FALSE(installation().gReloadFlag);
}

TEST_F(Entry, AnUpdateShowsProgressAndReloadsWithItsTextsAndTables) {
    usePhone();
    // The archive's file replaces the whole text table, so it is built from the current texts plus
    // one new line. Finding entry_news later proves that the table was read again after the
    // update.
    offerUpdate({{"res/lang/Lang.txt", *files().read("lang/Lang.txt") + "entry_news,新的传说\n"},
                 {"res/config/VipConfig.jsonl", R"({"id": 0, "exp": 777})"}});
    // Keeps the real download from finishing, so the progress shown comes from the two events
    // dispatched by hand below.
    httpClient().holdAnswers(kArchive);
    launch();
    Game.localDB->setStringForKey("kept", "yes");
    player.waitFor("正在下载更新");
    // 629 of 1000 is 62.9 percent, and the label must cut this to 62%. The second event reports
    // 900 of 1000 for another address; if it were not ignored, the label would read 90%.
    Game.dispatchCustomEvent(HttpEvent::HTTP_PROCESS_EVENT, HttpEventData{choices().url, "", 1000, 629});
    Game.dispatchCustomEvent(HttpEvent::HTTP_PROCESS_EVENT, HttpEventData{"another.zip", "", 1000, 900});
    EXPECT_EQ(player.shot("entry-download").textOf("txt_prg"), "62%");

    httpClient().releaseAnswers();
    player.waitFor("更新完成").shot("entry-reload");
    waitForLoginScene();
    EXPECT_EQ(installation().gClientVersion, kNewVersion);
    EXPECT_EQ(stringCfgCom.content("entry_news"), "新的传说");
    EXPECT_EQ(VipConfig.get(0).exp, 777);
    EXPECT_EQ(ServerListConfig().size(), choices().serverCount);
    // Written before the reload and read after it, so the local database has to survive the change
    // of version.
    EXPECT_EQ(Game.localDB->getStringForKey("kept"), "yes");
}

TEST_F(Entry, ATamperedArchiveChangesNoFileAndCanBeRetried) {
    offerUpdate();
    // Replaces the bytes at the same path without going through publishArchive, so the client
    // receives something other than what was published.
    server.http().objects().put(kArchive, packArchive({{"Version.txt", "\"66.6\""}}));
    launch();
    ComTipUI& failure = waitForTip();
    player.shot("entry-failed");
    // Neither the unpacked file nor the downloaded archive may stay behind, or the retry could
    // pick up the refused bytes.
    EXPECT_FALSE(files().isRealFile(installation().UPDATE_FULL_PATH + "Version.txt"));
    EXPECT_FALSE(files().isRealFile(HttpCom::localFileOf(choices().url)));

    offerUpdate();
    player.tap(failure.at("btn1"));
    waitForLoginScene();
    EXPECT_EQ(installation().gClientVersion, kNewVersion);
}

TEST_F(Entry, WithoutANetworkItAsksUntilThereIsOne) {
    network().simulateOffline(true);
    launch();
    // The first retry is made while still offline and has to end in a second tip rather than in a
    // dead end. Only the tap on that one happens with the network back.
    player.tap(waitForTip().at("btn1"));
    ComTipUI& again = waitForTip();
    wait(ScriptedPlayer::kPause);
    network().simulateOffline(false);
    player.tap(again.at("btn1"));
    waitForLoginScene();
    EXPECT_EQ(server.http().received("/api/serverlist.php").size(), 2u);
}

TEST_F(Entry, ReviewModeSkipsTheUpdate) {
    offerUpdate();
    // An update is on offer all the same, so the missing progress bar and the download count of 0
    // come from this switch alone.
    choices().package_verify = 0;
    launch();
    player.waitFor("正在进入仙途").shot("entry-review");
    EXPECT_FALSE(player.finds("loadingBar"));
    waitForLoginScene();
    EXPECT_EQ(downloadsOf(server, kArchive), 0);
}

TEST_F(Entry, ASmallAppPackageIsInstalledWithoutAsking) {
    usePhone();
    // 5242880 bytes are exactly 5 * 1024 * 1024, the largest size installed without a question.
    // The next test offers one byte more and must get a tip.
    offerApp(5242880);
    launch();
    waitForCall("updateApp");
    const std::string package = phone->storage() + "/TALVO_2.apk";
    EXPECT_EQ(phone->calls("updateApp")[0][0], package);
    EXPECT_EQ(files().getFileSize(package), 5242880);
}

TEST_F(Entry, ALargeAppPackageNeedsConsentAndIsNotFetchedTwice) {
    usePhone(Target::IPhone);
    offerApp(5242881);
    const std::string package = files().getWritablePath() + "TALVO_2.apk";
    // Puts a file where the download would be stored. After consent the app has to hand over this
    // one, so the server counts no request for the package.
    files().write(package, "fetched earlier");
    launch();
    ComTipUI& question = waitForTip();
    player.shot("entry-large-package");
    EXPECT_TRUE(phone->calls("updateApp").empty());
    player.tap(question.at("btn1"));
    waitForCall("updateApp");
    // The iPhone call carries its arguments by name, the Android one above by position.
    EXPECT_EQ(phone->calls("updateApp")[0]["url"], package);
    EXPECT_EQ(downloadsOf(server, "/app/TALVO_2.apk"), 0);
}

TEST_F(Entry, ALibraryPatchIsAppliedAndTheAppRestarts) {
    usePhone();
    // On the test phone, applying a patch appends its bytes to the library, so "old" and "+new"
    // give "old+new". The patch file has to be gone afterwards.
    offerUpdate({{"res/so/libgamecore.so", "old"}, {"res/so/libgamecore.patch", "+new"}});
    launch();
    waitForCall("doReStartGame");
    EXPECT_EQ(files().read("so/libgamecore.so"), "old+new");
    EXPECT_FALSE(files().isRealFile("so/libgamecore.patch"));
}

TEST_F(Entry, AnUpdateFromAVeryOldVersionRestartsInsteadOfReloading) {
    usePhone();
    // Uses the boundary version itself, which still counts as too old for a reload. It has to be
    // set before launch, when the version is read.
    settings().appVersion = LastReloadRestartVersion;
    offerUpdate();
    launch();
    waitForCall("doReStartGame");
    EXPECT_FALSE(installation().gReloadFlag);
}

TEST_F(Entry, ASubGameKeepsAVersionOfItsOwnAndEntersWithoutAReload) {
    launchToLoginScreen();
    // The login screen is already reached, so the offer is written straight into the channel data
    // instead of the server's choices.
    g_channelInfo().update_status = 1;
    g_channelInfo().gamein_version = "2.0";
    g_channelInfo().update_url = publishArchive(server, "/update/game7.zip", {{"res/game7.txt", "new"}});
    // Stays empty until the callback runs, which lets the wait tell "not entered yet" from
    // "entered without an update".
    std::optional<bool> updated;
    const auto entered = [&](const EntryExit&, bool wasUpdated) { updated = wasUpdated; };
    openView<GameEntryUI>(GameEntryParams{.gameid = 7, .version = "1.0", .onenter = {this, entered}});
    player.waitUntil([&] { return updated.has_value(); });
    EXPECT_TRUE(*updated);
    // The version is stored under a key that ends in the game id, here 7, so it leaves the main
    // game's version alone.
    EXPECT_EQ(Game.localDB->getUsrValue("res_ver_7"), "2.0");
    EXPECT_FALSE(installation().gReloadFlag);
}

}  // namespace
