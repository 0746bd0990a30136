#include "server/http/Route.h"

#include "engine/core/Json.h"

namespace server {
namespace {

/// In descending order, which puts a path before every pattern that it begins with.
std::map<std::string, RouteHandler, std::greater<>>& routes() {
    static std::map<std::string, RouteHandler, std::greater<>> all;
    return all;
}

}  // namespace

HttpAnswer HttpAnswer::json(const Value& value) {
    return {toJson(value), "application/json"};
}

bool registerRoute(std::string path, RouteHandler handler) {
    return routes().emplace(std::move(path), handler).second;
}

RouteHandler findRoute(std::string_view path) {
    for (const auto& [pattern, handler] : routes()) {
        if (pattern.ends_with('*') ? path.starts_with(pattern.substr(0, pattern.size() - 1)) : path == pattern)
            return handler;
    }
    return nullptr;
}

}  // namespace server
