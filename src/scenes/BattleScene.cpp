#include "scenes/BattleScene.h"

#include "engine/core/Findings.h"

void BattleScene::showWithScene(SCENCE_ID gameIdx, SceneFade transition) {
    ViewBase::showWithScene(gameIdx, transition);
}

void BattleScene::onCreate() {
    notYetBuilt("BattleScene::onCreate");
}

void BattleScene::addCloud() {
    notYetBuilt("BattleScene::addCloud");
}

bool BattleScene::checkSpine(bool /*askDownloads*/) {
    notYetBuilt("BattleScene::checkSpine");
    return true;
}

void BattleScene::createView() {
    notYetBuilt("BattleScene::createView");
}

int BattleScene::lastCloudNumber() {
    notYetBuilt("BattleScene::lastCloudNumber");
    return 1;
}

void BattleScene::checkEveryFrame(double /*dt*/) {
    notYetBuilt("BattleScene::checkEveryFrame");
}

void BattleScene::openCloud() {
    notYetBuilt("BattleScene::openCloud");
}

Ref<Node> BattleScene::initUI(Node& /*parent*/) {
    notYetBuilt("BattleScene::initUI");
    return {};
}

void BattleScene::initSelfUI(Node& /*parent*/) {
    notYetBuilt("BattleScene::initSelfUI");
}

void BattleScene::fadeOutUI() {
    notYetBuilt("BattleScene::fadeOutUI");
}
