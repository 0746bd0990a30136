/*
 * Opens the connection to the game server, then sends a heartbeat every 8 seconds and watches for
 * silence. A successful connect dispatches an event that onConnectOk hears, and then starts the
 * heartbeat. Each reply sets the clock and the time of last contact, and update marks the net bad
 * once 30 seconds pass without a new one. NetworkManager in turn pauses update while the net is
 * bad.
 */
#include "lib/ConnectHandler.h"

#include "Game.h"
#include "lib/NetCom.h"
#include "lib/NetworkManager.h"
#include "lib/TimeEx.h"
#include "protocol/account.h"

GAME_MODULE(ConnectHandler)

namespace {

constexpr std::string_view kConnectedEvent = "CONNECT_HANDLE_NET_FINISH_CONNECT_SERVER";
constexpr double kHeartBeatPeriod = 8;
constexpr double kSilenceLimit = 30;

}  // namespace

ConnectHandler::ConnectHandler() {
    registerEventListener(kConnectedEvent, &ConnectHandler::onConnectOk);
}

void ConnectHandler::doConnect() {
    printInfo("[NET DEBUG] Start Reconnect................................");
    // Without a host initNetWork merely shows a message, so no connect counts as being under way.
    doingConnect_ = address_.host.has_value();
    state_ = ConnectState::ConnectRetrying;
    netCom().initNetWork(address_.host, address_.port, {this, [this] {
                                                            Game.dispatchCustomEvent(kConnectedEvent);
                                                            startHeartBeat();
                                                        }});
}

void ConnectHandler::onConnectOk() {
    printInfo("[NET DEBUG] : Connect OK!!!");
    // The list is swapped out first, so each callback runs once, and one registered during this
    // loop waits for the next connect.
    for (const Task& connected : std::exchange(connectOkCallbacks_, {})) connected();
    state_ = ConnectState::ConnectOk;
    doingConnect_ = false;
    Game.onGameFinishLogin();
}

void ConnectHandler::startHeartBeat() {
    heartBeatRunning_ = true;
    heartBeatCountdown_ = kHeartBeatPeriod;
}

void ConnectHandler::setPauseUpdate(bool paused) {
    paused_ = paused;
    if (paused) lastHeartBeatReply_.reset();
}

void ConnectHandler::update(double dt) {
    if (paused_) return;
    const bool netBad = Game.networkMgr->getNetBad();
    if (lastHeartBeatReply_ && TimeUtil.getCurTimeStamp() - *lastHeartBeatReply_ >= kSilenceLimit) {
        // Forgetting the reply time keeps the same silence from being reported again on the next
        // frame.
        lastHeartBeatReply_.reset();
        if (!netBad) Game.networkMgr->setNetBad(true);
    } else if (heartBeatRunning_ && !netBad && (heartBeatCountdown_ -= dt) <= kTimeSlack) {
        heartBeatCountdown_ = kHeartBeatPeriod;
        sendHeartBeat();
    }
}

int ConnectHandler::sendHeartBeat(Callback<void(const s2c_heart_beat&)> answered) {
    // The round trip is timed on the steady clock, since another reply may set the synchronised one meanwhile.
    const double sentAt = TimeUtil.getOriginTime();
    request(cmd::HeartBeat, {++heartBeatNumber_}, [=, this](const s2c_heart_beat& reply) {
        answered(reply);
        // The server's milliseconds are turned into seconds and moved on by half the round trip: a
        // time of 50000 with a trip of 0.2 s gives 50.1.
        lastHeartBeatReply_ = reply.time / 1000.0 + (TimeUtil.getOriginTime() - sentAt) / 2;
        TimeUtil.setCurTimeStamp(*lastHeartBeatReply_);
    });
    // NetworkManager matches this number against the syc of the replies to its probes.
    return heartBeatNumber_;
}
