#include "ui/battle/BattleView.h"

#include "engine/core/Findings.h"

void BattleView::onLoadingFinish() {
    notYetBuilt("BattleView::onLoadingFinish");
}

void BattleView::runSceneAppear() {
    notYetBuilt("BattleView::runSceneAppear");
}

void BattleView::runBatBeginAct(Task done) {
    notYetBuilt("BattleView::runBatBeginAct");
    done();
}

void BattleView::onFinishShowPlayer() {
    notYetBuilt("BattleView::onFinishShowPlayer");
}

void BattleView::runCardShowAnim(bool) {
    notYetBuilt("BattleView::runCardShowAnim");
}

void BattleView::playActShowUI() {
    notYetBuilt("BattleView::playActShowUI");
}

void BattleView::showPanelMenu() {
    notYetBuilt("BattleView::showPanelMenu");
}
