/*
 * Gives the client a customer service link naming the player and server; the fixed page registered
 * here answers its path.
 */
#include "protocol/setting.h"

#include "config/Settings.h"
#include "server/Feature.h"
#include "server/http/Route.h"

namespace server {

FEATURE(Setting) {
    on(cmd::CustomerServiceUrl, [](Player& p, const std::string& serverName) {
        const std::string query = OperatorQuery().add("player_id", p.uid()).add("server", serverName).toString();
        // The path must stay equal to the route's below; `at` throws when no host is configured.
        return s2c_customer_service_url{settings().apiHosts.at(0) + "/service.html" + query};
    });
}

ROUTE(CustomerService, "/service.html") {
    return HttpAnswer::html("<!doctype html><meta charset=\"utf-8\"><h1>云路客服</h1><p>请描述您遇到的问题。</p>");
}

}  // namespace server
