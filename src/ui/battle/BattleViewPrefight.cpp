#include "ui/battle/BattleView.h"

#include "engine/core/Findings.h"

void BattleView::updatePlayerDeploy(bool) {
    notYetBuilt("BattleView::updatePlayerDeploy");
}

void BattleView::updateVipDonfugSkip() {
    notYetBuilt("BattleView::updateVipDonfugSkip");
}

void BattleView::updateBtnDeployRed() {
    notYetBuilt("BattleView::updateBtnDeployRed");
}

void BattleView::initSkipView() {
    notYetBuilt("BattleView::initSkipView");
}

void BattleView::onSkipCheck(bool) {
    notYetBuilt("BattleView::onSkipCheck");
}

void BattleView::onClickEnemyDetail() {
    notYetBuilt("BattleView::onClickEnemyDetail");
}

void BattleView::onClickDeploy() {
    notYetBuilt("BattleView::onClickDeploy");
}

void BattleView::onClickFight() {
    notYetBuilt("BattleView::onClickFight");
}
