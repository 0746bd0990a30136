#pragma once

#include <memory>
#include <string>

#include "engine/platform/Io.h"

/// The TCP sockets and name lookups of one program. The client's is `network()`; a server in the same process has its
/// own, and polls it itself.
class Network : public IoSource {
public:
    Network();
    ~Network() override;

    /// Gives the host's address as text, or an empty text when the name does not resolve.
    void lookUp(const std::string& host, const Callback<void(const std::string& address)>& done);
    /// While set, no name resolves and nothing connects: a device without a network.
    void simulateOffline(bool offline);

    void poll() override;
    /// As `poll`, but waits up to that long for something to happen.
    void waitAndPoll(double seconds);
    /// A lookup or a connect is under way.
    bool isBusy() const override;
    /// One of the two has yet to hear of a connection, bytes or a close that the other has sent it.
    bool hasTrafficWith(const Network& peer) const;

    struct State;

private:
    friend class TcpListener;
    friend class TcpSocket;

    std::shared_ptr<State> state_;
};

Network& network();
