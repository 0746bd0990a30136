#include "ui/equip/EquipDB.h"

GAME_MODULE(EquipDB)

void EquipDB::fixEquipLstData() {
    notYetBuilt("EquipDB::fixEquipLstData");
}

void EquipDB::fixEquipData(EquipData&, bool) const {
    notYetBuilt("EquipDB::fixEquipData");
}
