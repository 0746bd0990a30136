#include "support/OnlineTest.h"

#include "config/Settings.h"
#include "data/LocalDB.h"
#include "data/LoginCom.h"
#include "data/LoginDB.h"
#include "lib/ConnectHandler.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/slgContest/CCSlgConqueryShow.h"

namespace {

constexpr double kLongFrame = 0.1;
constexpr int kLongFramesToLogIn = 150;

/// Seeded once for all the tests of this process.
const Value& seededWorld() {
    static const Value saved = [] {
        const server::Rules rules;
        return server::World(rules, {}).save();
    }();
    return saved;
}

}  // namespace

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
    current.testRecordingUrl = url + current.testRecordingUrl.substr(current.testRecordingUrl.find("/voice/"));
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

void OnlineTest::passTime(double seconds) {
    constexpr int kLongFramesToNotice = 12;
    wait(3 * kFrame);
    Game.connectHandler->setPauseUpdate(true);
    step(seconds);
    Game.connectHandler->setPauseUpdate(false);
    for (int frames = 0; frames < kLongFramesToNotice; ++frames) step(kLongFrame);
}
