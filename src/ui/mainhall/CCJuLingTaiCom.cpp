#include "ui/mainhall/CCJuLingTaiCom.h"

#include "engine/core/Findings.h"
#include "protocol/home.h"

GAME_MODULE(CCJuLingTaiCom)

void CCJuLingTaiCom::setGridInfo(const std::vector<TrainingSlot>& /*grids*/) {
    notYetBuilt("CCJuLingTaiCom::setGridInfo");
}

void CCJuLingTaiCom::openJuLingTaiOpt(std::optional<int> /*clickParam*/, Vec2 /*worldPos*/) {
    notYetBuiltOpener("CCJuLingTaiCom::openJuLingTaiOpt");
}

void CCJuLingTaiCom::openJuLingTaiView() {
    notYetBuiltOpener("CCJuLingTaiCom::openJuLingTaiView");
}

int CCJuLingTaiCom::getTrainFullExpAttNum() const {
    notYetBuilt("CCJuLingTaiCom::getTrainFullExpAttNum");
    return 0;
}

int CCJuLingTaiCom::getTrainOverAttNum() const {
    notYetBuilt("CCJuLingTaiCom::getTrainOverAttNum");
    return 0;
}

int CCJuLingTaiCom::getNeedTrainNum() const {
    notYetBuilt("CCJuLingTaiCom::getNeedTrainNum");
    return 0;
}
