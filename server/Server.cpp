#include "server/Server.h"

#include "config/ConfigCom.h"
#include "config/Settings.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Findings.h"
#include "engine/core/Json.h"
#include "engine/core/Memory.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "server/Feature.h"
#include "server/http/HttpServer.h"

namespace server {
namespace {

constexpr double kSaveInterval = 3;
constexpr size_t kHistoryLength = 2000;
constexpr size_t kAccountLengthLimit = 64;
/// The one byte that starts no MessagePack value.
constexpr const char* kGarbledBody = "\xC1";

double steadyNow() {
    return service<DeviceClock>().steady();
}

/// The frame with the numbers of its body at their edges; as it was when that body would not fit in a frame.
std::string withNumbersAtTheirEdges(Frame frame, const RecordType& type, uint64_t seed) {
    std::string body = numbersAtTheirEdges(type, frame.body, seed);
    if (body.size() <= Frame::kMaxBody) frame.body = std::move(body);
    return frame.toBytes();
}

/// The command's own record where that can carry the code, else the general one.
Frame refusalOf(const Frame& request, const Rules::Handler* handler, int code) {
    if (handler) {
        const RecordType& type = handler->command.reply;
        const auto record = type.create();
        if (int* field = findResultCode(type.info(), record.get())) {
            *field = code;
            return {request.cmd, request.seq, packRecord(type.info(), record.get())};
        }
    }
    return {cmd::CommonErrorCode, request.seq, packRecord(CodeReply{code})};
}

}  // namespace

/// One client's connection.
struct Server::Session : Owner {
    std::unique_ptr<TcpSocket> socket;
    FrameSplitter splitter;
    /// Null until the login is accepted, and again once the session ends.
    Player* player = nullptr;
    /// Nothing more is answered, and the connection closes once what it holds has left: after a logout, a refused
    /// login or a kick.
    bool ending = false;
    /// What it is to hear, in order, waiting for the save that holds what it tells.
    std::string held;
};

void Server::loadTables() {
    try {
        ConfigCom::InitAll();
    } catch (const std::exception& error) {
        fail("the game's files are not found beside it (%s)", error.what());
    }
}

Server::Server(ServerOptions options)
    : options_(std::move(options)),
      port_(options_.port),
      rules_(options_.extra),
      world_(rules_, options_.world ? SavedWorld(*options_.world) : Journal::load(options_.savePath).value_or(SavedWorld())),
      journal_(options_.savePath, options_.journalBound) {
    // A server that cannot keep its world would confirm what a kill takes back: it does not start. What it read, the
    // journal included, is written whole, and the journal starts empty.
    if (!saveWhole()) fail("the world cannot be written to %s", options_.savePath);
    setListening(true);
    if (options_.httpPort) http_ = std::make_unique<HttpServer>(*this, *options_.httpPort);
}

HttpServer& Server::http() {
    if (!http_) fail("this server has no web API");
    return *http_;
}

Server::~Server() {
    trap([this] {
        dropConnections();
        if (!save() || !journal_.isEmpty()) saveWhole();
    });
}

void Server::setListening(bool listening) {
    // A server that is down keeps its port, so that it comes up again where its clients look for it.
    if (listener_) return listener_->setAccepting(listening);
    if (!listening) return;
    listener_ = std::make_unique<TcpListener>(
        network_, port_,
        TcpListener::Accepted{this, [this](std::unique_ptr<TcpSocket> socket) { accept(std::move(socket)); }});
    port_ = listener_->getPort();
}

void Server::poll(double waitSeconds) {
    waitSeconds > 0 ? network_.waitAndPoll(waitSeconds) : network_.poll();
    world_.tick();
    if (http_) http_->poll();
    deliver(world_.takePushes());
    // Every request that has come is answered before one save covers them all: a burst, such as the one that follows
    // a login, costs one write of the world instead of one each.
    for (auto next = pending_.begin(); next != pending_.end();) {
        if (next->dueAt > steadyNow()) {
            ++next;
            continue;
        }
        const Weak<Session>& session = next->session;
        if (session && session->socket->isConnected() && !session->ending) serve(*session, next->request, next->mishap);
        next = pending_.erase(next);
    }
    for (Session& session : sessions_) {
        if (!session.socket->isConnected()) close(session);
        if (session.splitter.isBroken()) end(session);
    }
    deliver(world_.takePushes());
    send();
    sessions_.remove_if([this](const Session& session) {
        if (session.socket->isConnected()) return false;
        if (session.player) forget(session, session.player->uid());
        return true;
    });
    if (steadyNow() >= nextSaveAt_) save();
    // Once what this round tells has left: the journal is kept as short as the world.
    if (onDisk_ && journal_.isFull()) saveWhole();
}

void Server::settle() {
    struct BothEnds : IoSource {
        explicit BothEnds(Server& near) : server(near) {}
        void poll() override {
            server.poll();
            network().poll();
        }
        bool isBusy() const override { return server.network_.hasTrafficWith(network()); }
        Server& server;
    } bothEnds(*this);
    poll();
    io().settle(&bothEnds);
}

bool Server::save() {
    // After a failure the journal may end in a part of a line, which would hide what follows it: the world is written
    // whole instead.
    if (!onDisk_) return saveWhole();
    nextSaveAt_ = steadyNow() + kSaveInterval;
    if (options_.savePath.empty()) return true;
    const std::string changes = world_.takeChanges();
    onDisk_ = changes.empty() || journal_.append(changes);
    world_.changesWritten(onDisk_);
    if (!onDisk_) printError("cannot save the world to %s", options_.savePath);
    return onDisk_;
}

bool Server::saveWhole() {
    nextSaveAt_ = steadyNow() + kSaveInterval;
    if (options_.savePath.empty()) return onDisk_ = true;
    onDisk_ = journal_.rewrite(world_.takeWhole());
    world_.changesWritten(onDisk_);
    if (!onDisk_) printError("cannot save the world to %s", options_.savePath);
    // The whole text, and what its making held, is given back to the system rather than kept for the next.
    handBackFreedMemory();
    return onDisk_;
}

bool Server::saveToConfirm() {
    return onDisk_ || steadyNow() >= nextSaveAt_ ? save() : false;
}

void Server::accept(std::unique_ptr<TcpSocket> socket) {
    Session& session = sessions_.emplace_back();
    session.socket = std::move(socket);
    session.socket->onData = {&session, [this, &session](std::string_view bytes) { receive(session, bytes); }};
}

void Server::receive(Session& session, std::string_view bytes) {
    session.splitter.append(bytes);
    while (std::optional<Frame> request = session.splitter.next()) {
        if (request->cmd == cmd::AccountLogin)
            request->body = decryptLoginBody(request->body, settings().loginPassPhrase).value_or("");
        history_.push_back(*request);
        if (history_.size() > kHistoryLength) history_.pop_front();
        const Mishap mishap = mishaps.take(request->cmd);
        pending_.push_back({session, std::move(*request), mishap, steadyNow() + mishap.delay});
    }
}

void Server::close(Session& session) {
    session.socket->close();
    session.held.clear();
    end(session);
}

void Server::end(Session& session) {
    session.ending = true;
    Player* player = std::exchange(session.player, nullptr);
    if (!player) return;
    forget(session, player->uid());
    world_.setOnline(*player, false);
}

void Server::forget(const Session& session, int64_t uid) {
    if (const auto known = sessionOf_.find(uid); known != sessionOf_.end() && known->second == &session)
        sessionOf_.erase(known);
}

void Server::hold(Session& session, std::string_view bytes, bool confirms) {
    if (!session.socket->isConnected()) return;
    session.held += bytes;
    confirms_ = confirms_ || confirms;
}

void Server::serve(Session& session, const Frame& request, const Mishap& mishap) {
    Frame reply = answer(session, request, mishap.refusal);
    if (mishap.garbled) reply.body = kGarbledBody;
    if (mishap.truncated) reply.body.resize(reply.body.size() / 2);
    const Rules::Handler* handler = rules_.findHandler(request.cmd);
    const bool edged = mishap.edges != 0 && handler && reply.cmd == request.cmd;
    const std::string bytes =
        edged ? withNumbersAtTheirEdges(reply, handler->command.reply, mishap.edges) : reply.toBytes();
    const int copies = mishap.dropped ? 0 : mishap.repeated ? 2 : 1;

    std::vector<World::Push> before, after;
    for (World::Push& push : world_.takePushes())
        (push.afterReply || request.cmd == cmd::AccountLogin ? after : before).push_back(std::move(push));
    deliver(std::move(before));
    for (int copy = 0; copy < copies; ++copy) hold(session, bytes, request.cmd != cmd::HeartBeat);
    deliver(std::move(after));
    if (session.ending) end(session);
}

void Server::send() {
    // What a reply or a push tells is on disk before it leaves, so that no kill can take it back; this holds for what
    // the clock changes as well (a march fought, its drops and its report), which leaves on the second that makes it.
    // A world that could not be written is tried again only when its round of saving is due, and meanwhile whatever
    // is to leave finds it unsaved.
    const bool confirms = std::exchange(confirms_, false);
    const bool waiting = std::ranges::any_of(sessions_, [](const Session& session) { return !session.held.empty(); });
    const bool onDisk = !waiting || (confirms ? saveToConfirm() : onDisk_);
    for (Session& session : sessions_) {
        if (!session.held.empty() && !onDisk) {
            // Nothing that it was to hear could be kept: it is told that the server is down for maintenance, and
            // does not come back on its own.
            kickForMaintenance(session);
        } else if (!session.held.empty()) {
            session.socket->send(std::exchange(session.held, {}));
        }
        if (session.ending && session.socket->isConnected()) close(session);
    }
}

Frame Server::answer(Session& session, const Frame& request, int refusal) {
    Frame reply{request.cmd, request.seq};
    if (request.cmd == cmd::AccountLogin) {
        reply.body = packRecord(logIn(session, request.body, refusal));
        return reply;
    }
    const Rules::Handler* handler = rules_.findHandler(request.cmd);
    const int code = world_.transact([&] {
        Request payload(request.cmd, request.body);
        require(refusal == ResultCode::Ok, refusal);
        if (request.cmd == cmd::AccountConnect) {
            reply.body = packRecord(s2c_account_connect{});
        } else if (request.cmd == cmd::HeartBeat) {
            reply.body = packRecord(s2c_heart_beat{payload.next<int>(), world_.nowInMilliseconds()});
        } else if (request.cmd == cmd::AccountLogout) {
            reply = {cmd::AccountLogout, request.seq, packRecord(s2c_account_logout{})};
            session.ending = true;
        } else if (handler) {
            reply.body = handler->serve(found(session.player), payload);
        } else {
            printLog("SERVER", "no handler for command %d", request.cmd);
            noteFinding("request without a server handler", std::to_string(request.cmd));
            refuse(ResultCode::NotOpen);
        }
        if (reply.body.size() > Frame::kMaxBody) fail("the reply to %d takes %d bytes", request.cmd, reply.body.size());
    });
    return code == ResultCode::Ok ? reply : refusalOf(request, handler, code);
}

s2c_account_login Server::logIn(Session& session, std::string_view body, int refusal) {
    s2c_account_login reply{.reason = refusal, .proto_ver = std::string(kProtocolVersion), .tick = world_.now()};
    std::string account;
    world_.transact([&] { account = Request(cmd::AccountLogin, body).next<c2s_account_login>().account; });
    if (account.empty() || account.size() > kAccountLengthLimit || session.player)
        reply.reason = LoginRefusal::BadRequest;

    if (reply.reason == 0) {
        Player& entering = world_.playerOf(account);
        if (const Account& known = entering.account(); known.bannedUntil > world_.now()) {
            reply.reason = LoginRefusal::Banned;
            reply.time = known.bannedUntil;
            reply.reason_code = known.banCode;
        } else {
            kick(entering, KickReason::LoggedInElsewhere);
            session.player = &entering;
            sessionOf_[entering.uid()] = &session;
            reply.uid = entering.uid();
            world_.setOnline(entering, true);
        }
    }
    session.ending = reply.reason != 0;
    return reply;
}

void Server::deliver(std::vector<World::Push> pushes) {
    if (pushes.size() > 1 && mishaps.takePushReorder()) std::ranges::reverse(pushes);
    for (World::Push& push : pushes) {
        const int copies = mishaps.takePushRepeat() ? 2 : 1;
        if (const uint64_t edges = mishaps.takePushEdges(); edges != 0 && push.type.info) {
            FrameSplitter splitter;
            splitter.append(push.bytes);
            if (std::optional<Frame> frame = splitter.next())
                push.bytes = withNumbersAtTheirEdges(*frame, push.type, edges);
        }
        const auto session = sessionOf_.find(push.uid);
        if (session == sessionOf_.end()) continue;
        for (int copy = 0; copy < copies; ++copy) hold(*session->second, push.bytes, true);
    }
}

void Server::kick(Player& player, KickReason reason) {
    // What the player was pushed before goes first, and the end waits for the save as they do: a ban is on disk
    // before its player hears of it.
    deliver(world_.takePushes());
    const std::string bytes = Frame{cmd::AccountLogout, 0, packRecord(s2c_account_logout{.reason = reason})}.toBytes();
    if (const auto session = sessionOf_.find(player.uid()); session != sessionOf_.end()) {
        hold(*session->second, bytes, true);
        end(*session->second);
    }
}

void Server::kickForMaintenance(Session& session) {
    // Of all that a client hears, this alone waits for no save: it tells only that the world could not be kept.
    session.held.clear();
    if (!session.socket->isConnected()) return;
    session.socket->send(
        Frame{cmd::AccountLogout, 0, packRecord(s2c_account_logout{.reason = KickReason::Maintenance})}.toBytes());
    close(session);
}

void Server::ban(Player& player, int64_t until, int code) {
    player.state<Account>().bannedUntil = until;
    player.state<Account>().banCode = code;
    kick(player, KickReason::ByOperator);
}

void Server::dropConnections() {
    for (Session& session : sessions_) close(session);
}

void Server::sendRaw(std::string_view bytes) {
    for (Session& session : sessions_) session.socket->send(bytes);
}

std::vector<Value> Server::received(int command) const {
    std::vector<Value> payloads;
    for (const Frame& request : history_) {
        if (request.cmd != command) continue;
        Value& payload = payloads.emplace_back(Value::list());
        for (BodyReader reader(request.body); !reader.atEnd();) payload.push(reader.read<Value>());
    }
    return payloads;
}

std::vector<std::pair<int, Value>> Server::receivedBetween(int low, int high) const {
    std::vector<std::pair<int, Value>> requests;
    for (const Frame& request : history_) {
        if (request.cmd < low || request.cmd > high) continue;
        BodyReader reader(request.body);
        requests.emplace_back(request.cmd, reader.atEnd() ? Value() : reader.read<Value>());
    }
    return requests;
}

}  // namespace server
