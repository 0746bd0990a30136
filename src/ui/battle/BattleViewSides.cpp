#include "ui/battle/BattleView.h"

#include "engine/core/Findings.h"

void BattleView::showHeadNode(EBatSide) {
    notYetBuilt("BattleView::showHeadNode");
}

void BattleView::hideUI() {
    notYetBuilt("BattleView::hideUI");
}

void BattleView::refreshRoundShow() {
    notYetBuilt("BattleView::refreshRoundShow");
}

void BattleView::setAtkSpeed(EBatSide, double) {
    notYetBuilt("BattleView::setAtkSpeed");
}

void BattleView::updateAtkSpeedAnim() {
    notYetBuilt("BattleView::updateAtkSpeedAnim");
}

BattleActor* BattleView::getShowPlayer(EBatSide) const {
    notYetBuilt("BattleView::getShowPlayer");
    return nullptr;
}

Node* BattleView::getMainRoleSpine(EBatSide) const {
    notYetBuilt("BattleView::getMainRoleSpine");
    return nullptr;
}

std::vector<Node*> BattleView::getMainTalSpine(EBatSide) const {
    notYetBuilt("BattleView::getMainTalSpine");
    return {};
}

void BattleView::setUIIsDark(bool) {
    notYetBuilt("BattleView::setUIIsDark");
}

void BattleView::replaceAttendant(EBatSide, int, int, Task done) {
    notYetBuilt("BattleView::replaceAttendant");
    done();
}

void BattleView::initPlayerTalisman(EBatSide) {
    notYetBuilt("BattleView::initPlayerTalisman");
}
