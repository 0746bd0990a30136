#include "ui/dailyDungeon/DailyDungeonCom.h"

#include "protocol/result_code.h"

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

int DailyDungeonCom::getRemainTimesByDupId(int /*section*/) const {
    notYetBuilt("DailyDungeonCom::getRemainTimesByDupId");
    return 0;
}

int DailyDungeonCom::getMaxResetTimes() const {
    notYetBuilt("DailyDungeonCom::getMaxResetTimes");
    return 0;
}

int DailyDungeonCom::getResetTimes(int /*group*/) const {
    notYetBuilt("DailyDungeonCom::getResetTimes");
    return 0;
}

AttrTriple DailyDungeonCom::getBuyPrice(int /*nth*/) const {
    notYetBuilt("DailyDungeonCom::getBuyPrice");
    return {};
}

bool DailyDungeonCom::isOpenDungeon(int /*section*/) const {
    notYetBuilt("DailyDungeonCom::isOpenDungeon");
    return false;
}

bool DailyDungeonCom::isPassDup(int /*section*/) const {
    notYetBuilt("DailyDungeonCom::isPassDup");
    return false;
}

void DailyDungeonCom::c2sAddTimes(int /*group*/, Done /*done*/) {
    notYetBuilt("DailyDungeonCom::c2sAddTimes");
}

int DailyDungeonCom::getDifficultyOf(int /*section*/) const {
    notYetBuilt("DailyDungeonCom::getDifficultyOf");
    return 1;
}

void DailyDungeonCom::c2sWipeOut(int /*group*/, int /*difficulty*/, Callback<void(const s2c_dungeon_wipe_out&)> done) {
    notYetBuilt("DailyDungeonCom::c2sWipeOut");
    done(s2c_dungeon_wipe_out{.code = ResultCode::NotOpen});
}
