#include "ui/mainhall/CCBuilding.h"

#include "engine/core/Findings.h"

std::vector<ResourceDrop> CCBuilding::getDropOutResFlyNodes() const {
    notYetBuilt("CCBuilding::getDropOutResFlyNodes");
    return {};
}

void CCBuilding::cleanDropOutResFlyNodes() {
    notYetBuilt("CCBuilding::cleanDropOutResFlyNodes");
}

Vec2 CCBuilding::getCollectBtnWPos() const {
    notYetBuilt("CCBuilding::getCollectBtnWPos");
    return {};
}
