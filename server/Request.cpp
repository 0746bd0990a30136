/*
 * Decodes request arguments one at a time, turning a decoding error into a refusal.
 */
#include "server/Request.h"

#include "engine/core/Log.h"
#include "server/Refusal.h"

namespace server {

void Request::read(const TypeInfo& type, void* argument) {
    // An omitted trailing optional keeps the empty value from `next`.
    if (type.kind == TypeInfo::Kind::Optional && reader_.atEnd()) return;
    try {
        reader_.read(type, argument);
    } catch (const DecodeError& error) {
        printLog("SERVER", "malformed request %d: %s", command_, error.what());
        refuse(ResultCode::Failed);
    }
}

}  // namespace server
