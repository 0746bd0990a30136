// The operator's word to the marquee.
#include "server/features/marquee.h"
#include "server/http/HttpServer.h"

namespace server {

/// "?action=clear&time=...&flag=...": withdraws the ordinary messages that wait on every screen. Only the operator's
/// own word is taken.
ROUTE(Marquee, "/api/marquee.php") {
    server.http().requireOperatorsWord(call, SignedKeys::MarqueeClear);
    require(call.query["action"] == "clear", HttpStatus::BadRequest);
    withdrawOrdinaryMessages(server.world());
    return HttpAnswer::json(Value::map({{"result", 1}}));
}

}  // namespace server
