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

ROUTE(Track, "/api/add_track.php") {
    require(call.query.hasFlag(call.query.trackSignature()), HttpStatus::Forbidden);
    ++server.world().state<Analytics>().tracks[Value(call.query["type"]).asInt()];
    return noted();
}

}  // namespace server
