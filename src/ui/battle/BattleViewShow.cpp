#include "ui/battle/BattleBarrage.h"
#include "ui/battle/BattleCardShow.h"
#include "ui/battle/BattleHpPanel.h"
#include "ui/battle/BattleHurtShow.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/FuryOrb.h"

// The battle screen passes what its presentation pieces do on to them: the cards in an attack, the hit numbers and
// shakes, the HP bars, the fury orbs and the barrage line.

BattleBarrage* BattleView::barrage() const {
    // The controller makes the line in the comment panel and keeps it; the view only finds it there.
    Node* panel = findWidget("Panel_comment");
    if (!panel) return nullptr;
    for (const Ref<Node>& child : panel->getChildren()) {
        if (auto* line = dynamic_cast<BattleBarrage*>(child.get())) return line;
    }
    return nullptr;
}

void BattleView::cardFlyOut(EBatSide side) {
    cardShow_->cardFlyOut(side);
}

void BattleView::cardBack(EBatSide side) {
    cardShow_->cardBack(side);
}

void BattleView::onAfterAllBackHead(EBatSide side) {
    cardShow_->onAfterAllBackHead(side);
}

void BattleView::hpEffect(EBatSide side, double amount, int damageType, Vec2 position, const HurtExtraInfo& extra) {
    hurtShow_->hpEffect(side, amount, damageType, position, extra);
}

Vec2 BattleView::getRandomPos(Size area, const RandomPosEdges& edges) {
    return hurtShow_->getRandomPos(area, edges);
}

Vec2 BattleView::getRandomPosInRect(Size area) {
    return hurtShow_->getRandomPosInRect(area);
}

void BattleView::shake() {
    hurtShow_->shake();
}

void BattleView::bigShake(bool value) {
    hurtShow_->bigShake(value);
}

void BattleView::onPlayerDie(EBatSide side) {
    hurtShow_->onPlayerDie(side);
}

void BattleView::refreshHP(EBatSide side, std::optional<double> duration, bool noFlash) {
    hpPanel_->refreshHP(side, duration, noFlash);
}

void BattleView::refreshFury(EBatSide side) {
    furyOrb_->refreshFury(side);
}

void BattleView::clearHPNum() {
    hpPanel_->clearHPNum();
}

void BattleView::runHPBarZeroToFull(double delay) {
    hpPanel_->runHPBarZeroToFull(delay);
}

void BattleView::addComment(const BarrageMessage& message) {
    if (BattleBarrage* line = barrage()) line->addComment(message);
}

void BattleView::onBarrage(bool on) {
    if (BattleBarrage* line = barrage()) line->onBarrage(on);
}

void BattleView::removeAllComment() {
    if (BattleBarrage* line = barrage()) line->removeAllComment();
}
