#include "server/http/HttpServer.h"

#include <httplib.h>

#include <future>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "server/http/operator.h"

namespace server {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr size_t kWorkerCount = 2;
constexpr size_t kBodyLimit = 8 << 20;
constexpr size_t kHistoryLength = 200;

HttpCall callOf(const httplib::Request& request) {
    HttpCall call{request.method, request.path, request.target, {}, {}, request.body, {}};
    for (const auto& [key, value] : request.params) call.query.add(key, value);
    for (const auto& [name, part] : request.files) call.parts[name] = part.content;
    for (const auto& [name, value] : request.headers) {
        std::string lowered = name;
        for (char& letter : lowered) letter = char(std::tolower(static_cast<unsigned char>(letter)));
        call.headers[lowered] = value;
    }
    return call;
}

HttpAnswer failure(int status) {
    return {std::to_string(status), "text/plain", status};
}

}  // namespace

/// The threads that read requests, wait for their answers and write them.
class HttpServer::Transport {
public:
    struct Waiting {
        HttpCall call;
        std::promise<HttpAnswer> answer;
    };

    Transport() {
        const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
            const HttpAnswer answer = await(callOf(request));
            // Left unset, the status of a success becomes that of a whole body or of a range.
            if (answer.status != HttpStatus::Ok) response.status = answer.status;
            response.set_content(answer.body, answer.contentType);
        };
        http_.Get(".*", handle).Post(".*", handle);
        http_.new_task_queue = [] { return new httplib::ThreadPool(kWorkerCount); };
        http_.set_keep_alive_max_count(1).set_tcp_nodelay(true).set_payload_max_length(kBodyLimit);
        // The library would share the port with a second server, where this one must be told that it is taken.
        http_.set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
    }

    ~Transport() {
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        for (Waiting& waiting : take()) waiting.answer.set_value(failure(HttpStatus::Unavailable));
        if (!listener_.joinable()) return;
        // A stop that came before the listening began would be lost.
        while (!http_.is_running()) std::this_thread::yield();
        http_.stop();
        listener_.join();
    }

    int listen(int wanted) {
        const int port = wanted == 0                             ? http_.bind_to_any_port(kLoopback)
                         : http_.bind_to_port(kLoopback, wanted) ? wanted
                                                                 : -1;
        if (port < 0) fail("port %d is taken; is another local server running?", wanted);
        listener_ = std::thread([this] { http_.listen_after_bind(); });
        return port;
    }

    std::vector<Waiting> take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(waiting_, {});
    }

private:
    HttpAnswer await(HttpCall call) {
        std::unique_lock lock(mutex_);
        if (closing_) return failure(HttpStatus::Unavailable);
        waiting_.push_back({std::move(call), {}});
        std::future<HttpAnswer> answer = waiting_.back().answer.get_future();
        lock.unlock();
        return answer.get();
    }

    httplib::Server http_;
    std::thread listener_;
    std::mutex mutex_;
    std::vector<Waiting> waiting_;
    bool closing_ = false;
};

HttpServer::HttpServer(Server& game, int port)
    : game_(game),
      operatorKey_(readOperatorKey(game.options())),
      transport_(std::make_unique<Transport>()),
      port_(transport_->listen(port)) {
    game.world().state<WebAddress>().url = url();
}

HttpServer::~HttpServer() = default;

std::string HttpServer::host() const {
    return std::string(kLoopback) + ":" + std::to_string(port_);
}

void HttpServer::poll() {
    for (Transport::Waiting& waiting : transport_->take()) waiting.answer.set_value(answer(waiting.call));
}

HttpAnswer HttpServer::answer(const HttpCall& call) {
    history_.push_back(call);
    if (history_.size() > kHistoryLength) history_.pop_front();

    HttpAnswer answer;
    if (const auto spoiled = spoiled_.find(call.path); spoiled != spoiled_.end() && !spoiled->second.empty()) {
        answer = spoiled->second.front();
        spoiled->second.pop_front();
        return answer;
    }
    const RouteHandler handler = findRoute(call.path);
    if (!handler) return failure(HttpStatus::NotFound);
    const int code = game_.world().transact([&] {
        answer = handler(game_, call);
        // What the answer confirms is on disk before it leaves, as with a game's reply; a world that cannot be
        // written takes back what the route did, pushes and all, and the caller hears that the service is down.
        require(game_.saveToConfirm(), HttpStatus::Unavailable);
    });
    if (code == ResultCode::Ok) return answer;
    const bool isStatus = code >= HttpStatus::BadRequest && code <= HttpStatus::Unavailable;
    return failure(isStatus ? code : HttpStatus::Failed);
}

void HttpServer::spoil(const std::string& path, HttpAnswer answer, int times) {
    spoiled_[path].assign(times, answer);
}

std::vector<HttpCall> HttpServer::received(std::string_view path) const {
    std::vector<HttpCall> calls;
    std::ranges::copy_if(history_, std::back_inserter(calls), [&](const HttpCall& call) { return call.path == path; });
    return calls;
}

}  // namespace server
