#include "ui/ghostDup/GhostDupCom.h"

GAME_MODULE(GhostDupCom)

void GhostDupCom::openGhostDup() {
    notYetBuiltOpener("GhostDupCom::openGhostDup");
}
