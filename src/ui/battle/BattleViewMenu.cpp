#include "ui/battle/BattleView.h"

#include "engine/core/Findings.h"

void BattleView::setPanelMenuDark(bool) {
    notYetBuilt("BattleView::setPanelMenuDark");
}

void BattleView::initSpeed() {
    notYetBuilt("BattleView::initSpeed");
}

void BattleView::onClickSpeed() {
    notYetBuilt("BattleView::onClickSpeed");
}

void BattleView::speedSlow() {
    notYetBuilt("BattleView::speedSlow");
}

void BattleView::speedNormal() {
    notYetBuilt("BattleView::speedNormal");
}

void BattleView::speedUp() {
    notYetBuilt("BattleView::speedUp");
}

void BattleView::speedThree() {
    notYetBuilt("BattleView::speedThree");
}

void BattleView::onTiaoGuo() {
    notYetBuilt("BattleView::onTiaoGuo");
}

void BattleView::onQuit() {
    notYetBuilt("BattleView::onQuit");
}

void BattleView::updateFirstRcgBtn() {
    notYetBuilt("BattleView::updateFirstRcgBtn");
}

void BattleView::onClickFistRcg() {
    notYetBuilt("BattleView::onClickFistRcg");
}

void BattleView::playSkipBattleGuide() {
    notYetBuilt("BattleView::playSkipBattleGuide");
}
