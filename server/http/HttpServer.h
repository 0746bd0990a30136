#pragma once

#include "server/http/ObjectStore.h"
#include "server/http/Route.h"

namespace server {

/// The stand-in for the operator's web API, on loopback. Its threads only carry the requests: the routes run while it
/// is polled.
class HttpServer {
public:
    static constexpr int kDefaultPort = 8720;

    /// Port 0 picks a free one. Throws when the port is taken.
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

    // ---- For tests
    /// The coming requests for that path get this answer instead of their own.
    void spoil(const std::string& path, HttpAnswer answer = {.body = "", .status = HttpStatus::Unavailable},
               int times = 1);
    /// The latest requests for that path, oldest first.
    std::vector<HttpCall> received(std::string_view path) const;

private:
    class Transport;

    HttpAnswer answer(const HttpCall& call);

    Server& game_;
    std::unique_ptr<Transport> transport_;
    int port_;
    ObjectStore objects_;
    std::map<std::string, std::deque<HttpAnswer>> spoiled_;
    std::deque<HttpCall> history_;
};

}  // namespace server
