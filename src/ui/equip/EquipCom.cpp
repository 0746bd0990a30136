#include "ui/equip/EquipCom.h"

GAME_MODULE(EquipCom)
