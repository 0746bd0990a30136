/*
 * Follows the game from its launch through the logo, a hot reload and damaged update files to the
 * scene for creating a role. install() puts files into the update folder, which a restart or a
 * reload then reads. The last test swaps in a native side and a video player of its own, to play
 * the part of a phone on the desktop.
 */
#include "Startup.h"

#include "config/MsgConfig.h"
#include "config/Settings.h"
#include "config/StringTable.h"
#include "data/ChannelInfo.h"
#include "data/Installation.h"
#include "data/LocalDB.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Platform.h"
#include "engine/platform/VideoPlayer.h"
#include "support/GameTest.h"
#include "support/Screenshots.h"
#include "ui/mail/MailDB.h"

namespace {

class StartupTest : public GameTest {
protected:
    void install(const std::string& path, std::string_view bytes) {
        // A failed write ends only this helper and not the test that called it, since an ASSERT
        // returns from the function it stands in.
        ASSERT_TRUE(files().write(installation().UPDATE_FULL_PATH + path, bytes));
    }
};

TEST_F(StartupTest, BeforeTheEntryScreenOnlyTheFrameModulesExist) {
    // Launches again by hand, so that the game can be looked at early, while the logo is still
    // showing.
    startup::shutDown();
    startup::launch();
    wait(0.15);
    EXPECT_EQ(Game.getScenceIdx(), SCENCE_ID::LOGO);
    EXPECT_TRUE(Game.localDB);
    EXPECT_FALSE(Game.guideCom);
    // Testing a module that does not exist yet is allowed, as with guideCom above, but reaching
    // through it throws an error with its name.
    EXPECT_THAT([] { Game.mailDB->clear(); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("MailDB is not registered")));
    // Keys may already arrive at the logo, when the modules made later are still absent.
    for (const Key key : {Key::Back, Key::F3}) inputDispatcher().key({.key = key, .pressed = false});
    Game.init();
    EXPECT_TRUE(logged("GameClass Init twice!!!"));
    wait(0.1);
    saveShot("logo");
}

TEST_F(StartupTest, AHotReloadShowsNewContentAtTheLoginSceneAndKeepsWhatIsStored) {
    const std::string oldVersion = installation().gClientVersion;
    EXPECT_EQ(oldVersion, settings().appVersion);
    EXPECT_EQ(MsgConfig.at(1).text, "操作失败");
    // The quotes and the line break are not part of the version, which is read back as 99.1.
    install("Version.txt", "\"99.1\"\n");
    // Keeps the whole existing text and adds one row, so the other strings are still found after
    // the reload.
    install("res/lang/Lang.txt", files().read("lang/Lang.txt").value() + "patched,新文字\n");
    install("res/config/MsgConfig.jsonl", R"({"id": 1, "event": 1, "text": "新表"})");
    g_channelInfo().weixin = "kept";
    settings().DebugCfg.OPEN_ALL_SYS = true;
    Game.localDB->insertUsrValue("deviceid", "kept");
    // Its owner is the present Game, so the task turns false once the reload has replaced that
    // object.
    const Task ofOldGame{&Game, [] {}};

    // The reload is asked for from a task owned by localDB, one of the modules it replaces, as
    // happens when a callback starts it.
    Task(Game.localDB.get(), [] { startup::hotReload(); })();
    wait(0.1);
    EXPECT_EQ(Game.getScenceIdx(), SCENCE_ID::LOGIN);
    EXPECT_TRUE(Game.dhCom);
    EXPECT_FALSE(ofOldGame);
    EXPECT_EQ(stringCfgCom.content("patched"), "新文字");
    EXPECT_EQ(MsgConfig.at(1).text, "新表");
    EXPECT_EQ(installation().gClientVersion, "99.1");
    EXPECT_EQ(installation().gOldClientVersion, oldVersion);
    EXPECT_EQ(g_channelInfo().weixin, "kept");
    EXPECT_EQ(Game.localDB->getUsrValue("deviceid"), "kept");
    // The channel's details and the database outlast the reload, but changed settings go back to
    // what is read.
    EXPECT_FALSE(settings().DebugCfg.OPEN_ALL_SYS);
}

TEST_F(StartupTest, DamagedFilesAreNamed) {
    install("Version.txt", "9");
    restart();
    EXPECT_TRUE(logged("Version.txt"));
    // A version that cannot be read is named in the log, and the client's own version takes its
    // place.
    EXPECT_EQ(installation().gClientVersion, installation().ClientAppVersion);

    // The number given for apiHost is refused, and the error has to name both the file and the
    // field.
    install("settings.json", R"({"apiHost": 1})");
    EXPECT_THAT([] { Settings::read(installation().UPDATE_FULL_PATH + "settings.json"); },
                testing::ThrowsMessage<Error>(testing::ContainsRegex("settings.json.*apiHost")));
}

// Remembers only that it was played. It never ends by itself, so the test decides when
// onCompleted() is called.
struct SilentVideo : VideoPlayer {
    void setFileName(const std::string&) override {}
    void setFullScreenEnabled(bool) override {}
    void play() override { playing = true; }
    void pause() override {}
    void resume() override {}
    void stop() override {}
    bool playing = false;
};

// Hands out the one video it holds, so the test can look at the same object that the scene plays.
struct VideoPhone : NativeSide {
    std::optional<Value> call(std::string_view, std::string_view, const Value&) override { return {}; }
    bool exePatchFile(int, const std::string&, const std::string&, const std::string&) override { return false; }
    Ref<WebView> createWebView() override { return {}; }
    Ref<VideoPlayer> createVideoPlayer() override { return video; }
    Ref<SilentVideo> video = make<SilentVideo>();
};

TEST_F(StartupTest, OnTheDesktopTheCreateRoleSceneGoesOnAfterASecond) {
    Game.openGameWithIdx(SCENCE_ID::CREATEROLE);
    // The change falls between 0.9 and 1.2 seconds.
    wait(0.9);
    EXPECT_EQ(Game.getScenceIdx(), SCENCE_ID::CREATEROLE);
    wait(0.3);
    EXPECT_EQ(Game.getScenceIdx(), SCENCE_ID::PLATEFORM);
    saveShot("main-scenery");
}

TEST_F(StartupTest, OnAPhoneTheVideoPlaysUntilTheGameGoesToTheBackground) {
    VideoPhone phone;
    nativeBridge().setNativeSide(&phone);
    // The target and the native side are set before the scene opens, as it chooses its way when it
    // starts.
    platform().setTarget(Platform::Target::Android);
    Game.openGameWithIdx(SCENCE_ID::CREATEROLE);
    int changes = 0;
    eventDispatcher().addListener(GlobalEvent::CHANGE_SCENE_EVENT, {this, [&] { ++changes; }});
    wait(3);
    EXPECT_TRUE(phone.video->playing);
    // After three seconds the scene has not moved on, so the one second of the desktop does not
    // apply here.
    EXPECT_EQ(changes, 0);

    eventDispatcher().dispatch(EngineEvent::EnterBackground);
    // The video's end comes after the background event has already sent the game on. One change in
    // all shows that the second signal is ignored.
    phone.video->onCompleted();
    wait(1);
    EXPECT_EQ(Game.getScenceIdx(), SCENCE_ID::PLATEFORM);
    EXPECT_EQ(changes, 1);
}

}  // namespace
