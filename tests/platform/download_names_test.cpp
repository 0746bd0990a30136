// Downloads of different kinds that number their files alike keep apart on the device.
#include "Startup.h"
#include "data/Installation.h"
#include "engine/platform/Files.h"
#include "lib/SubPkgHandler.h"
#include "support/PhoneStart.h"
#include "support/Publishing.h"
#include "types/HttpEvent.h"
#include "util/HttpCom.h"

using testing::UnorderedElementsAre;

// Holds two archives whose file names are both 1.zip, so a local name built from the last part of
// the address alone would make them collide.
class DownloadNames : public PhoneStart {
protected:
    static inline const std::string kFolder = "/subpkg/19.01.10.1/release_q7/aos/";

    DownloadNames() {
        usePhone();
        // Cuts each address at its first slash, which leaves the path because the reported address
        // carries no scheme. The whole path is kept since "1.zip" alone could not tell the two
        // downloads apart.
        eventDispatcher().addListener(HttpEvent::HTTP_FINISH_EVENT, {this, [this](const Event& event) {
                                                                         const std::string& url =
                                                                             event.data.as<HttpEventData>().url;
                                                                         finished.push_back(url.substr(url.find('/')));
                                                                     }});
    }

    std::vector<std::string> finished;
};

TEST_F(DownloadNames, ModelOneAndSubPackageOneBothArriveWhicheverIsAskedForFirst) {
    server.http().objects().put(kFolder + "sub_pkg_cfg.txt", R"([{"zname": 1, "file": "1.zip", "ver": "b"}])");
    const std::string subPackage = kFolder + "1.zip", model = "/game_model/1.zip";
    publishArchive(server, subPackage, {{"subPkgVerFile/1.zip.txt", "b"}});
    publishArchive(server, model, {{"res/battle/model/1/skeleton.skel", "bones"}});
    EXPECT_NE(HttpCom::localFileOf(model), HttpCom::localFileOf(subPackage));
    startup::prepare();
    wait(0.1);

    int shown = 0;
    // Adds 1 only if the skeleton is a real file when the callback runs, so a callback that comes
    // before the unpacking leaves the count at 0.
    const Task show{this, [&] { shown += files().isRealFile("battle/model/1/skeleton.skel"); }};
    for (const bool modelFirst : {false, true}) {
        SCOPED_TRACE(modelFirst ? "the model first" : "the sub-package first");
        if (modelFirst) Game.subPkgHandler->checkSubPkgSpine("battle/model/1/skeleton", show);
        Game.subPkgHandler->getSubPkgFile(true);
        if (!modelFirst) Game.subPkgHandler->checkSubPkgSpine("battle/model/1/skeleton", show);
        wait(3);
        // The order is left open because it depends on which of the two was asked for first.
        EXPECT_THAT(finished, UnorderedElementsAre(model, subPackage));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(files().read("subPkgVerFile/1.zip.txt"), "b");

        // On the next start both are asked for again, as if neither had been installed.
        finished.clear();
        shown = 0;
        files().removeFile(installation().UPDATE_FULL_PATH + "battle/model/1/skeleton.skel");
        files().removeFile(installation().UPDATE_FULL_PATH + "subPkgVerFile/1.zip.txt");
        // The same file layer and HttpCom serve both passes, so what they remember of the first is
        // dropped before the second begins.
        files().purgeCachedEntries();
        Game.httpCom->clear();
    }
}
