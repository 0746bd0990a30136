/*
 * Runs the game against a server that lives inside the test. Each step lets the server settle
 * before the client's frame, so waiting also carries the traffic between them. The web hosts in
 * the settings are redirected to that server, and changes to its world go through a transaction
 * followed by a few frames in which the client can hear of them. Starting the game is left to the
 * derived fixture's `boot`.
 */
#include "support/OnlineTest.h"

#include "config/Settings.h"
#include "data/LocalDB.h"
#include "data/LoginCom.h"
#include "data/LoginDB.h"
#include "engine/core/Json.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/HttpClient.h"
#include "lib/ConnectHandler.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgContest/CCSlgConqueryShow.h"
#include "util/HttpCom.h"

namespace {

constexpr double kLongFrame = 0.1;
// At 0.1 s a frame this allows a login 15 simulated seconds before `waitForMainScene` calls it
// stuck.
constexpr int kLongFramesToLogIn = 150;

/// Seeded once for all the tests of this process.
const Value& seededWorld() {
    // Being static, the value also outlives the constructor that hands its address to the server.
    static const Value saved = [] {
        const server::Rules rules;
        return server::World(rules, {}).save();
    }();
    return saved;
}

}  // namespace

// The base is built before the `server` member, so a boot there would have no server to connect
// to.
OnlineTest::OnlineTest(const ServerRules& extra)
    : GameTest(NotBooted{}),
      server({.httpPort = 0, .world = &seededWorld(), .extra = extra, .operatorKey = kOperatorKey}) {}

void OnlineTest::step(double dt) {
    server.settle();
    GameTest::step(dt);
}

void OnlineTest::useLocalServer() {
    Settings& current = settings();
    const std::string url = server.http().url();
    current.apiHosts.assign(current.apiHosts.size(), url);
    current.pointsHost = current.trackingHost = current.testPurchaseHost = url;
    current.soundUploadHost = current.phoneLookupHost = url;
    current.objectStoreHost = server.http().host();
    current.probeHost = "127.0.0.1";
    // Keeps the path from `/voice/` on and replaces what stands before it, so calling this again
    // gives the same address.
    current.testRecordingUrl = url + current.testRecordingUrl.substr(current.testRecordingUrl.find("/voice/"));
}

std::string OnlineTest::fetchFromWeb(const std::string& url) {
    std::string body;
    Game.httpCom->httpGetZip(url, {this, [&](const std::string& bytes) { body = bytes; }});
    wait(0.1);
    return body;
}

std::string OnlineTest::uploadRecording(const std::string& fileName, const std::string& recording) {
    const std::string ticket = fetchFromWeb(server.http().url() + "/upload_test.php?filename=" + fileName);
    // The ticket is a JSON object with the signature and the upload address, then a bar, then the
    // multipart boundary.
    const size_t bar = ticket.find('|');
    const Value target = parseJson(ticket.substr(0, bar));
    const std::string boundary = ticket.substr(bar + 1);
    std::string reply;
    Game.httpCom->yunPost({target["signature"].text(), boundary,
                           multipartBody(boundary, {{"sha", crypto::sha1Hex(recording)}, {"filecontent", recording}})},
                          target["url"].text(), {this, [&](const std::string& body) { reply = body; }});
    wait(0.1);
    return tryParseJson(reply).value_or(Value())["data"]["source_url"].text();
}

void OnlineTest::waitForMainScene() {
    for (int frames = 0; !Game.loginCom->isMainSceneReady(); ++frames) {
        if (frames == kLongFramesToLogIn)
            fail("the login is stuck after step %d, at: %s", Game.loginCom->getCurStep(), player.screenText());
        step(kLongFrame);
    }
    // The home city shows the last contest round's conquerors once a round; the journeys start as if it had.
    Game.localDB->setIntForKey(CCSlgConqueryShow::roundKey(), Game.slgCom->getCaveTurn());
    step(kLongFrame);
}

server::Player& OnlineTest::me() {
    const std::string& account = Game.loginDB->getAccount();
    return account.empty() ? server.player() : server.player(account);
}

void OnlineTest::arrange(FunctionRef<void()> change) {
    if (const int code = server.world().transact(change)) fail("the server refuses the arrangement with code %d", code);
    wait(3 * kFrame);
}

void OnlineTest::grant(const AttrList& things) {
    arrange([&] { me().grant(things); });
}

// Grants or charges just the difference: with 30 held, asking for 100 grants 70 and asking for 10
// charges 20. An equal holding returns before any transaction.
void OnlineTest::setHolding(const AttrTriple& thing) {
    AttrTriple difference = thing;
    difference.num = std::abs(thing.num - me().holds(thing));
    if (difference.num == 0) return;
    arrange([&] { thing.num > me().holds(thing) ? me().grant({difference}) : me().charge({difference}); });
}

int64_t OnlineTest::holds(const AttrTriple& thing) {
    const int64_t shown = Game.getNum(thing);
    EXPECT_EQ(shown, me().holds(thing)) << "client and server differ on " << toInt(thing.type) << "/" << thing.subtype;
    return shown;
}

// The span passes in one step, with the connection handler's update paused for that step alone.
// The twelve long frames afterwards run unpaused, so that the client can act on what came due. The
// clock thus moves a little further than asked: 60 s becomes 0.05 + 60 + 1.2 = 61.25 s.
void OnlineTest::passTime(double seconds) {
    constexpr int kLongFramesToNotice = 12;
    wait(3 * kFrame);
    Game.connectHandler->setPauseUpdate(true);
    step(seconds);
    Game.connectHandler->setPauseUpdate(false);
    for (int frames = 0; frames < kLongFramesToNotice; ++frames) step(kLongFrame);
}
