#include "ui/dailyDungeon/DailyDungeonCom.h"

GAME_MODULE(DailyDungeonCom)
