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

bool DungeonCom::bCanWipeOut(int /*dungeonId*/) const {
    notYetBuilt("DungeonCom::bCanWipeOut");
    return false;
}

int DungeonCom::getRemainTimes(int /*dungeonId*/) const {
    notYetBuilt("DungeonCom::getRemainTimes");
    return 0;
}

int DungeonCom::getTotalTimes() const {
    notYetBuilt("DungeonCom::getTotalTimes");
    return 0;
}

int DungeonCom::getCmRemainTimes(int /*dungeonId*/) const {
    notYetBuilt("DungeonCom::getCmRemainTimes");
    return 0;
}

int DungeonCom::getRemainBuyTimes(int /*dungeonId*/) const {
    notYetBuilt("DungeonCom::getRemainBuyTimes");
    return 0;
}

std::string DungeonCom::getAddTimesTips(int /*dungeonId*/) const {
    notYetBuilt("DungeonCom::getAddTimesTips");
    return {};
}

void DungeonCom::c2sCmAddTimes(int /*dungeonId*/) {
    notYetBuilt("DungeonCom::c2sCmAddTimes");
}

void DungeonCom::openWipeOutView(int /*dungeonId*/, std::optional<AttrTriple> /*wanted*/) {
    notYetBuiltOpener("DungeonCom::openWipeOutView");
}
