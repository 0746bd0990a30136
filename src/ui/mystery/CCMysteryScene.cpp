#include "ui/mystery/CCMysteryScene.h"

#include "Game.h"
#include "engine/core/Findings.h"
#include "types/HudType.h"
#include "ui/hud/HudCom.h"

CCMysteryScene::CCMysteryScene(MysteryInstance& instance) : instance_(instance) {}

void CCMysteryScene::onEnter() {
    UIer::onEnter();
    Game.hudCom->pushdHudShowType(E_HUD_VIEW_TYPE::MysteryScene);
}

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

void CCMysteryScene::addWorldEffect(int64_t, const std::string&, Vec2, const std::vector<std::string>&, bool, int) {
    notYetBuilt("CCMysteryScene::addWorldEffect");
}

void CCMysteryScene::addTopUIEffect(const std::string&, Vec2, const std::vector<std::string>&) {
    notYetBuilt("CCMysteryScene::addTopUIEffect");
}

void CCMysteryScene::addMapSpirit(int64_t, int, Vec2, Size, double) {
    notYetBuilt("CCMysteryScene::addMapSpirit");
}

bool CCMysteryScene::hasMapEnvElement(int64_t) const {
    notYetBuilt("CCMysteryScene::hasMapEnvElement");
    return false;
}

void CCMysteryScene::removeMapEnvElement(int64_t) {
    notYetBuilt("CCMysteryScene::removeMapEnvElement");
}

void CCMysteryScene::playerEffectAction(int64_t, const std::vector<std::string>&, bool) {
    notYetBuilt("CCMysteryScene::playerEffectAction");
}

void CCMysteryScene::moveToMapPt(Vec2, double) {
    notYetBuilt("CCMysteryScene::moveToMapPt");
}

void CCMysteryScene::ShakeScreen(int, double) {
    notYetBuilt("CCMysteryScene::ShakeScreen");
}

void CCMysteryScene::addZhiyin(int64_t, Vec2, int64_t) {
    notYetBuilt("CCMysteryScene::addZhiyin");
}

void CCMysteryScene::setLineEffectVisible(bool) {
    notYetBuilt("CCMysteryScene::setLineEffectVisible");
}
