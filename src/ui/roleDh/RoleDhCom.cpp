#include "ui/roleDh/RoleDhCom.h"

GAME_MODULE(RoleDhCom)

bool RoleDhCom::isTaskFinished(int /*taskId*/) const {
    notYetBuilt("RoleDhCom::isTaskFinished");
    return false;
}

void RoleDhCom::openRoleDhView(int /*state*/) {
    notYetBuiltOpener("RoleDhCom::openRoleDhView");
}

void RoleDhCom::reqDhTaskList() {
    notYetBuilt("RoleDhCom::reqDhTaskList");
}

void RoleDhCom::reqGetBoxAward(int /*boxId*/, Task /*claimed*/) {
    notYetBuilt("RoleDhCom::reqGetBoxAward");
}

void RoleDhCom::reqFinishedList() {
    notYetBuilt("RoleDhCom::reqFinishedList");
}
