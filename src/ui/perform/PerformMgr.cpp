#include "ui/perform/PerformMgr.h"

GAME_MODULE(PerformMgr)

void PerformMgr::pushMsg(const std::string& /*text*/, Task done, bool /*force*/, std::optional<double> /*stayTime*/) {
    notYetBuilt("PerformMgr::pushMsg");
    done();
}
