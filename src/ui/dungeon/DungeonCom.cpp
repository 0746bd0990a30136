#include "ui/dungeon/DungeonCom.h"

#include "types/Code.h"
#include "ui/powermanual/CCPowerManual.h"

GAME_MODULE(DungeonCom)

bool DungeonCom::isPassDup(int /*dungeonId*/) const {
    notYetBuilt("DungeonCom::isPassDup");
    return false;
}

void DungeonCom::openDungeonView(std::optional<int> /*section*/, Task /*opened*/) {
    notYetBuiltOpener("DungeonCom::openDungeonView");
}

void DungeonCom::openPowerManualView(int page) {
    using enum E_POWER_MANUAL_PAGE;
    openView<CCPowerManual>(page == toInt(GET_PAGE) ? GET_PAGE : SOURCE_PAGE);
}

void DungeonCom::reqGetDungeonData(Task done) {
    notYetBuilt("DungeonCom::reqGetDungeonData");
    done();
}

void DungeonCom::c2sGetRewardData(Task done) {
    notYetBuilt("DungeonCom::c2sGetRewardData");
    done();
}

int DungeonCom::getRedNum() const {
    notYetBuilt("DungeonCom::getRedNum");
    return 0;
}
