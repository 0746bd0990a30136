#include "ui/mystery/CCMysteryScene.h"

#include "engine/core/Findings.h"

CCMysteryScene::CCMysteryScene(MysteryInstance& instance) : instance_(instance) {}

void CCMysteryScene::onResumeScene() {
    notYetBuilt("CCMysteryScene::onResumeScene");
}

void CCMysteryScene::focusOnMap(Vec2 /*point*/) {
    notYetBuilt("CCMysteryScene::focusOnMap");
}

void CCMysteryScene::addEntityToScene(mysteryEntity& /*entity*/) {
    notYetBuilt("CCMysteryScene::addEntityToScene");
}
