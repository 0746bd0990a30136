// The operator's word to the marquee.
#include "server/features/marquee.h"
#include "server/http/Route.h"

namespace server {

/// "?action=clear&time=...&flag=...": withdraws the ordinary messages that wait on every screen. Only the operator's
/// signed word is taken.
ROUTE(Marquee, "/api/marquee.php") {
    require(call.query["flag"] == call.query.signature(SignedKeys::MarqueeClear), HttpStatus::Forbidden);
    require(call.query["action"] == "clear", HttpStatus::BadRequest);
    withdrawOrdinaryMessages(server.world());
    return HttpAnswer::json(Value::map({{"result", 1}}));
}

}  // namespace server
