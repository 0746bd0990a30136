// What the turn playback asks of the battle screen. Without a screen the playback goes on by itself, so that a
// fight always reaches its result.
#include "engine/core/Findings.h"
#include "protocol/battle.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleView.h"

void BattleCom::screenCardFlyOut(EBatSide /*side*/) {
    // The flying card calls `nextTurnShow` when it arrives.
    if (getBattleView()) notYetBuilt("BattleView::cardFlyOut");
    nextTurnShow();
}

void BattleCom::screenCardBack(EBatSide /*side*/) {
    if (getBattleView()) notYetBuilt("BattleView::cardBack");
}

void BattleCom::screenHurt(const Value& /*hurt*/, const rec_bat_hit& /*hit*/) {
    if (getBattleView()) notYetBuilt("BattleView::onSelfHurt");
}

void BattleCom::screenRefreshFury(EBatSide /*side*/) {
    if (getBattleView()) notYetBuilt("BattleView::refreshFury");
}

void BattleCom::screenPlayerDie(EBatSide /*side*/) {
    if (getBattleView()) notYetBuilt("BattleView::onPlayerDie");
}
