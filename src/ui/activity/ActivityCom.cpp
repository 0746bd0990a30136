#include "ui/activity/ActivityCom.h"

GAME_MODULE(ActivityCom)
