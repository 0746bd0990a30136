#include "server/Server.h"

#include "config/ConfigCom.h"
#include "config/Settings.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Findings.h"
#include "engine/core/Json.h"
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

Value readSave(const std::string& path) {
    if (path.empty() || !files().isRealFile(path)) return {};
    const auto saved = tryParseJson(files().read(path).value_or(""));
    if (saved && (*saved)["players"].isList()) return *saved;
    setDamagedFileAside(path);
    return {};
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
    /// Null until the login is accepted.
    Player* player = nullptr;
    bool endsAfterReply = false;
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
      world_(rules_, options_.world ? Value(*options_.world) : readSave(options_.savePath)) {
    // A server that cannot keep its world would confirm what a kill takes back: it does not start.
    if (!save()) fail("the world cannot be written to %s", options_.savePath);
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
        save();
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
    std::vector<Answered> answered;
    for (auto next = pending_.begin(); next != pending_.end();) {
        if (next->dueAt > steadyNow()) {
            ++next;
            continue;
        }
        const Weak<Session>& session = next->session;
        if (session && session->socket->isConnected() && !session->endsAfterReply)
            answered.push_back(serve(*session, next->request, next->mishap));
        next = pending_.erase(next);
    }
    send(std::move(answered));
    for (Session& session : sessions_) {
        if (!session.socket->isConnected() || session.splitter.isBroken()) close(session);
    }
    sessions_.remove_if([](const Session& session) { return !session.socket->isConnected(); });
    deliver(world_.takePushes());
    if (steadyNow() >= nextSaveAt_) save();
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
    nextSaveAt_ = steadyNow() + kSaveInterval;
    if (options_.savePath.empty()) return true;
    std::string text = toJson(world_.save());
    if (text == lastSaved_) return onDisk_ = true;
    onDisk_ = writeFileAtomically(options_.savePath, text);
    if (!onDisk_) {
        printError("cannot save the world to %s", options_.savePath);
        return false;
    }
    lastSaved_ = std::move(text);
    return true;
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
    if (Player* player = std::exchange(session.player, nullptr)) world_.setOnline(*player, false);
}

Server::Answered Server::serve(Session& session, const Frame& request, const Mishap& mishap) {
    Frame reply = answer(session, request, mishap.refusal);
    if (mishap.garbled) reply.body = kGarbledBody;
    if (mishap.truncated) reply.body.resize(reply.body.size() / 2);
    const Rules::Handler* handler = rules_.findHandler(request.cmd);
    const bool edged = mishap.edges != 0 && handler && reply.cmd == request.cmd;

    Answered answered{
        .session = session,
        .changes = request.cmd != cmd::HeartBeat,
        .reply = edged ? withNumbersAtTheirEdges(reply, handler->command.reply, mishap.edges) : reply.toBytes(),
        .copies = mishap.dropped    ? 0
                  : mishap.repeated ? 2
                                    : 1,
        .ends = session.endsAfterReply};
    for (World::Push& push : world_.takePushes())
        (push.afterReply || request.cmd == cmd::AccountLogin ? answered.after : answered.before)
            .push_back(std::move(push));
    return answered;
}

void Server::send(std::vector<Answered> answered) {
    // What a reply confirms is on disk before the reply leaves, so that no kill can take it back. A world that could
    // not be written is tried again only when its round of saving is due, and meanwhile every reply finds it unsaved.
    const bool changes = std::ranges::any_of(answered, &Answered::changes);
    const bool onDisk = changes ? saveToConfirm() : onDisk_;
    if (!onDisk) {
        // No reply and no push of these requests leaves, since none could be kept: each client is told that the
        // server is down for maintenance, and does not come back on its own.
        for (Answered& each : answered) {
            if (each.session) kickForMaintenance(*each.session);
        }
        return;
    }
    for (Answered& each : answered) {
        deliver(std::move(each.before));
        if (each.session && each.session->socket->isConnected()) {
            for (int copy = 0; copy < each.copies; ++copy) each.session->socket->send(each.reply);
        }
        deliver(std::move(each.after));
        if (each.ends && each.session) close(*each.session);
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
            session.endsAfterReply = true;
        } else if (handler) {
            reply.body = handler->answer(found(session.player), payload);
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
            reply.uid = entering.uid();
            world_.setOnline(entering, true);
        }
    }
    session.endsAfterReply = reply.reason != 0;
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
        for (Session& session : sessions_) {
            if (!session.player || session.player->uid() != push.uid) continue;
            for (int copy = 0; copy < copies; ++copy) session.socket->send(push.bytes);
        }
    }
}

void Server::kick(Player& player, KickReason reason) {
    player.push(cmd::AccountLogout, {reason});
    deliver(world_.takePushes());
    for (Session& session : sessions_) {
        if (session.player == &player) close(session);
    }
}

void Server::kickForMaintenance(Session& session) {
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
