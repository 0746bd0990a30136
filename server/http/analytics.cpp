/*
 * Counts two kinds of report in the world's `Analytics` record: points by name, and signed tracks
 * by type. Both are checked against what is known before a counter is touched, so an unknown name
 * or type never becomes a key here.
 */
#include "protocol/track.h"
#include "server/http/Route.h"
#include "server/http/operator.h"

namespace server {
namespace {

constexpr std::string_view kPoints[] = {"GameStart", "GameLogo", "SdkUserLogin", "FinishLogin"};

HttpAnswer noted() {
    return HttpAnswer::json(Value::map({{"result", 1}}));
}

}  // namespace

ROUTE(Point, "/api/add_point.php") {
    const std::string& point = call.query["point_str"];
    require(std::ranges::count(kPoints, point) > 0, HttpStatus::BadRequest);
    ++server.world().state<Analytics>().points[point];
    return noted();
}

/// Only the kinds that the game sends, each under its own system, as the points.
ROUTE(Track, "/api/add_track.php") {
    require(call.query.hasFlag(call.query.trackSignature()), HttpStatus::Forbidden);
    const int type = Value(call.query["type"]).asInt();
    const std::optional<TRACK_SYS_ID> system = trackSystemOf(type);
    // The system is tested first, since it is empty for an unknown type. Comparing the texts
    // admits only the plain decimal form: "07" is refused even where it reads as 7.
    require(
        system && call.query["type"] == std::to_string(type) && call.query["sys_id"] == std::to_string(int(*system)),
        HttpStatus::BadRequest);
    ++server.world().state<Analytics>().tracks[type];
    return noted();
}

}  // namespace server
