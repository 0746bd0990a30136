#include "ui/monsterIIDup/MonsterIIDupCom.h"

GAME_MODULE(MonsterIIDupCom)
