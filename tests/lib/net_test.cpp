/*
 * Runs the client's connection, request and reply code against a server in the same process,
 * reached over loopback. The fixture connects, and each test then arranges mishaps on that server,
 * such as a dropped, delayed or garbled reply, sends commands and moves time on with wait. Results
 * are read from two shared records: `heard` collects what the callbacks received, and `acts`
 * collects one letter per net event, in order. Mishaps have to be set before the request they are
 * meant for, and many of the waits sit just before or just after a time limit, so their lengths
 * matter.
 */
#include "data/GameCom.h"
#include "data/LoginDB.h"
#include "engine/core/Findings.h"
#include "lib/ConnectHandler.h"
#include "lib/NetCom.h"
#include "lib/NetworkManager.h"
#include "lib/TimeEx.h"
#include "server/Feature.h"
#include "server/Server.h"
#include "support/GameTest.h"
#include "types/ShellEvents.h"
#include "ui/common/LoadingWait.h"

using testing::ElementsAre;

namespace {

// Ping and Next are answered by handlers that the fixture adds, which send back the number they
// were given. A test thus chooses its reply code: SoldOut comes back as 104 and is heard as
// "callback104".
constexpr Command<CodeReply> Ping{90001};
constexpr Command<CodeReply> Next{90002};
constexpr Command<CodeReply> RankList{23000};

/// A connected client, of which the server asks only the login.
struct Net : GameTest {
    // `local` is declared further down but is constructed before this body runs, so its port is
    // known here. The last two lines wipe what connecting left behind, so each test starts with a
    // good net and no recorded events.
    Net() {
        Game.addEventListenerWithFixedPriority(
            GlobalEvent::CMD_NET_EVENT, {this, [this](const Event& event) { acts += event.data.as<NetEvent>().act; }});
        Game.loginDB->setAccount("demo");
        Game.connectHandler->setGameSvrIpPort("127.0.0.1", local.port());
        Game.connectHandler->startSchedule();
        Game.connectHandler->doConnect();
        wait(0.2);
        Game.networkMgr->setNetBad(false);
        acts.clear();
    }

    void step(double dt = kFrame) override {
        // The data series waits on the scene, and so gets no further than its first step.
        stage().stopAllActions();
        local.settle();
        GameTest::step(dt);
    }
    // `who` is captured by value, because the callback runs long after the caller's string may be
    // gone.
    ReplyCallback<CodeReply> note(const std::string& who) {
        return {this, [=, this](const CodeReply& reply) { heard.push_back(who + std::to_string(reply.code)); }};
    }
    auto count(char act) const { return std::ranges::count(acts, act); }

    server::Server local{{.extra = [](server::Feature& test) {
        test.on(Ping, [](server::Player&, int code) { return CodeReply{code}; });
        test.on(Next, [](server::Player&, int code) { return CodeReply{code}; });
    }}};
    std::string acts;
    std::vector<std::string> heard;
};

TEST_F(Net, TheHandlerRunsFirstTheCodeShowsOnceAndABadFrameSparesItsNeighbours) {
    netCom().registerCallBack(Ping, note("replaced"), true);
    netCom().registerCallBack(Ping, note("handler"));
    local.mishaps.garble(Ping);
    // The garbled frame is the first of the three, so its code 0 is never heard. The second reply
    // reaches both handler and callback yet shows one toast, and the third is heard by its
    // callback alone.
    for (const int code : {0, ResultCode::SoldOut, 0}) netCom().send(Ping, {code}, note("callback"));
    const ExpectedFindings unknown("request without a server handler", {"99999"});
    netCom().send(Command<CodeReply>{99999}, {0}, note("unknown"));
    wait(0.1);
    EXPECT_THAT(heard, ElementsAre("handler104", "callback104", "callback0"));
    EXPECT_THAT(toasts(), ElementsAre("商品已售罄", "功能暂未开放"));
    EXPECT_TRUE(unknown.allNoted());
}

TEST_F(Net, ARepeatedReplyIsTakenOnceAndACutOneIsPassedOver) {
    local.mishaps.repeat(Ping);
    netCom().send(Ping, {ResultCode::SoldOut}, note("repeated"));
    wait(0.1);
    local.mishaps.truncate(Ping);
    netCom().send(Ping, {ResultCode::SoldOut}, note("cut"));
    netCom().send(Ping, {0}, note("whole"));
    wait(0.1);
    EXPECT_THAT(heard, ElementsAre("repeated104", "whole0"));
    EXPECT_THAT(toasts(), ElementsAre("商品已售罄"));
    EXPECT_TRUE(logged("cannot decode"));
}

TEST_F(Net, ALostReplyIsToldOnceInPlaceOfTheCallback) {
    const auto ask = [this](int code, const std::string& who) {
        netCom().sendAny(Ping, {code}, note(who), {}, {this, [this, who] { heard.push_back(who + " lost"); }});
    };
    ask(0, "answered");
    wait(0.1);
    // A garbled reply is told as lost within a tenth of a second, without waiting for the
    // time-out.
    local.mishaps.garble(Ping);
    ask(0, "garbled");
    wait(0.1);
    EXPECT_THAT(heard, ElementsAre("answered0", "garbled lost"));

    // A dropped reply is told after the wait; one that comes late after all still reaches its callback.
    heard.clear();
    local.mishaps.drop(Ping);
    ask(0, "dropped");
    wait(0.1);
    local.mishaps.delay(Ping, 6);
    ask(0, "late");
    // "dropped" has now waited 4.4 s and "late" 4.3 s, and neither is given up. After 0.3 s more
    // both are. The delayed reply arrives 6 s after its request and still runs its callback.
    wait(4.3);
    EXPECT_TRUE(heard.empty());
    wait(0.3);
    EXPECT_THAT(heard, ElementsAre("dropped lost", "late lost"));
    wait(2);
    EXPECT_THAT(heard, ElementsAre("dropped lost", "late lost", "late0"));

    // A break loses every reply under way at once.
    heard.clear();
    local.mishaps.delay(Ping, 1);
    ask(0, "cut");
    Game.closeNetWork();
    wait(0.2);
    EXPECT_THAT(heard, ElementsAre("cut lost"));
    // Five seconds outlast both the delayed reply and the time-out, so a second "cut lost" or a
    // late answer would show up here.
    wait(5);
    EXPECT_THAT(heard, ElementsAre("cut lost"));
}

TEST_F(Net, ARequestMadeByACallbackAfterALongFrameHasItsWholeWait) {
    // As after a login: the reply comes at the end of a long frame, and its callback asks the next thing at once.
    local.mishaps.delay(Next, 4.4);
    netCom().send(Ping, {0}, {this, [this](const CodeReply&) { netCom().send(Next, {0}, note("next")); }});
    // The answer to Next takes 4.4 s. If its wait were counted from the start of this 0.25 s
    // frame, it would stand at 4.65 s, past the limit, when the answer came.
    step(0.25);
    wait(4.5);
    EXPECT_THAT(heard, ElementsAre("next0"));
    EXPECT_EQ(count('t'), 0);
    EXPECT_FALSE(logged("time out cmd"));
}

TEST_F(Net, ASlowReplyShowsTheLoadingViewUntilItComes) {
    const auto isLoading = [] {
        const LoadingWait* view = Game.tinyCom->getView<LoadingWait>();
        return view && view->isVisible();
    };
    // The reply takes 2 s: at 0.9 s the view is still hidden, at 1.8 s it shows, and at 2.3 s it
    // is gone.
    local.mishaps.delay(Ping, 2);
    netCom().send(Ping, {0});
    wait(0.9);
    EXPECT_FALSE(isLoading());
    wait(0.9);
    EXPECT_TRUE(isLoading());
    wait(0.5);
    EXPECT_FALSE(isLoading());
}

TEST_F(Net, OnlyTheLastRequestMadeWhileDisconnectedKeepsItsNumber) {
    Game.closeNetWork(true);
    netCom().send(Ping, {1}, note("stale"));
    Game.reconnect({this, [this] { netCom().send(cmd::AccountConnect, {0}, note("fresh")); }});
    wait(0.2);
    EXPECT_THAT(heard, ElementsAre("fresh0"));
}

TEST_F(Net, ATimeOutSendsProbesAndThreeAnswersMendTheNet) {
    // The rank list stands for a request that nobody answers; the game itself has no such gap.
    const ExpectedFindings unanswered("request without a server handler", {std::to_string(RankList.id)});
    // A time-out sends five probes. Losing 2 leaves three answers and the net counts as good;
    // losing 3 leaves two and it is marked bad.
    for (const int lost : {2, 3}) {
        local.mishaps.drop(Ping);
        local.mishaps.drop(RankList);
        netCom().send(Ping, {0});
        netCom().send(RankList, {0});
        // The regular heartbeat uses the same command as the probes, so it is stopped to keep it
        // out of the counts and the mishaps.
        Game.connectHandler->stopHeartBeat();
        local.mishaps.drop(cmd::HeartBeat, lost);
        acts.clear();
        wait(4.4);
        EXPECT_EQ(acts, "");
        wait(0.3);
        EXPECT_EQ(acts, "ssssst");
        EXPECT_EQ(Game.networkMgr->getNetBad(), lost == 3);
        wait(5);
    }

    // A break forgets the three that are outstanding, so the next time-out probes again.
    Game.closeNetWork();
    wait(0.2);
    local.mishaps.drop(Ping);
    netCom().send(Ping, {0});
    const size_t earlier = local.received(cmd::HeartBeat).size();
    wait(4.7);
    EXPECT_EQ(local.received(cmd::HeartBeat).size(), earlier + 5);
}

TEST_F(Net, TheHeartBeatSetsTheClockAndItsSilenceMarksTheNetBad) {
    local.world().setTime(1'700'000'000);
    local.mishaps.delay(cmd::HeartBeat, 0.4);
    wait(9);
    EXPECT_TRUE(local.received(cmd::HeartBeat).at(0) == Value::list({2}));
    // The expected clock is the 9 s waited plus 0.2 s, half of the 0.4 s by which the reply was
    // delayed.
    EXPECT_NEAR(TimeUtil.getCurTimeStamp(), 1'700'000'009.2, 0.05);

    Game.connectHandler->stopHeartBeat();
    wait(29);
    EXPECT_FALSE(Game.networkMgr->getNetBad());
    wait(1);
    EXPECT_TRUE(Game.networkMgr->getNetBad());
}

TEST_F(Net, ALossIsRetriedSixTimesAndAConnectStartsTheCountAgain) {
    local.setListening(false);
    local.dropConnections();
    wait(2);
    local.setListening(true);
    wait(1);
    EXPECT_TRUE(netCom().isConnected());
    EXPECT_EQ(count('o'), 1);

    acts.clear();
    local.setListening(false);
    local.dropConnections();
    wait(6);
    // Seven closings are the loss itself and six failed retries. Retries used up in the first half
    // would make the number smaller if connecting had not restarted the count.
    EXPECT_EQ(count('c'), 7);
    EXPECT_TRUE(Game.networkMgr->getIsNetClosed());
}

TEST_F(Net, ABrokenStreamReconnectsButAKickOrLogoutNeverDoes) {
    local.kick(local.player(), KickReason::LoggedInElsewhere);
    wait(2);
    EXPECT_EQ(acts, "c");
    EXPECT_EQ(Game.getNetCloseReason(), GAME_NETCLOSE_REASON::CLOSE_10007002);

    Game.closeNetWork();
    wait(0.2);
    local.sendRaw(std::string(2, '\0'));
    wait(1);
    // The two openings follow closeNetWork and the broken stream; the kick before them brought
    // none.
    EXPECT_EQ(count('o'), 2);

    local.dropConnections();
    wait(0.2);
    Game.logOut();
    wait(2);
    EXPECT_EQ(count('o'), 2);
}

TEST_F(Net, AFailedProbeClosesTheNet) {
    network().simulateOffline(true);
    wait(1.2);
    EXPECT_TRUE(netCom().getHostError());
    EXPECT_TRUE(Game.networkMgr->getIsNetClosed());
}

}  // namespace
