#include "ui/battle/BattleHpPanel.h"

#include "engine/core/Findings.h"

BattleHpPanel::BattleHpPanel(BattleView& view) : view_(view) { (void)view_; }

void BattleHpPanel::refreshHP(EBatSide, std::optional<double>, bool) { notYetBuilt("BattleHpPanel::refreshHP"); }
void BattleHpPanel::setPlayerHpPercent(EBatSide, double, std::optional<double>, bool) {
    notYetBuilt("BattleHpPanel::setPlayerHpPercent");
}
void BattleHpPanel::playHpChange(EBatSide) { notYetBuilt("BattleHpPanel::playHpChange"); }
void BattleHpPanel::onPlayerHPChange(EBatSide side) { refreshHP(side); }
void BattleHpPanel::clearHPNum() { notYetBuilt("BattleHpPanel::clearHPNum"); }
void BattleHpPanel::runHPBarZeroToFull(double) { notYetBuilt("BattleHpPanel::runHPBarZeroToFull"); }
void BattleHpPanel::finishFullAction() { notYetBuilt("BattleHpPanel::finishFullAction"); }

std::optional<double> BattleHpPanel::shownFraction(EBatSide side) const {
    const auto bar = bars_.find(side);
    return bar == bars_.end() ? std::nullopt : bar->second.percentage;
}
bool BattleHpPanel::isBusy(EBatSide side) const {
    const auto bar = bars_.find(side);
    return bar != bars_.end() && bar->second.busy;
}
size_t BattleHpPanel::queued(EBatSide side) const {
    const auto bar = bars_.find(side);
    return bar == bars_.end() ? 0 : bar->second.queue.size();
}
