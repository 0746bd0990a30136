#include "ui/monsterIIDup/MonsterIIDupCom.h"

GAME_MODULE(MonsterIIDupCom)

void MonsterIIDupCom::openMonsterIIDupUI() {
    notYetBuiltOpener("MonsterIIDupCom::openMonsterIIDupUI");
}
