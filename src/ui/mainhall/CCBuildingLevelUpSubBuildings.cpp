// The sub-building list of the building upgrade view, which the producing kinds show in place of the lone building:
// each of the six entries selected, collected, finished or activated with jade.
#include "engine/core/Findings.h"
#include "ui/mainhall/CCBuildingLevelUpView.h"

void CCBuildingLevelUpView::refreshSubBuildings() {
    if (buildingList_.size() <= 1) return;
    notYetBuilt("CCBuildingLevelUpView::refreshSubBuildings");
}

void CCBuildingLevelUpView::onSubBuildingSelected(Node* /*entry*/, std::optional<int> /*position*/) {
    notYetBuilt("CCBuildingLevelUpView::onSubBuildingSelected");
}

void CCBuildingLevelUpView::updateResCollectPos() {
    if (buildingList_.size() <= 1) return;
    notYetBuilt("CCBuildingLevelUpView::updateResCollectPos");
}

void CCBuildingLevelUpView::initFigureAction() {
    if (buildingList_.size() <= 1) return;
    notYetBuilt("CCBuildingLevelUpView::initFigureAction");
}

void CCBuildingLevelUpView::updateJade() {
    if (buildingList_.size() <= 1) return;
    notYetBuilt("CCBuildingLevelUpView::updateJade");
}

void CCBuildingLevelUpView::updateNewResPray() {
    if (buildingList_.size() <= 1) return;
    notYetBuilt("CCBuildingLevelUpView::updateNewResPray");
}
