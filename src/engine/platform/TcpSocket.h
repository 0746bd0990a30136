#pragma once

#include "engine/platform/Network.h"

/// When an idle connection is probed, how often, and how many unanswered probes end it.
struct KeepAlive {
    int idleSeconds = 0;
    int intervalSeconds = 0;
    int probes = 0;
};

/// One TCP connection. Its events come while its network is polled. `onClose` or `onError` is the last of them, and
/// there are none after `close` or its destruction, which an event's handler may cause.
class TcpSocket {
public:
    explicit TcpSocket(Network& owner = network());
    TcpSocket(const TcpSocket&) = delete;
    ~TcpSocket();

    Task onConnect;
    Callback<void(std::string_view bytes)> onData;
    /// The peer has closed the connection.
    Task onClose;
    Callback<void(const std::string& message)> onError;

    /// Before `connect`.
    void setKeepAlive(KeepAlive keepAlive);
    /// The host is a name or an address.
    void connect(const std::string& host, int port);
    bool isConnected() const;
    /// Queues the bytes; false when there is no connection. A peer that stops reading ends in `onError`.
    bool send(std::string_view bytes);
    /// What the system has already taken is still delivered.
    void close();

    struct Connection;

private:
    friend class TcpListener;

    std::shared_ptr<Network::State> network_;
    std::shared_ptr<Connection> connection_;
};

/// Accepts connections on the loopback interface.
class TcpListener {
public:
    using Accepted = Callback<void(std::unique_ptr<TcpSocket> socket)>;

    /// Port 0 picks a free one. Throws when the port is taken.
    TcpListener(Network& owner, int port, Accepted accepted);
    TcpListener(const TcpListener&) = delete;
    ~TcpListener();

    int getPort() const;
    /// While not accepting, connections are refused as by a closed port, but the port stays this listener's, so
    /// that it can accept again on the same one.
    void setAccepting(bool accepting);

private:
    struct Acceptor;
    static void acceptNext(const std::shared_ptr<Acceptor>& acceptor);

    std::shared_ptr<Network::State> network_;
    std::shared_ptr<Acceptor> acceptor_;
};
