#include "Startup.h"
#include "data/Installation.h"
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
                                           finished.push_back(url.substr(url.rfind('/') + 1));
                                       }});
    }

    void start() {
        startup::prepare();
        wait(0.1);
    }

    void install(const std::string& name, const std::string& text) {
        files().write("update/subPkgVerFile/" + name, text);
    }

    std::vector<std::string> finished;
};

TEST_F(SubPackages, AModelOvertakesTheQueueAndEveryCallerHearsOfIt) {
    start();
    Game.subPkgHandler->getSubPkgFile(true);
    int shown = 0;
    const Task show{this, [&] { shown += files().isRealFile("battle/model/9001/skeleton.skel"); }};
    Game.subPkgHandler->checkSubPkgSpine(kModel, show);
    Game.subPkgHandler->checkSubPkgSpine(kModel, show);
    EXPECT_FALSE(Game.subPkgHandler->checkAllSubPkgFinish());
    wait(3);
    EXPECT_THAT(finished, ElementsAre("1.zip", "9001.zip", "2.zip", "3.zip"));
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(Game.subPkgHandler->checkAllSubPkgFinish());

    Game.subPkgHandler->checkSubPkgSpine(kModel, show);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(downloadsOf(server, "/game_model/9001.zip"), 1);
}

TEST_F(SubPackages, OnlyStaleOnesAreFetchedAndAForgedOneOnlyOnce) {
    install("1.zip.txt", "b");
    install("3.zip.txt", "a");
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
    install("subdir1.txt", R"(["res/one", "../outside", "res/two"])");
    server.http().spoil(kFolder + "sub_pkg_cfg.txt");
    start();
    Game.subPkgHandler->JustDoRepeatCreateOrDown(1);
    wait(5.2);

    const std::string update = installation().UPDATE_FULL_PATH;
    Game.dispatchCustomEvent(GlobalEvent::ON_DUP_PASS);
    EXPECT_TRUE(files().isDirectoryExist(update + "res/one"));
    EXPECT_FALSE(files().isDirectoryExist(update + "res/two"));

    server.http().spoil(kFolder + "1.zip", {.body = "", .status = server::HttpStatus::Unavailable}, 2);
    Game.subPkgHandler->JustDoRepeatCreateOrDown(2);
    wait(3);
    EXPECT_THAT(finished, ElementsAre("1.zip"));
    EXPECT_FALSE(files().isDirectoryExist(update + "../outside"));
}

TEST_F(SubPackages, TheQueueGoesOnAfterALogout) {
    start();
    Game.subPkgHandler->getSubPkgFile(true);
    Game.resetData();
    wait(3);
    EXPECT_THAT(finished, ElementsAre("1.zip", "2.zip", "3.zip"));
}

TEST_F(SubPackages, TheDesktopFetchesNothing) {
    platform().setTarget(Target::Desktop);
    start();
    Game.subPkgHandler->getSubPkgFile(true);
    Game.subPkgHandler->checkFilePathForDL(kModel);
    wait(1);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(downloadsOf(server, kFolder + "sub_pkg_cfg.txt"), 0);
}
