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
