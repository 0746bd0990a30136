#include "scenes/BattleScene.h"

#include "engine/core/Findings.h"

void BattleScene::onCreate() {
    notYetBuilt("BattleScene::onCreate");
}
