#include "ui/battle/BattleHurtShow.h"

#include "engine/core/Findings.h"

BattleHurtShow::BattleHurtShow(BattleView& view) : view_(view) {
    (void)view_;
    (void)lastRandPosY_;
}

void BattleHurtShow::hpEffect(EBatSide, double, int, Vec2, const HurtExtraInfo&) {
    notYetBuilt("BattleHurtShow::hpEffect");
}
Vec2 BattleHurtShow::getRandomPos(Size, RandomPosEdges) {
    notYetBuilt("BattleHurtShow::getRandomPos");
    return {};
}
Vec2 BattleHurtShow::getRandomPosInRect(Size) {
    notYetBuilt("BattleHurtShow::getRandomPosInRect");
    return {};
}
void BattleHurtShow::playScreenHurtEff(EBatSide) { notYetBuilt("BattleHurtShow::playScreenHurtEff"); }
void BattleHurtShow::shake() { notYetBuilt("BattleHurtShow::shake"); }
void BattleHurtShow::bigShake(bool) { notYetBuilt("BattleHurtShow::bigShake"); }
void BattleHurtShow::onPlayerDie(EBatSide) { notYetBuilt("BattleHurtShow::onPlayerDie"); }
Ref<Node> BattleHurtShow::takeNumber() { return nullptr; }
void BattleHurtShow::giveBack(const Ref<Node>&) {}
