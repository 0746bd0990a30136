#include "ui/battle/Buff.h"

#include "engine/core/Findings.h"

Buff::Buff() { setName("Buff"); }

void Buff::onRoundBegin() { notYetBuilt("Buff::onRoundBegin"); }
void Buff::onDamAtkBuff() { notYetBuilt("Buff::onDamAtkBuff"); }
void Buff::onAfterAtkBuff() { notYetBuilt("Buff::onAfterAtkBuff"); }
void Buff::onDamHurtBuff() { notYetBuilt("Buff::onDamHurtBuff"); }
void Buff::onDie(EBatSide) { notYetBuilt("Buff::onDie"); }
bool Buff::checkIsSideState(EBatSide side, EBatBuffState state) const {
    return buffStates_.contains({static_cast<int>(side), static_cast<int>(state)});
}
std::vector<int> Buff::buffIds(EBatSide) const { return {}; }

Vec2 Buff::iconPosition(int n, bool mySide, Size list, Size icon) {
    const int column = n % kIconsPerRow;
    const int row = n / kIconsPerRow;
    const double x = list.width - (icon.width + column * (icon.width + kIconGap));
    const double y = mySide ? row * icon.height : (2 - row) * icon.height;
    return {x, y};
}

void Buff::onEnter() { Widget::onEnter(); }
void Buff::onExit() { Widget::onExit(); }
void Buff::followHeads() {}
