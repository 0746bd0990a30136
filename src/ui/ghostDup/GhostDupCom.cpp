#include "ui/ghostDup/GhostDupCom.h"

GAME_MODULE(GhostDupCom)

void GhostDupCom::reqToGetGhostDupBattle(bool /*skip*/, int /*floor*/) {
    notYetBuilt("GhostDupCom::reqToGetGhostDupBattle");
}

void GhostDupCom::openGhostDup() {
    notYetBuiltOpener("GhostDupCom::openGhostDup");
}

void GhostDupCom::reqToGetGhostDupData(Task done) {
    notYetBuilt("GhostDupCom::reqToGetGhostDupData");
    done();
}

void GhostDupCom::reqGhostDupDeploy(const std::vector<int>& /*attIds*/, const std::vector<int64_t>& /*talismanIds*/,
                                    Task /*done*/) {
    notYetBuilt("GhostDupCom::reqGhostDupDeploy");
}
