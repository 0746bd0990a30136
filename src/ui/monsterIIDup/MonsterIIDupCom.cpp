#include "ui/monsterIIDup/MonsterIIDupCom.h"

GAME_MODULE(MonsterIIDupCom)

void MonsterIIDupCom::openMonsterIIDupUI() {
    notYetBuiltOpener("MonsterIIDupCom::openMonsterIIDupUI");
}

void MonsterIIDupCom::reqToGetMonsterIIDupData(Task done) {
    notYetBuilt("MonsterIIDupCom::reqToGetMonsterIIDupData");
    done();
}
