#include "ui/battle/BattleCardShow.h"

#include "engine/core/Findings.h"

BattleCardShow::BattleCardShow(BattleView& view) : view_(view) { (void)view_; }

void BattleCardShow::cardFlyOut(EBatSide) { notYetBuilt("BattleCardShow::cardFlyOut"); }
void BattleCardShow::cardBack(EBatSide) { notYetBuilt("BattleCardShow::cardBack"); }
double BattleCardShow::goFight(EBatSide, Node&, int, bool) {
    notYetBuilt("BattleCardShow::goFight");
    return 0;
}
void BattleCardShow::goBack(EBatSide, Node&, Node*) { notYetBuilt("BattleCardShow::goBack"); }
std::optional<std::pair<Node*, Node*>> BattleCardShow::getTmpFlyOutAndNextNode(EBatSide) const { return {}; }
void BattleCardShow::playHeadLight(Node*, EBatSide) { notYetBuilt("BattleCardShow::playHeadLight"); }
void BattleCardShow::playHeadDark(Node*, EBatSide) { notYetBuilt("BattleCardShow::playHeadDark"); }
void BattleCardShow::onAfterAllBackHead(EBatSide) { notYetBuilt("BattleCardShow::onAfterAllBackHead"); }
std::optional<int> BattleCardShow::flyOutTag(EBatSide side) const {
    const auto found = tmpFlyOutAtdId_.find(side);
    if (found == tmpFlyOutAtdId_.end()) return {};
    return found->second;
}
