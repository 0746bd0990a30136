#include "server/http/Route.h"

namespace server {

/// Repeats a number that lies in a mobile segment, and only such a one.
ROUTE(PhoneSegment, "/cc/json/mobile_tel_segment.htm") {
    const std::string& number = call.query["tel"];
    const bool mobile = number.size() == 11 && number >= "13" && number < "2";
    return HttpAnswer::json(mobile ? Value::map({{"mts", number.substr(0, 7)}, {"telString", number}}) : Value::map());
}

}  // namespace server
