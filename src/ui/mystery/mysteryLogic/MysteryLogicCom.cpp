#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

GAME_MODULE(MysteryLogicCom)

bool MysteryLogicCom::resumeDup() {
    notYetBuilt("MysteryLogicCom::resumeDup");
    return false;
}

void MysteryLogicCom::reqEnterMysteryDup(int /*dungeonId*/) {
    notYetBuiltOpener("MysteryLogicCom::reqEnterMysteryDup");
}

void MysteryLogicCom::refreshDup() {
    notYetBuilt("MysteryLogicCom::refreshDup");
}
