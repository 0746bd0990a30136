/*
 * Answers the drop and collect-button queries with empty or default values, and each call reports
 * itself through notYetBuilt.
 */
#include "ui/mainhall/FuncBuilding.h"

#include "engine/core/Findings.h"

std::vector<ResourceDrop> FuncBuilding::getDropOutResFlyNodes() const {
    notYetBuilt("FuncBuilding::getDropOutResFlyNodes");
    return {};
}

void FuncBuilding::cleanDropOutResFlyNodes() {
    notYetBuilt("FuncBuilding::cleanDropOutResFlyNodes");
}

Vec2 FuncBuilding::getCollectBtnWPos() const {
    notYetBuilt("FuncBuilding::getCollectBtnWPos");
    return {};
}
