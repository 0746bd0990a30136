#include "ui/wards/WardsCom.h"

GAME_MODULE(WardsCom)
