#pragma once

#include "server/http/ObjectStore.h"
#include "server/http/Route.h"

namespace server {

/// The stand-in for the operator's web API, on loopback. Its threads only carry the requests: the routes run while it
/// is polled.
class HttpServer {
public:
    static constexpr int kDefaultPort = 8720;
    /// Beside the world's file.
    static constexpr const char* kOperatorKeyFile = "operator.key";
    /// How far the `time` of the operator's word may lie from the world's clock, in seconds.
    static constexpr int64_t kOperatorWordWindow = 300;
    /// Of the operator's words within the window, the most that are remembered; more are turned away until the
    /// oldest have passed.
    static constexpr size_t kMostOperatorWords = 1024;

    /// Port 0 picks a free one. Throws when the port is taken, or when the operator's key is malformed or cannot be
    /// made.
    HttpServer(Server& game, int port);
    ~HttpServer();

    int port() const { return port_; }
    /// "127.0.0.1:8720"
    std::string host() const;
    /// "http://127.0.0.1:8720"
    std::string url() const { return "http://" + host(); }

    ObjectStore& objects() { return objects_; }

    /// Answers the requests that wait.
    void poll();

    /// Refuses with 403 unless the call is the operator's own word: its `flag` signs those keys, `time` among them,
    /// with the operator's key, its `time` lies within `kOperatorWordWindow` of the world's clock, and the same word
    /// has not come before. Refuses with 503 while `kMostOperatorWords` are remembered.
    void requireOperatorsWord(const HttpCall& call, std::span<const std::string_view> keys);

    // ---- For tests
    /// The coming requests for that path get this answer instead of their own.
    void spoil(const std::string& path, HttpAnswer answer = {.body = "", .status = HttpStatus::Unavailable},
               int times = 1);
    /// The latest requests for that path, oldest first.
    std::vector<HttpCall> received(std::string_view path) const;

private:
    class Transport;

    /// The options' key, else that of the file beside the save, which is made when there is none.
    static std::string readOperatorKey(const ServerOptions& options);
    HttpAnswer answer(const HttpCall& call);

    Server& game_;
    const std::string operatorKey_;
    std::unique_ptr<Transport> transport_;
    int port_;
    ObjectStore objects_;
    std::map<std::string, std::deque<HttpAnswer>> spoiled_;
    std::deque<HttpCall> history_;
};

}  // namespace server
