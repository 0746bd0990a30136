/*
 * Exercises HttpCom's text requests and its download queue, together with two helpers that look up
 * phone numbers and rename files. The fixture turns each unpack, finish and fail event into a
 * short line in one shared list, and the callbacks made by note write to the same list. A test can
 * therefore check the order of everything it heard with a single expectation. Answers can be held
 * back on the client, and time moves only through wait and step, which makes time-outs and
 * overtaking repeatable.
 */
#include "Startup.h"
#include "data/Installation.h"
#include "data/LocalDB.h"
#include "engine/platform/Files.h"
#include "support/PhoneStart.h"
#include "support/Publishing.h"
#include "util/HttpCom.h"
#include "util/common_util.h"

using testing::ElementsAre;

class Http : public PhoneStart {
protected:
    Http() {
        // The phone has to be in place before prepare runs, and the listeners are added once the
        // game's services are up.
        usePhone();
        startup::prepare();
        for (const auto name :
             {HttpEvent::HTTP_UNZIP_EVENT, HttpEvent::HTTP_FINISH_EVENT, HttpEvent::HTTP_FAIL_EVENT}) {
            eventDispatcher().addListener(
                name, {this, [this](const Event& event) {
                           const std::string& url = event.data.as<HttpEventData>().url;
                           // Drops the 5 characters of "HTTP_" in front and the 6 of "_EVENT" at
                           // the end, 11 in all. "HTTP_FINISH_EVENT" has 17 characters, so 6
                           // remain, and with the last part of the address the line reads
                           // "FINISH/page".
                           heard.push_back(std::string(event.name.substr(5, event.name.size() - 11)) +
                                           url.substr(url.rfind('/')));
                       }});
        }
    }

    std::string serve(const std::string& path, const std::string& bytes) {
        server.http().objects().put(path, bytes);
        return server.http().url() + path;
    }

    // The label is captured by value, because the callback may run long after the caller's string
    // is gone.
    HttpCom::TextCallback note(const std::string& label) {
        return {this, [this, label](const std::string& text) { heard.push_back(label + " " + text); }};
    }

    std::vector<std::string> heard;
};

TEST_F(Http, EachRequestHasItsOwnTimeOutAndALateSuccessStillArrives) {
    httpClient().holdAnswers("/slow");
    Game.httpCom->httpGet(serve("/slow1", "one"), note("ok"), note("first"));
    wait(2);
    Game.httpCom->httpGetZip(server.http().url() + "/slow-missing", note("ok"), note("second"));
    Game.httpCom->httpGet(serve("/quick", "two"), note("ok"), note("third"));
    // The clock now stands at 8.1 seconds. The first request has waited that long and has timed
    // out, while the second, sent at 2, has waited only 6.1 and is still open. Two more seconds
    // bring it to 8.1 as well.
    wait(6.1);
    EXPECT_THAT(heard, ElementsAre("ok two", "first timeout"));
    wait(2);
    httpClient().releaseAnswers();
    wait(0.1);
    // "ok one" follows its own "first timeout": a time-out reports the delay but does not cancel
    // the request.
    EXPECT_THAT(heard, ElementsAre("ok two", "first timeout", "second timeout", "ok one"));
}

TEST_F(Http, WithoutANetworkNothingIsSentButAnUnknownKindCountsAsConnected) {
    const std::string url = serve("/page", "text");
    phone->netType = "null";
    // With a failure callback the missing network is told to that callback; the next call has
    // none, so the failure goes out as an event.
    Game.httpCom->httpGet(url, note("ok"), note("failed"));
    Game.httpCom->httpGet(url);
    phone->netType = "5g";
    Game.httpCom->httpGet(url);
    wait(0.1);
    EXPECT_THAT(heard, ElementsAre("failed NET_NO", "FAIL/page", "FINISH/page"));
    // Three requests were made but one arrived, so the two offline ones never reached the server.
    EXPECT_EQ(downloadsOf(server, "/page"), 1);
}

TEST_F(Http, AnArchiveIsFetchedOnceAndReportedOnlyWhenItsFilesExist) {
    const std::string url = publishArchive(server, "/a.zip", {{"res/a.txt", "A"}});
    // Reads the unpacked file at the moment of the event. Had the event come before the files were
    // in place, "missing" would be heard instead of "A".
    eventDispatcher().addListener(HttpEvent::HTTP_FINISH_EVENT,
                                  {this, [this] { heard.push_back(files().read("a.txt").value_or("missing")); }});
    // Asks again on every frame, as a screen that polls would. The repeated requests have to join
    // the running download instead of starting others.
    for (int frame = 0; frame < 90; ++frame) {
        Game.httpCom->requestUpdatePkg(url, {}, false, true);
        step();
    }
    EXPECT_THAT(heard, ElementsAre("UNZIP/a.zip", "FINISH/a.zip", "A"));
    EXPECT_EQ(downloadsOf(server, "/a.zip"), 1);
    EXPECT_FALSE(files().isRealFile(HttpCom::localFileOf(url)));
}

TEST_F(Http, AFailedUnpackHoldsTheQueueAndCanBeAskedForAgain) {
    // One entry that points outside the target folder spoils the whole archive, so the harmless
    // a.txt must not be written either.
    const std::string url = publishArchive(server, "/a.zip", {{"res/a.txt", "A"}, {"../escaped.txt", "!"}});
    Game.httpCom->requestUpdatePkg(url, {}, false, true);
    Game.httpCom->requestUpdatePkg(publishArchive(server, "/b.zip", {{"res/b.txt", "B"}}));
    // Even after 20 seconds nothing is heard of b.zip: it stays queued behind the failed archive.
    wait(20);
    EXPECT_THAT(heard, ElementsAre("UNZIP/a.zip", "FAIL/a.zip"));
    EXPECT_FALSE(files().isRealFile("a.txt"));

    publishArchive(server, "/a.zip", {{"res/a.txt", "A"}});
    // Lets the queue move again after the failure. Once a.zip is installed, b.zip follows without
    // being asked for a second time.
    Game.httpCom->prepareNewDownload();
    Game.httpCom->requestUpdatePkg(url, {}, false, true);
    wait(2);
    EXPECT_EQ(files().read("a.txt"), "A");
    EXPECT_EQ(files().read("b.txt"), "B");
}

TEST_F(Http, ADownloadNeverTakesTheNameOfLocalStorage) {
    // The database is made at its first use.
    Game.localDB->insertUsrValue("deviceid", "kept");
    const auto stored = readWholeFile(files().getWritablePath() + "games.db");
    ASSERT_TRUE(stored);
    // The file name in this address is that of the database, so the request has to fail before a
    // byte is written over it.
    Game.httpCom->requestUpdatePkg(serve("/games.db", "junk"));
    wait(1);
    EXPECT_THAT(heard, ElementsAre("FAIL/games.db"));
    EXPECT_EQ(readWholeFile(files().getWritablePath() + "games.db"), stored);
    // An empty result means that no local file may be used. The third address ends in ".zip" only
    // within its query, which must not disguise the reserved name.
    for (const char* url : {"h/..", "h/", "h/preferences.json?x=.zip"}) EXPECT_EQ(HttpCom::localFileOf(url), "") << url;
    // The query goes first, so its slash does not count, and a backslash separates folders just as
    // a slash does. What remains is "a.zip".
    EXPECT_EQ(HttpCom::fileNameOf("h/..\\..\\a.zip?v=/2"), "a.zip");
}

TEST_F(Http, AnAppPackageMakesWayAndGoesOnWhereItStopped) {
    const std::string url = serve("/app.apk", "0123456789");
    const std::string target = phone->storage() + "/app.apk";
    httpClient().holdAnswers("app.apk");
    Game.httpCom->requestUpdatePkg(url, target);
    wait(1);
    Game.httpCom->requestUpdatePkg(publishArchive(server, "/a.zip", {{"res/a.txt", "A"}}));
    // Leaves the first 4 of the 10 bytes as a partial download. The package then has to continue
    // with "bytes=4-" and still end up complete at its target.
    files().write(HttpCom::localFileOf(url), "0123");
    httpClient().releaseAnswers();
    wait(2);
    // The package was asked for first but finishes last, because the update archive takes its
    // place in the queue.
    EXPECT_THAT(heard, ElementsAre("UNZIP/a.zip", "FINISH/a.zip", "FINISH/app.apk"));
    EXPECT_EQ(server.http().received("/app.apk").back().headers["range"], "bytes=4-");
    EXPECT_EQ(files().read(target), "0123456789");
}

TEST_F(Http, APhoneNumberIsLookedUpAndAFailedLookupAnswersFalse) {
    std::vector<bool> answers;
    const auto ask = [&](const Value& number) {
        common_util::is_phone(number, {this, [&](bool isPhone) { answers.push_back(isPhone); }});
        wait(0.1);
    };
    for (const char* number : {"13800138000", "99999999999", "1380013800", "phone"}) ask(number);
    // From here the lookup service gives a bad answer. The number is the one that passed at first,
    // this time as an integer, and the failed lookup must still answer false.
    server.http().spoil("/cc/json/mobile_tel_segment.htm");
    ask(13800138000);
    EXPECT_THAT(answers, ElementsAre(true, false, false, false, false));
}

TEST_F(Http, RenamingMovesOnAPhoneAndCopiesOnTheDesktop) {
    const std::string file = files().getWritablePath() + "clip.wav";
    for (const Target target : {Target::Android, Target::Desktop}) {
        platform().setTarget(target);
        // The content differs between the passes, so the second cannot succeed on the file left by
        // the first.
        const std::string content(platform().getName());
        files().write(file + ".tmp", content);
        common_util::renameFile(file + ".tmp");
        EXPECT_EQ(files().read(file), content);
        EXPECT_EQ(files().isRealFile(file + ".tmp"), target == Target::Desktop);
    }
}
