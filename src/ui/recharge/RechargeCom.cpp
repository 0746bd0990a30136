#include "ui/recharge/RechargeCom.h"

GAME_MODULE(RechargeCom)

void RechargeCom::showRcgTips(const std::string& /*text*/, const std::string& /*description*/) {
    notYetBuiltOpener("RechargeCom::showRcgTips");
}

void RechargeCom::preload() {
    notYetBuilt("RechargeCom::preload");
}
