#include "ui/equip/EquipDB.h"

GAME_MODULE(EquipDB)

void EquipDB::fixSuperGodEquip() {
    notYetBuilt("EquipDB::fixSuperGodEquip");
}
