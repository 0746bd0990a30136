#pragma once

#include <list>
#include <unordered_map>

#include "engine/platform/TcpSocket.h"
#include "protocol/account.h"
#include "server/Journal.h"
#include "server/Mishaps.h"
#include "server/Rules.h"
#include "server/World.h"

namespace server {

class HttpServer;

struct ServerOptions {
    /// 0 picks a free one.
    int port = 0;
    /// The world's file; empty for a world that is not saved.
    std::string savePath = {};
    /// Of the operator's web API; 0 picks a free one, and without one there is no such API.
    std::optional<int> httpPort = {};
    /// What `World::save` gave, to start from in place of the file.
    const Value* world = nullptr;
    /// A test's own handlers and hooks, which replace the features'.
    std::function<void(Feature&)> extra = {};
    /// Signs what the operator tells the web API. Empty, it is read from `operator.key` beside the save, which the
    /// first start makes; a server with neither takes no word from the operator.
    std::string operatorKey = {};
    /// The journal beside the world's file is written into it anew at this many bytes; 0 for as many as the world's
    /// file holds, and at least `Journal::kLeastBound`.
    size_t journalBound = 0;
};

/// The local game server: listens on loopback, logs clients in, and passes their requests to the features. It has no
/// thread of its own, and works only while it is polled.
class Server : public Owner {
public:
    static constexpr int kDefaultPort = 8721;

    /// Reads every table that the features keep their rules in, and throws a plain message when the game's files are
    /// not there: without them a server must not start, whether its world is new or saved.
    static void loadTables();

    /// Throws when the port is taken, or when the world cannot be written to its file. A damaged save is set aside.
    explicit Server(ServerOptions options = {});
    /// Saves.
    ~Server() override;

    int port() const { return port_; }
    const ServerOptions& options() const { return options_; }
    World& world() { return world_; }
    /// Throws unless the options asked for it.
    HttpServer& http();
    const Rules& rules() const { return rules_; }
    Player& player(const std::string& account = World::kDemoAccount) { return world_.playerOf(account); }

    /// Does what is due; with nothing to do, waits up to that long for a client.
    void poll(double waitSeconds = 0);
    /// For a client in this process: works until nothing is in flight between the two, nor anywhere in `io()`.
    void settle();
    /// Writes what changed since the last save as one line of the journal, and gives whether the world is on disk
    /// (always, for a world that is not saved). After a failure it writes the world whole. A failure names the file.
    bool save();
    /// Before an answer that confirms a change leaves: as `save`, except that after a failure the world is written
    /// again only when its round of saving is due, and until then this gives false.
    bool saveToConfirm();

    /// Tells the player's connection the reason, after the save that holds what it was told before, and closes it.
    void kick(Player& player, KickReason reason);
    void ban(Player& player, int64_t until, int code);

    // ---- For tests
    Mishaps mishaps;
    /// Closes every connection without a word.
    void dropConnections();
    /// While false, connections are refused.
    void setListening(bool listening);
    /// Sends bytes to every client as they are.
    void sendRaw(std::string_view bytes);
    /// The payloads of the latest requests with that command, oldest first.
    std::vector<Value> received(int command) const;
    /// The latest requests with a command in [low, high], oldest first: each command and its payload's first value.
    std::vector<std::pair<int, Value>> receivedBetween(int low, int high) const;
    /// The latest requests as they came, oldest first, a login's body as it reads once opened.
    const std::deque<Frame>& requests() const { return history_; }

private:
    struct Session;
    struct Pending {
        Weak<Session> session;
        Frame request;
        Mishap mishap;
        double dueAt;
    };
    void accept(std::unique_ptr<TcpSocket> socket);
    void receive(Session& session, std::string_view bytes);
    /// At once, dropping what it holds.
    void close(Session& session);
    /// Logs its player out, answers it no more, and closes it once what it holds has left.
    void end(Session& session);
    /// Drops the session from those that the uid's pushes go to, unless another has taken its place.
    void forget(const Session& session, int64_t uid);
    /// Keeps bytes for that client until `send`; `confirms` when they tell of the world, as all but a heartbeat do.
    void hold(Session& session, std::string_view bytes, bool confirms);
    /// Holds the reply and the pushes of one request, in their order.
    void serve(Session& session, const Frame& request, const Mishap& mishap);
    /// Saves once for all that is held, then sends it; or, when the world cannot be written, gives each client that
    /// holds anything the maintenance kick.
    void send();
    Frame answer(Session& session, const Frame& request, int refusal);
    s2c_account_login logIn(Session& session, std::string_view body, int refusal);
    /// Holds each push for its player's client.
    void deliver(std::vector<World::Push> pushes);
    /// Sends the maintenance kick to that connection alone, logged in or not, and closes it.
    void kickForMaintenance(Session& session);

    const ServerOptions options_;
    Network network_;
    int port_;
    std::unique_ptr<TcpListener> listener_;
    const Rules rules_;
    World world_;
    std::unique_ptr<HttpServer> http_;
    std::list<Session> sessions_;
    /// The session of each player who is logged in, by uid: where its pushes go.
    std::unordered_map<int64_t, Session*> sessionOf_;
    std::list<Pending> pending_;
    std::deque<Frame> history_;
    /// Writes the whole world anew and empties the journal: as the server starts and stops, when the journal is full,
    /// and after a failure.
    bool saveWhole();

    Journal journal_;
    double nextSaveAt_ = 0;
    /// Whether the latest try to write the world succeeded.
    bool onDisk_ = true;
    /// Whether what is held tells of the world, and must wait for a save.
    bool confirms_ = false;
};

}  // namespace server
