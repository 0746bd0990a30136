#pragma once

// The one header that a file of web routes needs. See docs/server.md.

#include "protocol/operator_query.h"
#include "server/Refusal.h"
#include "server/Server.h"

namespace server {

namespace HttpStatus {
inline constexpr int Ok = 200;
inline constexpr int BadRequest = 400;
inline constexpr int Forbidden = 403;
inline constexpr int NotFound = 404;
inline constexpr int Failed = 500;
inline constexpr int Unavailable = 503;
}  // namespace HttpStatus

/// A request to the web API.
struct HttpCall {
    std::string method;
    std::string path;
    /// The path and the query, as they were sent.
    std::string target;
    OperatorQuery query;
    /// By their names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
    /// The parts of a multipart body, by name.
    std::map<std::string, std::string> parts;
};

/// The frame serves sizes and ranges of the body by itself.
struct HttpAnswer {
    std::string body;
    std::string contentType = "application/octet-stream";
    int status = HttpStatus::Ok;

    static HttpAnswer json(const Value& value);
    static HttpAnswer html(std::string page) { return {std::move(page), "text/html; charset=utf-8"}; }
};

/// It runs on the server's own thread, as one transaction; `refuse(HttpStatus::X)` answers with that status.
using RouteHandler = HttpAnswer (*)(Server& server, const HttpCall& call);

/// A path that ends in "*" stands for all that begin like it.
bool registerRoute(std::string path, RouteHandler handler);
/// The handler of the longest path that matches; null when there is none.
RouteHandler findRoute(std::string_view path);

}  // namespace server

/// Defines a route, inside namespace `server`; the block that follows answers `call` for `server`.
#define ROUTE(Name, path)                                                           \
    static HttpAnswer answer##Name(Server&, const HttpCall&);                       \
    static const bool registered##Name##Route = registerRoute(path, &answer##Name); \
    static HttpAnswer answer##Name([[maybe_unused]] Server& server, [[maybe_unused]] const HttpCall& call)
