/*
 * Keeps the good or bad state of the net. A packet time-out sends five heartbeats as probes and
 * marks the net bad, and the third answer among them marks it good again and removes the bad-net
 * display. Each setNetBad call also pauses or resumes ConnectHandler's update, which does not hold
 * up the probes, as they are sent directly.
 */
#include "lib/NetworkManager.h"

#include "Game.h"
#include "lib/ConnectHandler.h"
#include "protocol/account.h"

GAME_MODULE(NetworkManager)

namespace {
constexpr int kProbeCount = 5;
constexpr size_t kGoodBelowOutstanding = 3;
}  // namespace

NetworkManager::NetworkManager() {
    registerEventListener(GlobalEvent::NET_PACKET_TIME_OUT, [this] {
        sendProbes();
        setNetBad(true);
    });
}

void NetworkManager::setNetBad(bool bad, bool closed) {
    // The closed flag sticks while the net is bad: after (true, true), a later (true) leaves it
    // set, and (false) clears it.
    const bool wasClosed = std::exchange(netClosed_, bad && (closed || netClosed_));
    if (std::exchange(netBad_, bad) != bad || wasClosed != netClosed_)
        printRelease("Network Status : %s %s", bad ? "BAD" : "CONNECTED", stackTrace());
    Game.connectHandler->setPauseUpdate(bad);
}

void NetworkManager::sendProbes() {
    // While a batch is outstanding, further time-outs add no probes.
    if (!outstandingProbes_.empty()) return;
    for (int i = 0; i < kProbeCount; ++i) {
        outstandingProbes_.insert(Game.connectHandler->sendHeartBeat(
            {this, [this](const s2c_heart_beat& reply) { onProbeAnswered(reply.syc); }}));
    }
}

void NetworkManager::onProbeAnswered(int number) {
    // Ordinary heartbeats are not in the set, so their numbers end here. Answers to five probes
    // leave 4, 3 and then 2 outstanding, and 2 is the first count below the limit.
    if (!outstandingProbes_.erase(number) || outstandingProbes_.size() >= kGoodBelowOutstanding) return;
    setNetBad(false);
    forgetProbes();
    Game.destroyNetBadUI();
}
