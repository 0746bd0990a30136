#include "ui/team/CCTeamCom.h"

GAME_MODULE(CCTeamCom)
