#include "ui/activity/DailySignCom.h"

GAME_MODULE(DailySignCom)
