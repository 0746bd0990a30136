#include "ui/ghostDup/GhostDupCom.h"

GAME_MODULE(GhostDupCom)

void GhostDupCom::openGhostDup() {
    notYetBuiltOpener("GhostDupCom::openGhostDup");
}

void GhostDupCom::reqToGetGhostDupData(Task done) {
    notYetBuilt("GhostDupCom::reqToGetGhostDupData");
    done();
}
