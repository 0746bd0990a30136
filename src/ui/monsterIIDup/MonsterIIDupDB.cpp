#include "ui/monsterIIDup/MonsterIIDupDB.h"

GAME_MODULE(MonsterIIDupDB)

int MonsterIIDupDB::getCurDupId() const {
    notYetBuilt("MonsterIIDupDB::getCurDupId");
    return 1;
}
