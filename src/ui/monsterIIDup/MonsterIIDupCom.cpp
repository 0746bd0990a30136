#include "ui/monsterIIDup/MonsterIIDupCom.h"

GAME_MODULE(MonsterIIDupCom)

void MonsterIIDupCom::reqToMonsterIIDupBattle(int /*monsterDupId*/, const std::vector<DeployHelpEntry>& /*lent*/,
                                              bool /*skip*/) {
    notYetBuilt("MonsterIIDupCom::reqToMonsterIIDupBattle");
}

void MonsterIIDupCom::openMonsterIIDupUI() {
    notYetBuiltOpener("MonsterIIDupCom::openMonsterIIDupUI");
}

void MonsterIIDupCom::reqToGetMonsterIIDupData(Task done) {
    notYetBuilt("MonsterIIDupCom::reqToGetMonsterIIDupData");
    done();
}
