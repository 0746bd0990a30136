/*
 * Holds the connection to the game server and turns what happens on the socket into tasks that
 * `runCommands` runs later. `open` queues `create`, which wires up a new socket; a connect then
 * queues `announceConnected` and a loss queues `handleClose`, while received bytes go through
 * `splitter_` into the request book. `creating_` bars a second `create` until the connect is
 * announced or the connection is lost or broken off. `reconnectArmed_` decides whether a loss
 * leads to `tryAgain`, which retries on a timer or gives up.
 */
#include "lib/ServerLink.h"

#include "Game.h"
#include "config/Settings.h"
#include "data/GameCom.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Services.h"
#include "lib/ConnectHandler.h"
#include "lib/NetworkManager.h"
#include "lib/RequestBook.h"
#include "types/ShellEvents.h"
#include "ui/slg/SlgMapCom.h"

namespace {

constexpr KeepAlive kKeepAlive{.idleSeconds = 30, .intervalSeconds = 8, .probes = 3};
constexpr double kProbePeriod = 1;
constexpr double kHostErrorGrace = 10;
constexpr double kIdleLimit = 180;
constexpr int kAttemptLimit = 6;
constexpr double kAttemptDelay = 0.5;

}  // namespace

void ServerLink::open(const std::string& host, int port, const Task& connected) {
    // The socket under way stays, and so must the news that it has connected.
    if (!creating_) commands_.clear();
    commands_.push_back({this, [=, this] { create(host, port, connected); }});
}

// A manual call also drops queued work, stops a pending retry and leaves reconnecting disarmed.
// Any other call needs a socket to break, and arms reconnecting.
void ServerLink::clean(bool manual) {
    if (manual) {
        commands_.clear();
        scheduler().unschedule(retryTimer_);
    } else if (!socket_) {
        return;
    }
    breakConnection(true);
    reconnectArmed_ = !manual;
    if (Game.connectHandler) Game.connectHandler->setIsDoingConnect(false);
}

void ServerLink::breakConnection(bool closeSocket) {
    requests_.abandon();
    requests_.clearWaits();
    // Without a socket the queue may hold the `create` that `open` has just put there, so it is
    // cleared only when there are socket events to forget. The callbacks go too, so that an
    // abandoned socket cannot report into the next connection.
    if (socket_) {
        commands_.clear();
        socket_->onConnect = socket_->onClose = nullptr;
        socket_->onData = nullptr;
        socket_->onError = nullptr;
    }
    abandoned_ = closeSocket ? nullptr : std::move(socket_);
    socket_.reset();
    creating_ = false;
    splitter_ = {};
    if (!Game.networkMgr) return;
    Game.networkMgr->forgetProbes();
    Game.networkMgr->setNetBad(true, true);
}

bool ServerLink::isIdleTooLong() const {
    const std::optional<double> last = requests_.lastReceiveTime();
    // Before the first message there is no time to measure from, which counts as too long, so
    // `tryAgain` then gives up at once.
    return !last || service<DeviceClock>().steady() - *last > kIdleLimit;
}

void ServerLink::send(std::string_view frame) {
    if (socket_ && socket_->send(frame)) ++nextSeq_;
}

void ServerLink::probe(double dt) {
    if (hostError_ && (hostErrorTime_ += dt) > kHostErrorGrace && Game.connectHandler && Game.isGameNeedReconn() &&
        !Game.connectHandler->getPauseUpdate())
        Game.closeNetWork(true);
    if (probeCountdown_ > 0) {
        probeCountdown_ -= dt;
        return;
    }
    probeCountdown_ = kProbePeriod;
    if (std::exchange(probing_, true)) return;
    network().lookUp(settings().probeHost, {this, [this](const std::string& address) {
                                                probing_ = false;
                                                if (!address.empty()) return;
                                                if (Game.networkMgr) Game.networkMgr->setNetBad(true, true);
                                                hostError_ = true;
                                                hostErrorTime_ = 0;
                                            }});
}

void ServerLink::runCommands() {
    // The count is taken first, so commands that queue others cannot keep the loop going; the
    // queue is checked as well because a command may clear it, as `breakConnection` does.
    for (size_t batch = commands_.size(); batch > 0 && !commands_.empty(); --batch) {
        // A copy, taken off the queue first: `create` gets the host and callback by reference from
        // inside the command, which must outlive a cleared queue.
        const Task command = commands_.front();
        commands_.pop_front();
        command();
    }
}

void ServerLink::create(const std::string& host, int port, const Task& connected) {
    Game.setNetCloseReason(std::nullopt);
    if (creating_) return;
    scheduler().unschedule(retryTimer_);
    reconnectArmed_ = true;
    host_ = host;
    port_ = port;
    connected_ = connected;
    requests_.clearWaits();
    Game.networkMgr->forgetProbes();
    splitter_ = {};

    socket_ = std::make_unique<TcpSocket>();
    socket_->onConnect = {this, &ServerLink::onConnect};
    socket_->onData = {this, &ServerLink::onData};
    socket_->onClose = {this, [this] {
                            printInfo("Socket Closed!");
                            onLoss(true);
                        }};
    // After giving up, `reconnectArmed_` is false and an error queues nothing, whereas a close is
    // reported in any case.
    socket_->onError = {this, [this](const std::string& message) {
                            printRelease("Socket Error : %s", message);
                            onLoss(reconnectArmed_);
                        }};
    creating_ = true;
    socket_->setKeepAlive(kKeepAlive);
    socket_->connect(host, port);
}

void ServerLink::onConnect() {
    hostError_ = false;
    hostErrorTime_ = 0;
    retryCount_ = 0;
    // `creating_` stays true until this task has run, so an `open` in between leaves the queue
    // alone.
    commands_.push_back({this, &ServerLink::announceConnected});
    printInfo("Socket Connet OK");
}

void ServerLink::onData(std::string_view bytes) {
    splitter_.append(bytes);
    while (std::optional<Frame> frame = splitter_.next()) requests_.enqueue(std::move(*frame));
    if (!splitter_.isBroken()) return;
    printError("Socket Error : the stream holds no frame");
    socket_->close();
    onLoss(true);
}

void ServerLink::onLoss(bool reported) {
    creating_ = false;
    splitter_ = {};
    requests_.clearWaits();
    if (reported) commands_.push_back({this, &ServerLink::handleClose});
}

void ServerLink::announceConnected() {
    Game.dispatchCustomEvent(GlobalEvent::CMD_NET_EVENT,
                             NetEvent{.act = "o", .net = formatText("%s:%d", host_, port_)});
    connected_();
    Game.tinyCom->setCanShowLoading(true);
    Game.tinyCom->closeLoadingView();
    creating_ = false;
}

void ServerLink::handleClose() {
    // A kick or a refusal may have come just before the close, and must be known before anything reconnects.
    requests_.dispatchReceived();
    Game.onDisconnected(host_, port_);
    creating_ = false;
    if (!Game.checkStopReason() && reconnectArmed_) tryAgain();
}

void ServerLink::tryAgain() {
    Game.tinyCom->openLoadingView();
    if (Game.slgMapCom) Game.slgMapCom->onNetClose();
    // The count goes back to 0 on a connect, so the limit is for failures in a row: six retries,
    // each half a second after its loss, and the seventh loss gives up.
    if (retryCount_ < kAttemptLimit && !isIdleTooLong()) {
        ++retryCount_;
        retryTimer_ = scheduler().scheduleOnce({this, [] { Game.closeNetWork(); }}, kAttemptDelay);
        return;
    }
    Game.networkMgr->setNetBad(true, true);
    Game.closeNetWork(true);
    Game.showNetCloseTips();
    reconnectArmed_ = false;
    retryCount_ = 0;
}
