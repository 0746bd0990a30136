#include "ui/attendant/AttendantCom.h"

GAME_MODULE(AttendantCom)
