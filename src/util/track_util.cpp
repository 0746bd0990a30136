/*
 * Sends one HTTP GET to the tracking host for a player action. A call without a player uid ends
 * silently, and one whose system does not match its type leaves a finding instead of a request.
 * The fixed fields and the signature come first, then the parameters are appended to the finished
 * query string; both callbacks are empty, so nothing here reacts to the answer.
 */
#include "util/track_util.h"

#include "Game.h"
#include "config/Settings.h"
#include "data/LoginCom.h"
#include "engine/core/Findings.h"
#include "engine/platform/Platform.h"
#include "lib/TimeEx.h"
#include "protocol/operator_query.h"
#include "ui/role/PlayerDB.h"
#include "util/HttpCom.h"
#include "util/operator_api.h"

namespace {

constexpr size_t kParameterCount = 6;

// False becomes empty text, and a line feed becomes a carriage return and line feed before
// escaping.
std::string formatParameter(const Value& parameter) {
    if (parameter.isBool() && !parameter.asBool()) return {};
    std::string text;
    for (const char character : parameter.toString()) text += character == '\n' ? "\r\n" : std::string(1, character);
    return escapeQueryValue(text, ".-");
}

}  // namespace

void track_util::pushActionTrack(TRACK_SYS_ID system, TRACK_TYPE type, const Value::List& parameters) {
    if (!Game.playerDB || !Game.playerDB->getPlayerUid()) return;
    // The tracking service counts only the kinds of the table, each under its own system.
    if (trackSystemOf(int(type)) != system) {
        noteFinding("action track under another system", std::to_string(int(type)));
        return;
    }
    OperatorQuery query;
    platform_util::describeClient(query);
    query.add("platform", platform().getName()).add("server_id", Game.loginCom->getCurSvrId());
    query.add("time", int64_t(TimeUtil.getDeviceTime())).add("player_id", Game.playerDB->getPlayerUid());
    query.add("sys_id", system).add("type", type);
    query.add("flag", query.trackSignature());

    std::string url = settings().trackingHost + "/api/add_track.php" + query.toString();
    // All six names are sent: with two parameters given, param3 to param6 are empty, and a seventh
    // would be dropped.
    for (size_t i = 0; i < kParameterCount; ++i)
        url += formatText("&param%d=%s", i + 1, i < parameters.size() ? formatParameter(parameters[i]) : "");
    Game.httpCom->httpGet(url, {&Game, [] {}}, {&Game, [] {}});
}
