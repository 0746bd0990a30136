/*
 * Tells a client which servers it may choose and which version or update it is offered, all from
 * the operator's choices in the world's record. The choices are read anew for each request, so a
 * change shows in the next answer. Every listed server carries the same host and port, and differs
 * in number, name, visibility, state and message page. The two notice pages at the end are the
 * ones that the list's addresses point to.
 */
#include "engine/core/Format.h"
#include "server/http/HttpServer.h"
#include "server/http/operator.h"

namespace server {
namespace {

constexpr int kNewServerCount = 2;

constexpr const char* kPlaces[] = {"青云", "蓬莱", "昆仑", "瑶池", "方寸", "紫霄", "碧落", "沧海", "扶摇"};
constexpr const char* kSights[] = {"问道", "听涛", "踏雪", "揽月", "御风"};

/// The two lists' lengths have no common factor, so 45 servers get 45 names.
std::string serverName(int number) {
    // Both lists are walked in step from server 1. For 38 the index is 37: 37 % 9 = 1 and 37 % 5 =
    // 2 give "38区 蓬莱踏雪". From server 46 on the names repeat, and only the number tells them apart.
    return formatText("%d区 %s%s", number, kPlaces[(number - 1) % std::size(kPlaces)],
                      kSights[(number - 1) % std::size(kSights)]);
}

// The operator's explicit state wins; otherwise the highest numbers count as new. With 45 servers,
// 44 and 45 are new and 43 is hot; raising the count to 46 turns 44 hot as well.
SvrState stateOf(const OperatorChoices& choices, int number) {
    if (const auto chosen = choices.states.find(number); chosen != choices.states.end()) return chosen->second;
    return number > choices.serverCount - kNewServerCount ? SvrState::SVR_NEW : SvrState::SVR_HOT;
}

Value listServers(Server& server, const OperatorChoices& choices) {
    Value servers = Value::list();
    // Hidden servers stay in the list with `show` 0, so the ids run from 1 to the count without a
    // gap.
    for (int number = 1; number <= choices.serverCount; ++number) {
        const SvrState state = stateOf(choices, number);
        const char* page = state == SvrState::SVR_MAINTAIN ? "/api/maintenance.php" : "/api/board.php";
        // The address that the local server listens on, which a machine without a hosts file resolves too.
        servers.push(Value::map({{"server_id", number},
                                 {"host", "127.0.0.1"},
                                 {"port", std::to_string(server.port())},
                                 {"server_name", serverName(number)},
                                 {"show", choices.hidden.contains(number) ? 0 : 1},
                                 {"start_date", "2019-01-10"},
                                 {"prefectures", "九州"},
                                 {"message", ""},
                                 {"message_url", server.http().url() + page},
                                 {"status", std::to_string(int(state))}}));
    }
    return servers;
}

// The title fills two places, the page's title and its heading, and is therefore passed twice.
// Both strings become part of the markup as they are.
HttpAnswer notice(const char* title, const char* text) {
    return HttpAnswer::html(
        formatText("<!doctype html><meta charset=\"utf-8\"><title>%s</title><h1>%s</h1><p>%s</p>", title, title, text));
}

}  // namespace

ROUTE(ServerList, "/api/serverlist.php") {
    // A wrong signature is told in the JSON `status` of a 200 answer, not by a 403 as in the other
    // signed routes.
    if (!call.query.hasFlag(call.query.signature(SignedKeys::ServerList)))
        return HttpAnswer::json(Value::map({{"status", "bad signature"}}));

    const OperatorChoices& choices = server.world().state<OperatorChoices>();
    // While the operator has set no version, the client gets back the one it sent, so the answer
    // names no other version than its own. The second name is the query's field, which differs for
    // `gamein_version`: the client sends that as `internal_version`.
    const auto offered = [&](const std::string& version, const char* installed) {
        return version.empty() ? call.query[installed] : version;
    };
    return HttpAnswer::json(Value::map({{"status", "success"},
                                        {"data", listServers(server, choices)},
                                        {"board_url", server.http().url() + "/api/board.php"},
                                        {"weixin", "云路仙盟"},
                                        {"tel", "400-000-0000"},
                                        {"pay", "1"},
                                        {"exchange", "1"},
                                        {"switch", "1"},
                                        {"tel_bind", "1"},
                                        {"is_copyright", choices.is_copyright},
                                        {"full_version", offered(choices.full_version, "full_version")},
                                        {"gamein_version", offered(choices.gamein_version, "internal_version")},
                                        {"url", choices.url},
                                        {"apkpath", choices.apkpath},
                                        {"update_status", choices.update_status},
                                        {"package_verify", choices.package_verify}}));
}

ROUTE(Board, "/api/board.php") {
    return notice("欢迎来到云路", "云海初开，仙途已启。愿诸位道友结良伴、筑洞府，一路扶摇直上。");
}

ROUTE(Maintenance, "/api/maintenance.php") {
    return notice("维护公告", "本服正在维护，请稍后再来，或先到其他服务器游历。");
}

}  // namespace server
