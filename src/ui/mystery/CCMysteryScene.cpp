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

void CCMysteryScene::focusOnWidget(Node* /*entity*/) {
    notYetBuilt("CCMysteryScene::focusOnWidget");
}

Node* CCMysteryScene::getSayComponent() const {
    notYetBuilt("CCMysteryScene::getSayComponent");
    return nullptr;
}

Node* CCMysteryScene::getPregressComponent() const {
    notYetBuilt("CCMysteryScene::getPregressComponent");
    return nullptr;
}

Node* CCMysteryScene::getLeftStepCompent() const {
    notYetBuilt("CCMysteryScene::getLeftStepCompent");
    return nullptr;
}

Node* CCMysteryScene::getMonsterStarCompent() const {
    notYetBuilt("CCMysteryScene::getMonsterStarCompent");
    return nullptr;
}
