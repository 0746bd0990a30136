#include "ui/equip/EquipDB.h"

GAME_MODULE(EquipDB)
