#include "ui/monsterIIDup/MonsterIIDupDB.h"

GAME_MODULE(MonsterIIDupDB)
