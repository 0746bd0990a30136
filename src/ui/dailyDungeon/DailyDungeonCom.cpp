#include "ui/dailyDungeon/DailyDungeonCom.h"

GAME_MODULE(DailyDungeonCom)

void DailyDungeonCom::openLiudao() {
    notYetBuiltOpener("DailyDungeonCom::openLiudao");
}

void DailyDungeonCom::openSanjie() {
    notYetBuiltOpener("DailyDungeonCom::openSanjie");
}

void DailyDungeonCom::c2sGetDailyDungeonData(Task done) {
    notYetBuilt("DailyDungeonCom::c2sGetDailyDungeonData");
    done();
}

bool DailyDungeonCom::isPassDup(int /*section*/) const {
    notYetBuilt("DailyDungeonCom::isPassDup");
    return false;
}
