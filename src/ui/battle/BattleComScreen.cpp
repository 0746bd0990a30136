// What the turn playback asks of the battle screen. Without a screen the playback goes on by itself, so that a
// fight always reaches its result.
#include "protocol/battle.h"
#include "types/BattleType.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleHurtShow.h"
#include "ui/battle/BattleView.h"

void BattleCom::screenCardFlyOut(EBatSide side) {
    // The flying card asks for the next step when it arrives.
    if (BattleView* view = getBattleView()) {
        view->cardFlyOut(side);
    } else {
        nextTurnShow();
    }
}

void BattleCom::screenCardBack(EBatSide side) {
    if (BattleView* view = getBattleView()) view->cardBack(side);
}

void BattleCom::screenHurt(const Value& hurt, const rec_bat_hit& hit) {
    BattleView* view = getBattleView();
    if (!view) return;
    // The HP bars follow the model's events; the numbers of a hit are the screen's.
    if (batSideOf(hit.damage_part) == EBatSide::ME) {
        view->hurtShow().onSelfHurt(hurt, &hit);
    } else {
        view->hurtShow().onEnemyHurt(hurt, &hit);
    }
}

void BattleCom::screenRefreshFury(EBatSide side) {
    if (BattleView* view = getBattleView()) view->refreshFury(side);
}

void BattleCom::screenPlayerDie(EBatSide side) {
    if (BattleView* view = getBattleView()) view->onPlayerDie(side);
}
