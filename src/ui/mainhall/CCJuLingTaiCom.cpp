#include "ui/mainhall/CCJuLingTaiCom.h"

#include "engine/core/Findings.h"
#include "protocol/home.h"

GAME_MODULE(CCJuLingTaiCom)

void CCJuLingTaiCom::setGridInfo(const std::vector<TrainingSlot>& /*grids*/) {
    notYetBuilt("CCJuLingTaiCom::setGridInfo");
}
