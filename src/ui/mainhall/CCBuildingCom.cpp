#include "ui/mainhall/CCBuildingCom.h"

GAME_MODULE(CCBuildingCom)

bool CCBuildingCom::checkBuildingLv(Code /*buildingType*/, int64_t /*level*/) const {
    notYetBuilt("CCBuildingCom::checkBuildingLv");
    return false;
}

bool CCBuildingCom::checkTechLv(Code /*tech*/, int64_t /*level*/) const {
    notYetBuilt("CCBuildingCom::checkTechLv");
    return false;
}

bool CCBuildingCom::isResourceEnough(Code /*resource*/, int64_t /*amount*/) const {
    notYetBuilt("CCBuildingCom::isResourceEnough");
    return false;
}
