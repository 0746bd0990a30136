// Sockets and listeners are here as well, so that the socket library is compiled once.
#include "engine/platform/Network.h"

#include <netinet/tcp.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/TcpSocket.h"

using asio::ip::tcp;

namespace {
// 16 × 1,048,576 = 16,777,216 bytes that one socket may hold queued before it is given up.
constexpr size_t kUnsentLimit = 16 << 20;
}

// What the sockets, listeners and lookups of one `Network` share. Sockets and listeners hold it by
// `shared_ptr`, so the context that their operations run on lasts as long as any of them.
struct Network::State {
    using Resolved = std::function<void(std::optional<asio::ip::address>)>;

    // Finds one address for a host, or none. `resolved` runs from a later poll, never inside this
    // call, and `pending` counts the lookup until just before then.
    void resolve(const std::string& host, Resolved resolved) {
        ++pending;
        asio::error_code notAnAddress;
        const auto literal = asio::ip::make_address(host, notAnAddress);
        if (offline || host.empty() || !notAnAddress) {
            return asio::post(context, [=, this, known = !offline && !notAnAddress] {
                --pending;
                resolved(known ? std::optional(literal) : std::nullopt);
            });
        }
        resolver.async_resolve(host, "", tcp::resolver::flags(), [=, this](asio::error_code, const auto& entries) {
            --pending;
            std::optional<asio::ip::address> best;
            for (const auto& entry : entries) {
                // The first IPv4 address wins, else the first of any sort: from v6 A, v4 B, v4 C,
                // A is taken, B replaces it and C changes nothing. A failed lookup has no entries
                // and leaves `best` empty.
                if (!best || (best->is_v6() && entry.endpoint().address().is_v4())) best = entry.endpoint().address();
            }
            resolved(best);
        });
    }

    /// Every connection that is connecting or connected.
    std::set<TcpSocket::Connection*> connections;
    std::set<int> listeningPorts;
    int pending = 0;
    bool offline = false;
    asio::io_context context{1};
    tcp::resolver resolver{context};
};

/// The part of a socket that operations in progress keep alive.
struct TcpSocket::Connection : std::enable_shared_from_this<Connection> {
    Connection(TcpSocket& front, Network::State& state) : owner(&front), network(&state), socket(state.context) {}

    void connectTo(const tcp::endpoint& endpoint) {
        // Each handler holds the connection through `self`, so its buffers outlive the
        // `TcpSocket`. A null `owner` tells it that the socket has closed meanwhile and that
        // nothing may be reported.
        socket.async_connect(endpoint, [self = shared_from_this()](asio::error_code error) {
            if (!self->owner) return;
            if (error) return self->end(error);
            self->begin();
            self->owner->onConnect();
        });
    }

    // Common start of outgoing and accepted connections, called once the system's socket is
    // connected.
    void begin() {
        asio::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        // `flush` writes synchronously on the main thread, and without this a full send buffer
        // would stall it.
        socket.non_blocking(true, ignored);
        if (keepAlive) {
            socket.set_option(tcp::socket::keep_alive(true), ignored);
            for (const auto& [option, value] : {std::pair{TCP_KEEPIDLE, keepAlive->idleSeconds},
                                                {TCP_KEEPINTVL, keepAlive->intervalSeconds},
                                                {TCP_KEEPCNT, keepAlive->probes}})
                setsockopt(socket.native_handle(), IPPROTO_TCP, option, &value, sizeof value);
        }
        localPort = socket.local_endpoint(ignored).port();
        remotePort = socket.remote_endpoint(ignored).port();
        connected = true;
        // An outgoing connection has been in the set since `connect`; an accepted one enters it
        // here.
        network->connections.insert(this);
        read();
    }

    // Keeps one read in flight at a time, as every read fills the same `chunk`.
    void read() {
        socket.async_read_some(asio::buffer(chunk), [self = shared_from_this()](asio::error_code error, size_t size) {
            if (!self->owner) return;
            if (error) return self->end(error);
            self->received += size;
            self->owner->onData({self->chunk.data(), size});
            // The `onData` handler may have closed or destroyed the socket, so the owner is
            // checked again before reading on.
            if (self->owner) self->read();
        });
    }

    /// A failed write is not reported here: the read hears of the broken connection, after the bytes that preceded it.
    void flush() {
        // Writes what the system takes now and waits with the rest: of 100,000 bytes with 60,000
        // taken, 40,000 stay in `unsent`. A full buffer gives `would_block` and keeps the bytes;
        // any other error drops them.
        asio::error_code error;
        unsent.erase(0, socket.write_some(asio::buffer(unsent), error));
        waitingToWrite = !unsent.empty() && (!error || error == asio::error::would_block);
        if (!waitingToWrite) return unsent.clear();
        socket.async_wait(tcp::socket::wait_write, [self = shared_from_this()](asio::error_code) {
            if (!self->owner) return;
            if (self->unsent.size() > kUnsentLimit) return self->end(asio::error::no_buffer_space);
            self->flush();
        });
    }

    // Closes first and reports afterwards, because the handler may destroy the socket. `front` is
    // taken before `close` clears `owner`, and nothing is touched after the callback.
    void end(asio::error_code error) {
        const TcpSocket& front = *owner;
        close();
        error == asio::error::eof ? front.onClose() : front.onError(error.message());
    }

    void close() {
        // Makes a second call harmless, such as the destructor's after `end`. Operations still
        // pending finish later and find `owner` null.
        if (!owner) return;
        asio::error_code ignored;
        socket.close(ignored);
        network->connections.erase(this);
        owner = nullptr;
        connected = false;
    }

    /// Null once closed.
    TcpSocket* owner;
    Network::State* network;
    tcp::socket socket;
    std::optional<KeepAlive> keepAlive;
    std::array<char, 16 * 1024> chunk;
    std::string unsent;
    bool waitingToWrite = false;
    bool connected = false;

    int localPort = 0;
    int remotePort = 0;
    // Counts bytes as `send` accepts them, queued ones included, so that `hasTrafficWith` can
    // compare it with the far end's `received`.
    uint64_t sent = 0;
    uint64_t received = 0;
    /// Its other end has been seen in this process.
    bool paired = false;
};

Network& network() {
    // Asked before `service` creates the object, so that it is added to `io()` only once.
    const bool isNew = !findService<Network>();
    if (isNew) io().add(service<Network>());
    return service<Network>();
}

Network::Network() : state_(std::make_shared<State>()) {}

Network::~Network() = default;

void Network::lookUp(const std::string& host, const Callback<void(const std::string&)>& done) {
    state_->resolve(host, [done](const auto& address) { done(address ? address->to_string() : ""); });
}

void Network::simulateOffline(bool offline) {
    state_->offline = offline;
}

void Network::poll() {
    // A context that has run out of work stays stopped, and would run no later handlers without a
    // restart.
    state_->context.restart();
    state_->context.poll();
}

void Network::waitAndPoll(double seconds) {
    state_->context.restart();
    // Waits for one handler at most, 0.05 seconds being 50,000 microseconds; `poll` then runs
    // whatever else is ready.
    state_->context.run_one_for(std::chrono::microseconds(int64_t(seconds * 1e6)));
    poll();
}

bool Network::isBusy() const {
    // Established connections do not count, however much they carry; `hasTrafficWith` covers
    // those.
    return state_->pending > 0 || std::ranges::any_of(state_->connections, [](auto* one) { return !one->connected; });
}

bool Network::hasTrafficWith(const Network& peer) const {
    // A connection's far end is found by its pair of ports, so that a check costs as many steps as there are
    // connections, however many a test opens.
    const auto portsOf = [](int local, int remote) { return uint64_t(uint32_t(local)) << 32 | uint32_t(remote); };
    const auto isAwaited = [&](const State& from, const State& to) {
        std::unordered_map<uint64_t, TcpSocket::Connection*> connected;
        for (TcpSocket::Connection* other : to.connections) {
            if (other->connected) connected.try_emplace(portsOf(other->localPort, other->remotePort), other);
        }
        bool awaited = false;
        for (TcpSocket::Connection* near : from.connections) {
            // The ports are swapped to find the other end: a connection from 50000 to 7000 looks
            // for the one from 7000 to 50000.
            const auto far = connected.find(portsOf(near->remotePort, near->localPort));
            if (far == connected.end()) {
                // Without a far end, something is still due if this end is connecting, if its far
                // end was seen before and has closed since, or if the peer listens on that port
                // and has yet to accept.
                awaited |= !near->connected || near->paired || to.listeningPorts.contains(near->remotePort);
            } else {
                near->paired = far->second->paired = true;
                awaited |= far->second->received != near->sent;
            }
        }
        return awaited;
    };
    // Both directions are needed, since each walk compares only the bytes that its `from` side has
    // sent.
    return isAwaited(*state_, *peer.state_) | isAwaited(*peer.state_, *state_);
}

TcpSocket::TcpSocket(Network& owner)
    : network_(owner.state_), connection_(std::make_shared<Connection>(*this, *network_)) {}

TcpSocket::~TcpSocket() {
    close();
}

void TcpSocket::setKeepAlive(KeepAlive keepAlive) {
    // Read when the connection begins, so a later change does not reach the system's socket.
    connection_->keepAlive = keepAlive;
}

void TcpSocket::connect(const std::string& host, int port) {
    // The insertion fails while connecting or connected, and `owner` is null after a close, so a
    // used socket cannot be started again. Entering the set here makes `isBusy` true from the
    // lookup on.
    if (!connection_->owner || !network_->connections.insert(connection_.get()).second)
        fail("a socket connects only once");
    network_->resolve(host, [self = connection_, port](const auto& address) {
        if (!self->owner) return;
        address ? self->connectTo(tcp::endpoint(*address, port)) : self->end(asio::error::host_not_found);
    });
}

bool TcpSocket::isConnected() const {
    return connection_->connected;
}

bool TcpSocket::send(std::string_view bytes) {
    if (!isConnected()) return false;
    connection_->sent += bytes.size();
    connection_->unsent += bytes;
    // While a wait is under way the bytes only join the queue, which keeps their order and a
    // single wait.
    if (!connection_->waitingToWrite) connection_->flush();
    // The overflow is not reported from here: the woken handler in `flush` finds the queue over
    // the limit and ends the connection, so `onError` comes during a poll and this call still
    // returns true.
    if (connection_->unsent.size() > kUnsentLimit) {
        asio::error_code ignored;
        connection_->socket.shutdown(tcp::socket::shutdown_send, ignored);  // Wakes the waiting write.
    }
    return true;
}

void TcpSocket::close() {
    connection_->close();
}

struct TcpListener::Acceptor {
    Weak<Network> network;
    tcp::acceptor acceptor;
    Accepted accepted;
    int port = 0;
    /// Bound without listening while nothing is accepted: it keeps the port from every other socket.
    std::optional<tcp::socket> holder;
};

TcpListener::TcpListener(Network& owner, int port, Accepted accepted) : network_(owner.state_) {
    try {
        const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
        acceptor_.reset(new Acceptor{owner, tcp::acceptor(network_->context, endpoint), accepted});
    } catch (const std::system_error& error) {
        fail("cannot listen on port %d: %s", port, error.code().message());
    }
    // Read back from the system, since a requested port of 0 becomes a real number only on
    // binding.
    acceptor_->port = acceptor_->acceptor.local_endpoint().port();
    network_->listeningPorts.insert(acceptor_->port);
    acceptNext(acceptor_);
}

TcpListener::~TcpListener() {
    asio::error_code ignored;
    // Ends the pending accept with `operation_aborted`, whose handler then returns without
    // accepting anything.
    acceptor_->acceptor.close(ignored);
    acceptor_->holder.reset();
    network_->listeningPorts.erase(acceptor_->port);
}

int TcpListener::getPort() const {
    return acceptor_->port;
}

void TcpListener::setAccepting(bool accepting) {
    Acceptor& self = *acceptor_;
    // The acceptor being open is itself the state, so repeating a setting does nothing.
    if (accepting == self.acceptor.is_open()) return;
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), self.port);
    if (accepting) {
        // The holder is not listening, so the acceptor may bind beside it before it lets go: the port is never free.
        try {
            self.acceptor = tcp::acceptor(network_->context, endpoint);
        } catch (const std::system_error& error) {
            fail("cannot listen on port %d again: %s", self.port, error.code().message());
        }
        self.holder.reset();
        network_->listeningPorts.insert(self.port);
        acceptNext(acceptor_);
        return;
    }
    asio::error_code error;
    self.acceptor.close(error);
    network_->listeningPorts.erase(self.port);
    tcp::socket holder(network_->context);
    // Each step runs only if those before it succeeded, so the first error is the one logged. The
    // listener then stays paused without a holder.
    holder.open(tcp::v4(), error);
    if (!error) holder.set_option(tcp::socket::reuse_address(true), error);
    if (!error) holder.bind(endpoint, error);
    if (error) return printRelease("cannot hold port %d: %s", self.port, error.message());
    self.holder = std::move(holder);
}

void TcpListener::acceptNext(const std::shared_ptr<Acceptor>& self) {
    self->acceptor.async_accept([self](asio::error_code error, tcp::socket incoming) {
        // An accept that a pause cut short ends here, also when the acceptor is open again by now.
        if (error == asio::error::operation_aborted || !self->acceptor.is_open()) return;
        // The next accept is queued before this one is dealt with, so one that failed does not end
        // the listening.
        acceptNext(self);
        if (error) return;
        auto socket = std::make_unique<TcpSocket>(*self->network);
        socket->connection_->socket = std::move(incoming);
        // Reading begins before the socket is handed over, but data is reported only from a later
        // handler, so `accepted` has time to set the callbacks.
        socket->connection_->begin();
        self->accepted(std::move(socket));
    });
}
