#include "ui/battle/BattleCom.h"

GAME_MODULE(BattleCom)

void BattleCom::EnterBattleScene() {
    notYetBuiltOpener("BattleCom::EnterBattleScene");
}

void BattleCom::refreshIsOpenBarrage() {
    notYetBuilt("BattleCom::refreshIsOpenBarrage");
}
