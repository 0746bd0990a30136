#include "lib/NetCom.h"

#include "engine/core/Findings.h"
#include "engine/core/Services.h"

class RequestBook {};
class ServerLink {};

NetCom::NetCom() = default;
NetCom::~NetCom() = default;

NetCom& netCom() {
    return service<NetCom>();
}

void NetCom::startSchedule() {
    notYetBuilt("NetCom::startSchedule");
}

void NetCom::destroy() {
    notYetBuilt("NetCom::destroy");
}

void NetCom::cleanLibNetWork(bool /*manual*/) {
    notYetBuilt("NetCom::cleanLibNetWork");
}

bool NetCom::getTimeoutFlag() const {
    notYetBuilt("NetCom::getTimeoutFlag");
    return true;
}
